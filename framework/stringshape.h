// StringShape: one line of text whose horizontal centre lies on X and whose
// baseline lies on Y, in its font, size and style, painted in FillColor when
// Fill is above 0. The size is a real number of points (one point is one
// pixel at the layouts' 72 dpi); text is measured and drawn at its whole
// part. Rotation turns the text about (X, Y).
#pragma once

#include <string>

#include "framework/object2d.h"

namespace rb {

class StringShape : public Object2D {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // A font name as Graphics takes it ("System", "Monaco", an installed family).
  const std::string& TextFont() const { return textFont_; }
  void SetTextFont(std::string name) { textFont_ = std::move(name); }
  double TextSize() const { return textSize_; }
  void SetTextSize(double size) { textSize_ = size; }
  bool Bold() const { return bold_; }
  void SetBold(bool on) { bold_ = on; }
  bool Italic() const { return italic_; }
  void SetItalic(bool on) { italic_ = on; }
  bool Underline() const { return underline_; }
  void SetUnderline(bool on) { underline_ = on; }

  void RenderTo(ShapeRenderer& renderer) const override;

 private:
  std::string text_;
  std::string textFont_ = "System";
  double textSize_ = 12.0;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
};

}  // namespace rb
