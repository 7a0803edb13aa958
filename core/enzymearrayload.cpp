// EnzymeArray::Load: the catalogue from the tables infoData, enzymeData,
// isoschizomerData and helpData of an enzyme database.
#include <new>
#include <unordered_map>

#include "core/enzymearray.h"
#include "core/isoschizomergroups.h"
#include "enzymedb/cenzyme_data.h"
#include "enzymedb/cenzyme_helpdata.h"
#include "enzymedb/cenzyme_infodata.h"
#include "enzymedb/cenzyme_isoshizomerdata.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"

namespace {

// The message of a table's kept failure, or what the caller knows instead.
std::string failureOf(const CAccessDatabase& table, const std::string& otherwise) {
  return table.LastError() ? otherwise + ": " + table.LastError()->Message() : otherwise;
}

// Reads every enzyme record; the reason the pass stopped early, or "".
std::string readEnzymes(EnzymeArray& enzymes, const std::shared_ptr<rb::Database>& db) {
  CEnzyme_Data table;
  table.Open(db);
  const int32_t count = table.FindRecord(RecordKey());
  if (count < 0) return table.ReadFailure("enzyme");
  for (int32_t i = 0; i < count; ++i) {
    if (table.IsEOF() || table.LastError()) return failureOf(table, "the enzyme table ended at record " + rb::Str(i));
    auto e = std::make_shared<Enzyme>();
    std::string refusal;
    if (!e->Load(table, refusal)) return refusal;
    // The second orientation of an unsymmetrical pair has the higher id.
    const bool secondOfPair = !e->IsSymmetrical() && e->id >= e->unsymmetrical_pair_id;
    enzymes.AddData(std::move(e), secondOfPair);
    table.NextRecord();
    rb::YieldToScheduler();
  }
  return {};
}

// An unsymmetrical entry is joined with its other orientation by id: two
// unsymmetrical records that name each other (a record naming itself is
// refused as it is read). Any other pair (an id no record has, a negative
// id, a record that does not name it back or is palindromic) would leave the
// enzyme's cuts split over two rows. The refusal of the first record whose
// pair is such, or "".
std::string pairFailure(const EnzymeArray& enzymes) {
  for (int32_t i = 0; i < enzymes.GetCount(); ++i) {
    rb::YieldToScheduler();
    const Enzyme& e = *enzymes.GetData(i);
    const int32_t pairId = e.unsymmetrical_pair_id;
    const std::string pair = "pair_Id " + rb::Str(pairId);
    const EnzymePtr other = pairId >= 0 ? enzymes.FindById(pairId) : nullptr;
    if (pairId >= 0 && other == nullptr) return e.RecordRefusal(pair + " names no record");
    if (e.IsSymmetrical()) continue;
    if (other == nullptr) return e.RecordRefusal(pair + " names no other orientation of the unsymmetrical site");
    if (other->IsSymmetrical() || other->unsymmetrical_pair_id != e.id)
      return e.RecordRefusal(pair + " names a record that is not its other orientation");
  }
  return {};
}

// A name belongs to one record, or to the two orientations of one pair
// (which pairFailure has found naming each other): another record of the
// name would be listed as a second enzyme of it. The refusal of the first
// such record, or "".
std::string nameFailure(const EnzymeArray& enzymes) {
  std::unordered_map<std::string, const Enzyme*> firstOfName;
  for (int32_t i = 0; i < enzymes.GetCount(); ++i) {
    rb::YieldToScheduler();
    const Enzyme& e = *enzymes.GetData(i);
    const auto [place, free] = firstOfName.try_emplace(e.GetName(), &e);
    const Enzyme& first = *place->second;
    const bool otherOrientation = !first.IsSymmetrical() && first.unsymmetrical_pair_id == e.id;
    if (!free && !otherOrientation) return e.RecordRefusal("record " + rb::Str(first.id) + " has the same name");
  }
  return {};
}

// The comment and help-link passes read every record; the first failed
// read fails the catalogue, as a failed read of an enzyme does: a comment or
// link lost to a damaged page would be shown as none.
std::string readComments(EnzymeArray& enzymes, const std::shared_ptr<rb::Database>& db) {
  CEnzyme_IsoshizomerData table;
  table.Open(db);
  if (table.FindEveryRecordIfPresent() < 0) return table.ReadFailure("comment");
  while (!table.IsEOF()) {
    const int32_t id = table.Id();
    if (table.LastError()) return table.ReadFailure("comment");
    const std::string comment = table.Comment();
    if (table.LastError()) return table.ReadFailure("comment");
    enzymes.SetComment(id, comment);
    table.NextRecord();
    rb::YieldToScheduler();
  }
  return {};
}

std::string readHelpLinks(EnzymeArray& enzymes, const std::shared_ptr<rb::Database>& db) {
  CEnzyme_HelpData table;
  table.Open(db);
  if (table.FindEveryRecordIfPresent() < 0) return table.ReadFailure("help");
  while (!table.IsEOF()) {
    const std::string title = table.Title();
    if (table.LastError()) return table.ReadFailure("help");
    const std::string url = table.URL();
    if (table.LastError()) return table.ReadFailure("help");
    enzymes.AddURL(title, url);
    table.NextRecord();
    rb::YieldToScheduler();
  }
  return {};
}

}  // namespace

// The tables keep their own failures (LastError); what reaches here is a
// catalogue too large for memory, which fails the load like a damaged file.
// Any other exception is a fault of the program and passes on. The caller
// tells the user why (GetFailure).
bool EnzymeArray::Load(const std::shared_ptr<rb::Database>& db) {
  m_failure.clear();
  try {
    m_failure = loadTables(db);
  } catch (const std::bad_alloc&) {
    Clear();
    m_failure = "not enough memory for the catalogue";
  }
  return m_failure.empty();
}

std::string EnzymeArray::loadTables(const std::shared_ptr<rb::Database>& db) {
  Clear();
  if (!db) return "no database";
  CEnzyme_InfoData info;
  info.Open(db);
  const std::string noInformation = std::string("no information record ") + CEnzyme_InfoData::kCatalogueVersion;
  const int32_t found = info.FindCatalogueRecord();
  if (found < 0 && !info.TableIsMissing()) return info.ReadFailure("information");
  if (found < 1) return failureOf(info, noInformation);
  const std::string language = info.Language();
  if (info.LastError()) return info.ReadFailure("information");
  SetIsEnglish(rb::EqualsText(language, "EN"));

  std::string failure = readEnzymes(*this, db);
  if (failure.empty()) failure = pairFailure(*this);
  if (failure.empty()) failure = nameFailure(*this);
  if (failure.empty()) failure = IsoschizomerGroupFailure(*this);
  if (!failure.empty()) {
    Clear();
    return failure;
  }
  // Every member is an entry of one group: the groups now point at them.
  ReconfIsoschizomers();
  // Comments and links read without any enzyme stay.
  failure = readComments(*this, db);
  if (failure.empty()) failure = readHelpLinks(*this, db);
  if (!failure.empty()) {
    Clear();
    return failure;
  }
  return GetCount() > 0 ? std::string() : std::string("no enzyme record");
}
