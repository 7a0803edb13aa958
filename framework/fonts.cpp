/*
 * Builds fonts by a single route: FontFamilyFor turns a name into a family and MakeFont adds size
 * and style. DrawnFontFamily makes such a font and asks Qt what it resolved to. Nothing is cached,
 * so each call starts again from the name.
 */
#include "framework/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include "framework/rbstring.h"

namespace rb {

namespace {

constexpr const char* kMonoFamily = "DejaVu Sans Mono";
constexpr const char* kSansFamily = "DejaVu Sans";
constexpr int kDefaultPixelSize = 12;

}  // namespace

std::string FontFamilyFor(std::string_view name) {
  // The fixed Japanese font is matched in two spellings, with the minus sign U+2212 and with a
  // plain hyphen.
  if (EqualsText(name, "Monaco") || EqualsText(name, "Osaka\xE2\x88\x92\xE7\xAD\x89\xE5\xB9\x85") ||  // Osaka−等幅
      EqualsText(name, "Osaka-\xE7\xAD\x89\xE5\xB9\x85") || EqualsText(name, "Courier"))
    return kMonoFamily;
  if (name.empty() || EqualsText(name, "System") || EqualsText(name, "Osaka") || EqualsText(name, "SmallSystem") ||
      EqualsText(name, "Geneva") || EqualsText(name, "Lucida Grande"))
    return kSansFamily;
  return std::string(name);
}

QFont MakeFont(std::string_view name, int pixelSize, bool bold, bool italic, bool underline) {
  QFont font(QString::fromStdString(FontFamilyFor(name)));
  // Qt accepts only pixel sizes above 0, so 0 and -3 both become 12.
  font.setPixelSize(pixelSize > 0 ? pixelSize : kDefaultPixelSize);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  font.setKerning(false);  // widths of a string are the sum of its characters', as the layouts assume
  font.setHintingPreference(QFont::PreferFullHinting);  // whole-pixel advances
  return font;
}

std::string DrawnFontFamily(std::string_view name) {
  // QFont::family would only repeat the requested name; QFontInfo reports the font actually
  // matched.
  return QFontInfo(MakeFont(name, kDefaultPixelSize)).family().toStdString();
}

std::vector<std::string> InstalledFontFamilies() {
  std::vector<std::string> families;
  for (const QString& family : QFontDatabase::families()) families.push_back(family.toStdString());
  return families;
}

}  // namespace rb
