/*
 * Orders the bytes of a shared, unchangeable string by value, for sorts and searches that move
 * only indexes; every moving operation raises.
 */
#include "foundation/str_sortfunc.h"

#include <algorithm>
#include <cstdint>

#include "framework/dynstr.h"
#include "framework/exceptions.h"

Str_SortFunc::Str_SortFunc(std::shared_ptr<const std::string> s) : m_str(std::move(s)) {
  // Compare and CompareWith dereference the pointer unchecked, so nil becomes an empty string.
  if (!m_str) m_str = std::make_shared<const std::string>();
}

Str_SortFunc::Str_SortFunc(std::string s) : m_str(std::make_shared<const std::string>(std::move(s))) {}

int Str_SortFunc::Compare(int i, int j) { return DynStr_GetByte(*m_str, i) - DynStr_GetByte(*m_str, j); }

void Str_SortFunc::Swap(int, int) { throw rb::RuntimeException(); }
void Str_SortFunc::Copy(int, int) { throw rb::RuntimeException(); }
void Str_SortFunc::Save(int) { throw rb::RuntimeException(); }
void Str_SortFunc::Restore(int) { throw rb::RuntimeException(); }

int Str_SortFunc::CompareWith(const rb::Variant& value, int j) {
  // Widened because INT32_MIN minus byte 65 is -2147483713, beyond int; the clamp gives
  // -2147483647 and keeps the sign.
  const int64_t difference = static_cast<int64_t>(value.IntegerValue()) - DynStr_GetByte(*m_str, j);
  return static_cast<int>(std::clamp<int64_t>(difference, -INT32_MAX, INT32_MAX));
}
