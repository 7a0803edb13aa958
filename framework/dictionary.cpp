/*
 * Keeps the entries in a vector, in the order they were stored, and a hash map from each key to
 * its index there. Lookups by key go through the map, enumeration goes straight to the vector, and
 * every change must leave the two in agreement.
 */
#include "framework/dictionary.h"

#include "framework/exceptions.h"

namespace rb {

bool Dictionary::HasKey(std::string_view key) const { return m_places.count(std::string(key)) != 0; }

// The reference points into the vector, so storing a new key or removing one can invalidate it;
// Lookup returns a copy instead.
const Variant& Dictionary::Value(std::string_view key) const {
  auto it = m_places.find(std::string(key));
  if (it == m_places.end()) throw KeyNotFoundException("Dictionary: no key " + std::string(key));
  return m_entries[it->second].second;
}

Variant Dictionary::Lookup(std::string_view key, const Variant& defaultValue) const {
  auto it = m_places.find(std::string(key));
  return it == m_places.end() ? defaultValue : m_entries[it->second].second;
}

void Dictionary::SetValue(std::string_view key, Variant value) {
  std::string k(key);
  auto it = m_places.find(k);
  if (it != m_places.end()) {
    m_entries[it->second].second = std::move(value);
    return;
  }
  // The size before the append is the index the new entry gets. The map copies k first, because
  // the next line moves it away.
  m_places.emplace(k, m_entries.size());
  m_entries.emplace_back(std::move(k), std::move(value));
}

bool Dictionary::Remove(std::string_view key) {
  auto it = m_places.find(std::string(key));  // key may be one of our own keys: not used past here
  if (it == m_places.end()) return false;
  size_t place = it->second;
  m_places.erase(it);
  m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(place));
  // Entries behind the gap moved down by one, so their indexes are rewritten: with a, b, c stored,
  // removing b takes c from 2 to 1.
  for (size_t i = place; i < m_entries.size(); ++i) m_places[m_entries[i].first] = i;
  return true;
}

void Dictionary::Clear() {
  m_entries.clear();
  m_places.clear();
}

const std::pair<std::string, Variant>& Dictionary::entryAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_entries.size())
    throw OutOfBoundsException("Dictionary: no entry " + std::to_string(index));
  return m_entries[static_cast<size_t>(index)];
}

const std::string& Dictionary::Key(int index) const { return entryAt(index).first; }
const Variant& Dictionary::ValueAt(int index) const { return entryAt(index).second; }

}  // namespace rb
