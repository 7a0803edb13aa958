// The enzyme catalogue: the ordered entries with their comments (by enzyme
// id), help links and language. The same class serves as the search
// catalogue: Separate() makes a working copy in which every entry has an
// exact key codon, and GetKeyIndex() orders that copy by key.
//
// The two entries of an unsymmetrical pair stand next to each other, the
// first orientation first; the second is added with AddData(e, true).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/enzyme.h"

namespace rb {
class Database;
}  // namespace rb
class DynArrayIndex;
class EnzymeArray_KeySort;

class EnzymeArray {
 public:
  EnzymeArray();
  ~EnzymeArray();
  EnzymeArray(const EnzymeArray&) = delete;
  EnzymeArray& operator=(const EnzymeArray&) = delete;

  // Entries. Clear also drops comments and help links; the language stays.
  void Clear();
  int32_t GetCount() const { return static_cast<int32_t>(data.size()); }
  // Enzymes, an unsymmetrical pair counted once.
  int32_t GetEnzymeCount() const { return GetCount() - unsymmetries_count; }
  // Indexes outside 0..GetCount()-1 raise rb::OutOfBoundsException.
  const EnzymePtr& GetData(int32_t i) const;
  void SetData(int32_t i, EnzymePtr e);
  int32_t AddData(EnzymePtr e);
  int32_t AddData(EnzymePtr e, bool secondOfPair);

  // Look-ups. FindName compares exactly (case-sensitive, name without cc).
  int32_t FindName(std::string_view name) const;
  EnzymePtr GetData(std::string_view name) const;
  EnzymePtr FindById(int32_t id) const;
  // The key isoschizomer of e's group, e itself outside a group or as a key,
  // nullptr when no key lists e.
  EnzymePtr FindKeyIsoschizomer(const EnzymePtr& e) const;

  bool IsEnglish() const { return is_english; }
  void SetIsEnglish(bool b) { is_english = b; }

  // Comments, at most one per enzyme id, listed in the order first stored.
  void SetComment(int32_t id, std::string_view comment);
  void SetComment(const Enzyme& e, std::string_view comment) { SetComment(e.id, comment); }
  std::string GetComment(int32_t id) const;
  std::string GetComment(const Enzyme& e) const { return GetComment(e.id); }
  int32_t GetCommentCount() const { return static_cast<int32_t>(m_commentIds.size()); }
  int32_t GetCommentId(int32_t place) const;
  std::string GetCommentByIndex(int32_t place) const { return GetComment(GetCommentId(place)); }

  // Help links, each held as title, TAB, URL.
  void AddURL(std::string_view title, std::string_view url);
  int32_t GetURLCount() const { return static_cast<int32_t>(m_url.size()); }
  void GetURL(int32_t i, std::string& title, std::string& url) const;
  void ClearAllURL() { m_url.clear(); }

  // Isoschizomer groups. SetIsoschizomers builds one group, names[0] its key.
  EnzymePtr SetIsoschizomers(const std::vector<std::string>& names);
  bool ReconfIsoschizomers();
  void ClearIsoschizomers();

  // The search catalogue: clones in catalogue order, an entry with an
  // ambiguous key replaced by one clone per exact codon it covers (none when
  // a key code holds no base).
  std::unique_ptr<EnzymeArray> Separate() const;
  // Places 0..GetCount()-1 by ascending key; built on first use, kept until
  // the entries change.
  DynArrayIndex& GetKeyIndex();

  // Reading from and writing to an enzyme database (catalogue tables only).
  // Load replaces the whole content; a failed load leaves no entry.
  bool Load(const std::shared_ptr<rb::Database>& db);
  bool Save(const std::shared_ptr<rb::Database>& db) const;
  // Why the last Load or Save gave False (a table's error, a refused record,
  // no memory), for tests and the debug log; "" after one that succeeded.
  const std::string& GetFailure() const { return m_failure; }

 private:
  void dropKeyIndex();
  std::string loadTables(const std::shared_ptr<rb::Database>& db);
  std::string saveTables(const std::shared_ptr<rb::Database>& db) const;

  std::vector<EnzymePtr> data;
  int32_t unsymmetries_count = 0;
  // Shared pointers: their deleters are bound where the index is built.
  std::shared_ptr<EnzymeArray_KeySort> key_sort;
  std::shared_ptr<DynArrayIndex> key_index;
  bool is_english = false;
  std::unordered_map<int32_t, std::string> m_comments;
  std::vector<int32_t> m_commentIds;  // the comments' ids in the order stored
  std::vector<std::string> m_url;
  mutable std::string m_failure;  // of the last Load or Save
};
