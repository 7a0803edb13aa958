// EnzymeArray::Save: writes the catalogue tables infoData, enzymeData,
// isoschizomerData and helpData of an enzyme database, in that order. Each
// record is committed on its own; the first table that reports an error
// ends the save, and what was committed before it stays.
#include <QLoggingCategory>
#include <new>

#include "core/enzymearray.h"
#include "enzymedb/cenzyme_data.h"
#include "enzymedb/cenzyme_helpdata.h"
#include "enzymedb/cenzyme_infodata.h"
#include "enzymedb/cenzyme_isoshizomerdata.h"
#include "framework/scheduler.h"

namespace {

Q_LOGGING_CATEGORY(lcCatalogue, "orvane.catalogue")

std::string failureOf(const CAccessDatabase& table, const std::string& what) {
  return what + ": " + (table.LastError() ? table.LastError()->Message() : std::string("failed"));
}

}  // namespace

// The tables keep their own failures (LastError); what reaches here is a
// catalogue too large for memory, which fails the save like a table error.
// Any other exception is a fault of the program and passes on.
bool EnzymeArray::Save(const std::shared_ptr<rb::Database>& db) const {
  m_failure.clear();
  try {
    m_failure = saveTables(db);
  } catch (const std::bad_alloc&) {
    m_failure = "not enough memory to write the catalogue";
  }
  if (m_failure.empty()) return true;
  qCDebug(lcCatalogue) << "catalogue not saved:" << m_failure.c_str();
  return false;
}

std::string EnzymeArray::saveTables(const std::shared_ptr<rb::Database>& db) const {
  if (!db) return "no database";

  CEnzyme_InfoData info;
  if (info.Create(db)) {
    const RecordKey version(CEnzyme_InfoData::kCatalogueVersion);
    info.NewRecord(version);
    info.Language(version, IsEnglish() ? "EN" : "JP");
    info.Commit(version);
  }
  if (info.LastError()) return failureOf(info, "information table");

  CEnzyme_Data enzymes;
  if (enzymes.Create(db)) {
    for (int32_t i = 0; i < GetCount() && !enzymes.LastError(); ++i) {
      GetData(i)->Save(enzymes);
      rb::YieldToScheduler();
    }
  }
  if (enzymes.LastError()) return failureOf(enzymes, "enzyme table");

  CEnzyme_IsoshizomerData comments;
  if (comments.Create(db)) {
    for (int32_t i = 0; i < GetCommentCount() && !comments.LastError(); ++i) {
      const int32_t id = GetCommentId(i);
      comments.NewRecord(RecordKey(id));
      if (!comments.LastError()) {
        comments.Comment(id, GetComment(id));
        comments.Commit(RecordKey(id));
      }
      rb::YieldToScheduler();
    }
  }
  if (comments.LastError()) return failureOf(comments, "comment table");

  CEnzyme_HelpData help;
  if (help.Create(db)) {
    for (int32_t i = 0; i < GetURLCount() && !help.LastError(); ++i) {
      std::string title, url;
      GetURL(i, title, url);
      help.NewRecord(RecordKey(i));
      help.Title(i, title);
      help.URL(i, url);
      help.Commit(RecordKey(i));
      rb::YieldToScheduler();
    }
  }
  if (help.LastError()) return failureOf(help, "help-link table");
  return {};
}
