// EnzymeArray::Save: writes the catalogue tables infoData, enzymeData,
// isoschizomerData and helpData of an enzyme database, in that order. Each
// record is committed on its own; the first table that reports an error
// ends the save, and what was committed before it stays.
#include "core/enzymearray.h"
#include "enzymedb/cenzyme_data.h"
#include "enzymedb/cenzyme_helpdata.h"
#include "enzymedb/cenzyme_infodata.h"
#include "enzymedb/cenzyme_isoshizomerdata.h"
#include "framework/scheduler.h"

bool EnzymeArray::Save(const std::shared_ptr<rb::Database>& db) const {
  try {
    if (!db) return false;

    CEnzyme_InfoData info;
    if (info.Create(db)) {
      const RecordKey version(CEnzyme_InfoData::kCatalogueVersion);
      info.NewRecord(version);
      info.Language(version, IsEnglish() ? "EN" : "JP");
      info.Commit(version);
    }
    if (info.LastError()) return false;

    CEnzyme_Data enzymes;
    if (enzymes.Create(db)) {
      for (int32_t i = 0; i < GetCount() && !enzymes.LastError(); ++i) {
        GetData(i)->Save(enzymes);
        rb::YieldToScheduler();
      }
    }
    if (enzymes.LastError()) return false;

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
    if (comments.LastError()) return false;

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
    return !help.LastError();
  } catch (...) {
    return false;
  }
}
