// EnzymeArray::Load: the catalogue from the tables infoData, enzymeData,
// isoschizomerData and helpData of an enzyme database.
#include <QLoggingCategory>
#include <new>

#include "core/enzymearray.h"
#include "enzymedb/cenzyme_data.h"
#include "enzymedb/cenzyme_helpdata.h"
#include "enzymedb/cenzyme_infodata.h"
#include "enzymedb/cenzyme_isoshizomerdata.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"

namespace {

Q_LOGGING_CATEGORY(lcCatalogue, "orvane.catalogue")

// The message of a table's kept failure, or what the caller knows instead.
std::string failureOf(const CAccessDatabase& table, const std::string& otherwise) {
  return table.LastError() ? otherwise + ": " + table.LastError()->Message() : otherwise;
}

// Reads every enzyme record; the reason the pass stopped early, or "".
std::string readEnzymes(EnzymeArray& enzymes, const std::shared_ptr<rb::Database>& db) {
  CEnzyme_Data table;
  table.Open(db);
  const int32_t count = table.FindRecord(RecordKey());
  if (count < 0) return failureOf(table, "the enzyme table cannot be read");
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
// enzyme's cuts split over two rows. The reason such a pair refuses the
// catalogue, or "".
std::string pairFailure(const EnzymeArray& enzymes) {
  for (int32_t i = 0; i < enzymes.GetCount(); ++i) {
    rb::YieldToScheduler();
    const Enzyme& e = *enzymes.GetData(i);
    const int32_t pairId = e.unsymmetrical_pair_id;
    const EnzymePtr other = pairId >= 0 ? enzymes.FindById(pairId) : nullptr;
    if (pairId >= 0 && other == nullptr)
      return "record " + rb::Str(e.id) + " names pair " + rb::Str(pairId) + ", which no record has";
    if (e.IsSymmetrical()) continue;
    if (other == nullptr) return "unsymmetrical record " + rb::Str(e.id) + " names no pair";
    if (other->IsSymmetrical() || other->unsymmetrical_pair_id != e.id)
      return "record " + rb::Str(e.id) + " names pair " + rb::Str(pairId) + ", which is not its other orientation";
  }
  return {};
}

// The comment and help-link passes stop at the end of the records or at the
// first table error, whichever comes first.
void readComments(EnzymeArray& enzymes, const std::shared_ptr<rb::Database>& db) {
  CEnzyme_IsoshizomerData table;
  table.Open(db);
  if (table.FindRecord(RecordKey()) <= 0) return;
  while (!table.IsEOF()) {
    const int32_t id = table.Id();
    if (table.LastError()) return;
    const std::string comment = table.Comment();
    if (table.LastError()) return;
    enzymes.SetComment(id, comment);
    if (!table.NextRecord()) return;
    rb::YieldToScheduler();
  }
}

void readHelpLinks(EnzymeArray& enzymes, const std::shared_ptr<rb::Database>& db) {
  CEnzyme_HelpData table;
  table.Open(db);
  if (table.FindRecord(RecordKey()) <= 0) return;
  while (!table.IsEOF()) {
    const std::string title = table.Title();
    if (table.LastError()) return;
    const std::string url = table.URL();
    if (table.LastError()) return;
    enzymes.AddURL(title, url);
    if (!table.NextRecord()) return;
    rb::YieldToScheduler();
  }
}

}  // namespace

// The tables keep their own failures (LastError); what reaches here is a
// catalogue too large for memory, which fails the load like a damaged file.
// Any other exception is a fault of the program and passes on.
bool EnzymeArray::Load(const std::shared_ptr<rb::Database>& db) {
  m_failure.clear();
  try {
    m_failure = loadTables(db);
  } catch (const std::bad_alloc&) {
    Clear();
    m_failure = "not enough memory for the catalogue";
  }
  if (m_failure.empty()) return true;
  qCDebug(lcCatalogue) << "catalogue not loaded:" << m_failure.c_str();
  return false;
}

std::string EnzymeArray::loadTables(const std::shared_ptr<rb::Database>& db) {
  Clear();
  if (!db) return "no database";
  CEnzyme_InfoData info;
  info.Open(db);
  if (info.FindRecord(RecordKey(CEnzyme_InfoData::kCatalogueVersion)) < 1) {
    return failureOf(info, std::string("no information record ") + CEnzyme_InfoData::kCatalogueVersion);
  }
  SetIsEnglish(rb::EqualsText(info.Language(), "EN"));

  std::string failure = readEnzymes(*this, db);
  if (failure.empty()) failure = pairFailure(*this);
  if (failure.empty() && !ReconfIsoschizomers()) failure = "an isoschizomer group names an id no record has";
  if (!failure.empty()) {
    Clear();
    return failure;
  }
  readComments(*this, db);
  readHelpLinks(*this, db);
  // Comments and links read without any enzyme stay.
  return GetCount() > 0 ? std::string() : std::string("no enzyme record");
}
