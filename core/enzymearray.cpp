/*
 * Holds the catalogue's entries in a vector of shared pointers, with comments, links and a key
 * order kept beside them. The key index is built over this very array, so adding or replacing an
 * entry drops it and GetKeyIndex builds it anew. Look-ups by name and id are linear scans, and
 * group building relies on them and on the second orientation standing right after the first.
 * Separate works on clones, which leaves the source entries' keys as they were.
 */
#include "core/enzymearray.h"

#include "core/enzymearray_keysort.h"
#include "foundation/dynarrayindex.h"
#include "foundation/tandrel.h"
#include "framework/exceptions.h"
#include "framework/scheduler.h"

EnzymeArray::EnzymeArray() = default;
EnzymeArray::~EnzymeArray() = default;

// The index was built on *key_sort, so it is released before the sorter.
void EnzymeArray::dropKeyIndex() {
  key_index.reset();
  key_sort.reset();
}

void EnzymeArray::Clear() {
  data.clear();
  unsymmetries_count = 0;
  dropKeyIndex();
  m_comments.clear();
  m_commentIds.clear();
  ClearAllURL();
}

namespace {

void checkIndex(int32_t i, size_t count, const char* what) {
  if (i < 0 || static_cast<size_t>(i) >= count) throw rb::OutOfBoundsException(what);
}

}  // namespace

const EnzymePtr& EnzymeArray::GetData(int32_t i) const {
  checkIndex(i, data.size(), "EnzymeArray::GetData");
  return data[static_cast<size_t>(i)];
}

void EnzymeArray::SetData(int32_t i, EnzymePtr e) {
  checkIndex(i, data.size(), "EnzymeArray::SetData");
  dropKeyIndex();
  data[static_cast<size_t>(i)] = std::move(e);
}

int32_t EnzymeArray::GetCommentId(int32_t place) const {
  checkIndex(place, m_commentIds.size(), "EnzymeArray::GetCommentId");
  return m_commentIds[static_cast<size_t>(place)];
}

int32_t EnzymeArray::AddData(EnzymePtr e) {
  dropKeyIndex();
  data.push_back(std::move(e));
  return GetCount() - 1;
}

// A pair adds two entries but raises the count once, so GetEnzymeCount gives 2 - 1 = 1 for it.
int32_t EnzymeArray::AddData(EnzymePtr e, bool secondOfPair) {
  if (secondOfPair) ++unsymmetries_count;
  return AddData(std::move(e));
}

// The first match wins: for a pair under one name that is the first orientation.
int32_t EnzymeArray::FindName(std::string_view name) const {
  for (size_t i = 0; i < data.size(); ++i) {
    if (data[i]->GetName() == name) return static_cast<int32_t>(i);
    rb::YieldToScheduler();
  }
  return -1;
}

EnzymePtr EnzymeArray::GetData(std::string_view name) const {
  const int32_t i = FindName(name);
  return i < 0 ? nullptr : data[static_cast<size_t>(i)];
}

EnzymePtr EnzymeArray::FindById(int32_t id) const {
  for (const EnzymePtr& e : data) {
    if (e->id == id) return e;
    rb::YieldToScheduler();
  }
  return nullptr;
}

// Members are matched by id, not by pointer, so this also works while the lists still hold
// placeholders that carry only ids. The scan runs backwards: if several keys list e, the last one
// in the catalogue is returned.
EnzymePtr EnzymeArray::FindKeyIsoschizomer(const EnzymePtr& e) const {
  if (!e || !e->IsIsoschizomer() || e->IsKeyIsoshizomer()) return e;
  for (size_t i = data.size(); i-- > 0;) {
    const EnzymePtr& candidate = data[i];
    if (candidate->IsKeyIsoshizomer()) {
      for (int32_t m = candidate->GetIsoschiozmerCount(); m-- > 0;) {
        if (candidate->GetIsoschizomer(m)->id == e->id) return candidate;
        rb::YieldToScheduler();
      }
    }
    rb::YieldToScheduler();
  }
  return nullptr;
}

void EnzymeArray::SetComment(int32_t id, std::string_view comment) {
  auto [it, inserted] = m_comments.insert_or_assign(id, std::string(comment));
  // A replaced comment keeps its old place, and no id is listed twice.
  if (inserted) m_commentIds.push_back(id);
}

std::string EnzymeArray::GetComment(int32_t id) const {
  const auto it = m_comments.find(id);
  return it == m_comments.end() ? std::string() : it->second;
}

void EnzymeArray::AddURL(std::string_view title, std::string_view url) {
  m_url.push_back(std::string(title) + '\t' + std::string(url));
}

