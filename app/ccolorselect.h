// CColorSelect: a colour swatch. It paints its colour inside a black frame
// and opens the colour picker when a click is released inside it (the top
// and left frame lines excluded). Starts white until its owner sets a colour.
#pragma once

#include <functional>

#include "framework/canvas.h"
#include "framework/color.h"

class CColorSelect : public rb::Canvas {
  Q_OBJECT

 public:
  CColorSelect(rb::Window* window, const std::string& name, int left, int top, int width, int height);

  void Event_Paint(rb::Graphics* g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseUp(int x, int y) override;

  rb::Color GetColor() const { return m_color; }
  // A different colour is kept, shown at once and announced by Changed.
  void SetColor(rb::Color c);
  // The colour picker on the current colour; a new colour confirmed is set.
  void SelectColor();

  std::function<void()> Changed;

 private:
  rb::Color m_color = rb::kWhite;
};
