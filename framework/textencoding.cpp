/*
 * Maps encoding ids to internet names and back through one table. Both lookups scan it from the
 * top and take the first match, so the order of the entries of one id decides the name written
 * out, while each of its entries is accepted when read.
 */
#include "framework/textencoding.h"

#include "framework/rbstring.h"

namespace rb {
namespace {

struct EncodingName {
  TextEncoding::Id id;
  const char* name;  // the first entry of an id is its preferred name
};

// IANA names first, then the aliases the registry lists for them.
constexpr EncodingName kNames[] = {
    {TextEncoding::Id::ASCII, "US-ASCII"},
    {TextEncoding::Id::ASCII, "ASCII"},
    {TextEncoding::Id::ASCII, "ANSI_X3.4-1968"},
    {TextEncoding::Id::ASCII, "ISO646-US"},
    {TextEncoding::Id::ASCII, "us"},
    {TextEncoding::Id::ASCII, "csASCII"},
    {TextEncoding::Id::UTF8, "UTF-8"},
    {TextEncoding::Id::UTF8, "csUTF8"},
    {TextEncoding::Id::ShiftJIS, "Shift_JIS"},
    {TextEncoding::Id::ShiftJIS, "MS_Kanji"},
    {TextEncoding::Id::ShiftJIS, "csShiftJIS"},
    {TextEncoding::Id::Latin1, "ISO-8859-1"},
    {TextEncoding::Id::Latin1, "ISO_8859-1"},
    {TextEncoding::Id::Latin1, "latin1"},
    {TextEncoding::Id::Latin1, "l1"},
    {TextEncoding::Id::Latin1, "csISOLatin1"},
    {TextEncoding::Id::MacRoman, "macintosh"},
    {TextEncoding::Id::MacRoman, "mac"},
    {TextEncoding::Id::MacRoman, "csMacintosh"},
    {TextEncoding::Id::Windows1252, "windows-1252"},
    {TextEncoding::Id::EUCJP, "EUC-JP"},
    {TextEncoding::Id::EUCJP, "csEUCPkdFmtJapanese"},
    {TextEncoding::Id::ISO2022JP, "ISO-2022-JP"},
    {TextEncoding::Id::ISO2022JP, "csISO2022JP"},
    {TextEncoding::Id::UTF16, "UTF-16"},
    {TextEncoding::Id::UTF16BE, "UTF-16BE"},
    {TextEncoding::Id::UTF16LE, "UTF-16LE"},
};

}  // namespace

// Latin1 gives "ISO-8859-1", the first of its five entries. Id::None has no entry and so falls
// through to the empty string.
std::string TextEncoding::InternetName() const {
  for (const auto& entry : kNames)
    if (entry.id == m_id) return entry.name;
  return std::string();
}

// An alias is not kept: "latin1" gives Id::Latin1, whose InternetName is then "ISO-8859-1".
TextEncoding GetInternetTextEncoding(std::string_view name) {
  for (const auto& entry : kNames)
    if (EqualsText(name, entry.name)) return TextEncoding(entry.id);
  return TextEncoding();
}

}  // namespace rb