void EnzymeArray::GetURL(int32_t i, std::string& title, std::string& url) const {
  title.clear();
  url.clear();
  if (i < 0 || i >= GetURLCount()) return;
  const std::string& link = m_url[static_cast<size_t>(i)];
  const size_t tab = link.find('\t');
  if (tab == std::string::npos) {
    title = link;
    return;
  }
  title = link.substr(0, tab);
  // For "ab\tcd\tef" tab is 2 and end is 5, so url takes 5 - 2 - 1 = 2 characters, "cd"; text
  // after a second TAB is ignored.
  const size_t end = link.find('\t', tab + 1);
  url = link.substr(tab + 1, end == std::string::npos ? std::string::npos : end - tab - 1);
}

EnzymePtr EnzymeArray::SetIsoschizomers(const std::vector<std::string>& names) {
  if (names.empty()) return nullptr;
  const int32_t keyIndex = FindName(names[0]);
  if (keyIndex < 0) return nullptr;
  // A non-palindromic key has its second orientation right after it; that
  // entry is a key of the same group as well.
  EnzymePtr key = data[static_cast<size_t>(keyIndex)];
  key->SetHasIsoshizomers(true, true);
  EnzymePtr secondKey;
  if (!key->IsSymmetrical() && static_cast<size_t>(keyIndex) + 1 < data.size()) {
    secondKey = data[static_cast<size_t>(keyIndex) + 1];
    secondKey->SetHasIsoshizomers(true, true);
  }
  for (size_t n = 1; n < names.size(); ++n) {
    const int32_t memberIndex = FindName(names[n]);
    if (memberIndex < 0) return nullptr;
    const EnzymePtr& member = data[static_cast<size_t>(memberIndex)];
    member->SetHasIsoshizomers(true, false);
    if (!member->IsSymmetrical() && static_cast<size_t>(memberIndex) + 1 < data.size())
      data[static_cast<size_t>(memberIndex) + 1]->SetHasIsoshizomers(true, false);
    // Only the orientation FindName returned is handed to the keys; its neighbour is merely
    // flagged as a member.
    key->AddIsoschizomer(member);
    if (secondKey) secondKey->AddIsoschizomer(member);
    rb::YieldToScheduler();
  }
  return key;
}

// Each entry gets this array to look its members up in; the first one that fails ends the pass.
bool EnzymeArray::ReconfIsoschizomers() {
  for (const EnzymePtr& e : data) {
    if (!e->ReconfIsoschizomers(*this)) return false;
  }
  return true;
}

void EnzymeArray::ClearIsoschizomers() {
  m_comments.clear();
  m_commentIds.clear();
  for (const EnzymePtr& e : data) {
    e->SetHasIsoshizomers(false, false);
    rb::YieldToScheduler();
  }
}

std::unique_ptr<EnzymeArray> EnzymeArray::Separate() const {
  // Clones are added without the pair argument, so GetEnzymeCount equals GetCount in the result.
  auto result = std::make_unique<EnzymeArray>();
  for (const EnzymePtr& entry : data) {
    EnzymePtr c = entry->Clone();
    if (c->key < 0x80) {
      result->AddData(std::move(c));
    } else if (c->key_pos >= 1 && c->key_pos + 2 <= c->seq_length) {
      // Positions count from 1: key_pos 4 reads seq_nums[3], [4] and [5], which the condition
      // above keeps inside the site.
      const auto code = [&c](int32_t pos) {
        return static_cast<int32_t>(static_cast<unsigned char>(c->seq_nums[static_cast<size_t>(pos) - 1]));
      };
      const std::string codons =
          DNASeq3_SeqNumToNum3Separated(code(c->key_pos), code(c->key_pos + 1), code(c->key_pos + 2));
      for (const char codon : codons) {
        c->key = static_cast<unsigned char>(codon);
        // c is only a template whose key changes each turn; adding c itself would leave every
        // entry sharing the last key.
        result->AddData(c->Clone());
        rb::YieldToScheduler();
      }
    }
    // An ambiguous key triplet outside the site gives no clone: such an
    // entry cannot be searched (the loader refuses it in the first place).
    rb::YieldToScheduler();
  }
  return result;
}

// The returned reference holds only until the next AddData, SetData or Clear.
DynArrayIndex& EnzymeArray::GetKeyIndex() {
  if (!key_index) {
    key_sort = std::make_shared<EnzymeArray_KeySort>(*this);
    key_index = std::make_shared<DynArrayIndex>(0, GetCount() - 1, *key_sort);
  }
  return *key_index;
}
