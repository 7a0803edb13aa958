#include "foundation/str_sortfunc.h"

#include <algorithm>
#include <cstdint>

#include "framework/exceptions.h"

namespace {

// The byte at 1-based position i as 0..255 (so ambiguous codon numbers, 0x81
// and up, sort after every plain one); 0 outside the string.
int byteAt(const std::string& s, int i) {
  return i >= 1 && static_cast<size_t>(i) <= s.size() ? static_cast<unsigned char>(s[static_cast<size_t>(i) - 1]) : 0;
}

}  // namespace

Str_SortFunc::Str_SortFunc(std::shared_ptr<const std::string> s) : m_str(std::move(s)) {
  if (!m_str) m_str = std::make_shared<const std::string>();
}

Str_SortFunc::Str_SortFunc(std::string s) : m_str(std::make_shared<const std::string>(std::move(s))) {}

int Str_SortFunc::Compare(int i, int j) { return byteAt(*m_str, i) - byteAt(*m_str, j); }

void Str_SortFunc::Swap(int, int) { throw rb::RuntimeException(); }
void Str_SortFunc::Copy(int, int) { throw rb::RuntimeException(); }
void Str_SortFunc::Save(int) { throw rb::RuntimeException(); }
void Str_SortFunc::Restore(int) { throw rb::RuntimeException(); }

int Str_SortFunc::CompareWith(const rb::Variant& value, int j) {
  const int64_t difference = static_cast<int64_t>(value.IntegerValue()) - byteAt(*m_str, j);
  return static_cast<int>(std::clamp<int64_t>(difference, -INT32_MAX, INT32_MAX));
}
