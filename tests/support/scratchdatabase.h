// Database files a test writes and reads back.
#pragma once

#include "framework/database.h"

namespace testsupport {

// Creates `db`'s file and has it skip the sync to disk after each commit: a
// test's file need not outlive a crash of the machine, and the catalogue's
// writer commits each record on its own, so the tests that write many small
// catalogues spent most of their time waiting on a busy disk. False, with
// `db`'s error, when the file cannot be made or the setting is refused.
inline bool CreateScratchDatabase(rb::Database& db) {
  if (!db.CreateDatabaseFile()) return false;
  db.SQLExecute("PRAGMA synchronous = OFF");
  return !db.Error();
}

}  // namespace testsupport
