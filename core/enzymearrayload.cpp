// EnzymeArray::Load: the catalogue from the tables infoData, enzymeData,
// isoschizomerData and helpData of an enzyme database.
#include "core/enzymearray.h"
#include "enzymedb/cenzyme_data.h"
#include "enzymedb/cenzyme_helpdata.h"
#include "enzymedb/cenzyme_infodata.h"
#include "enzymedb/cenzyme_isoshizomerdata.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"

namespace {

bool readEnzymes(EnzymeArray& enzymes, const std::shared_ptr<rb::Database>& db) {
  CEnzyme_Data table;
  table.Open(db);
  const int32_t count = table.FindRecord(RecordKey());
  int32_t i = 0;
  while (i < count && !table.IsEOF() && !table.LastError()) {
    auto e = std::make_shared<Enzyme>();
    if (!e->Load(table)) break;
    // The second orientation of an unsymmetrical pair has the higher id.
    const bool secondOfPair = !e->IsSymmetrical() && e->id >= e->unsymmetrical_pair_id;
    enzymes.AddData(std::move(e), secondOfPair);
    table.NextRecord();
    ++i;
    rb::YieldToScheduler();
  }
  return i >= count;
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

bool EnzymeArray::Load(const std::shared_ptr<rb::Database>& db) {
  try {
    Clear();
    if (!db) return false;
    CEnzyme_InfoData info;
    info.Open(db);
    if (info.FindRecord(RecordKey(CEnzyme_InfoData::kCatalogueVersion)) < 1) return false;
    SetIsEnglish(rb::EqualsText(info.Language(), "EN"));

    if (!readEnzymes(*this, db) || !ReconfIsoschizomers()) {
      Clear();
      return false;
    }
    readComments(*this, db);
    readHelpLinks(*this, db);
    return GetCount() > 0;
  } catch (...) {
    Clear();
    return false;
  }
}
