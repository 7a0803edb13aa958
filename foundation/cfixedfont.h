// CFixedFont: the installed fonts that are monospaced, listed once on first
// use, and the monospace test itself.
//
// The test measures three 20-character probes (blanks, capital O's, small
// i's) at sizes 9 and 33; the font is monospaced when all three widths
// agree at both sizes. It stops at the first difference.
#pragma once

#include <string>
#include <vector>

namespace rb {
class Graphics;
}

class CFixedFont {
 public:
  CFixedFont();
  virtual ~CFixedFont();

  // Both build the list when it has not been built yet.
  int GetCount();
  // The font name at index (0 first); rb::OutOfBoundsException outside.
  std::string GetFont(int index);

  // The monospace test, drawn on g; g keeps the last font and size set.
  bool IsFixedFont(rb::Graphics* g, const std::string& fontName);
  // Width in pixels of text in fontName at size, set on g first.
  virtual int getFontWidth(rb::Graphics* g, const std::string& fontName, int size, const std::string& text);
  // Tests every installed font in the system's order, yielding after each.
  void listFixedFont();

 protected:
  // The installed font families in the system's order.
  virtual std::vector<std::string> InstalledFonts() const;

 private:
  std::vector<std::string> fonts;
  bool listed = false;
};
