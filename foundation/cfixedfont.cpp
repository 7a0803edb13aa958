#include "foundation/cfixedfont.h"

#include "framework/dyndraw.h"
#include "framework/exceptions.h"
#include "framework/fonts.h"
#include "framework/graphics.h"
#include "framework/picture.h"

namespace {

const std::string kBlanks(20, ' ');
const std::string kCapitalOs(20, 'O');
const std::string kSmallIs(20, 'i');

}  // namespace

CFixedFont::CFixedFont() = default;

CFixedFont::~CFixedFont() = default;

int CFixedFont::GetCount() {
  if (!listed) listFixedFont();
  return int(fonts.size());
}

std::string CFixedFont::GetFont(int index) {
  if (!listed) listFixedFont();
  if (index < 0 || index >= int(fonts.size())) throw rb::OutOfBoundsException("CFixedFont.GetFont");
  return fonts[size_t(index)];
}

bool CFixedFont::IsFixedFont(rb::Graphics* g, const std::string& fontName) {
  for (int size : {9, 33}) {
    const int blanks = getFontWidth(g, fontName, size, kBlanks);
    if (getFontWidth(g, fontName, size, kCapitalOs) != blanks) return false;
    if (getFontWidth(g, fontName, size, kSmallIs) != blanks) return false;
  }
  return true;
}

int CFixedFont::getFontWidth(rb::Graphics* g, const std::string& fontName, int size, const std::string& text) {
  // The font is set by name as the application's text helper sets it (the
  // name passes unchanged here), and measured by the classic renderer.
  g->SetTextFont(fontName);
  g->SetTextSize(size);
  return DynStr_ClassicStringWidth(g, text);
}

void CFixedFont::listFixedFont() {
  rb::Picture picture(10, 10, 1);
  rb::Graphics* g = picture.Graphics();
  if (g == nullptr) throw rb::NilObjectException("CFixedFont.listFixedFont");
  // The installed fonts are few: the listing yields nothing, so the font
  // dialog that asks for it opens outside any job.
  for (const std::string& name : InstalledFonts())
    if (IsFixedFont(g, name)) fonts.push_back(name);
  listed = true;
}

std::vector<std::string> CFixedFont::InstalledFonts() const { return rb::InstalledFontFamilies(); }
