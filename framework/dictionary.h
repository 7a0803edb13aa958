// Dictionary: values under String keys, enumerated in the order the keys were
// first stored, so that anything written from one is byte-for-byte
// repeatable. Keys compare exactly (bytes).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/variant.h"

namespace rb {

class Dictionary {
 public:
  int Count() const { return static_cast<int>(m_entries.size()); }
  bool HasKey(std::string_view key) const;

  // The value under key; KeyNotFoundException when there is none.
  const Variant& Value(std::string_view key) const;
  // The value under key, or defaultValue when there is none.
  Variant Lookup(std::string_view key, const Variant& defaultValue = Variant()) const;
  // Stores value under key: in place when the key is held, else at the end.
  void SetValue(std::string_view key, Variant value);
  // Removes the key's entry; False when there was none. Later keys keep
  // their order.
  bool Remove(std::string_view key);
  void Clear();

  // Enumeration in key order, 0-based; OutOfBoundsException outside 0..Count()-1.
  const std::string& Key(int index) const;
  const Variant& ValueAt(int index) const;

 private:
  const std::pair<std::string, Variant>& entryAt(int index) const;

  std::vector<std::pair<std::string, Variant>> m_entries;
  std::unordered_map<std::string, size_t> m_places;
};

}  // namespace rb
