/*
 * Answers each operation except Close and IsConnected by recording kNotConnectedError through
 * Refuse and returning false, null or nothing, without looking at its arguments.
 */
#include "framework/realdatabaseoldformat.h"

namespace rb {

void REALDatabaseOldFormat::Refuse() { SetError(kNotConnectedError, "The older database format is not supported"); }

bool REALDatabaseOldFormat::Connect() {
  Refuse();
  return false;
}

bool REALDatabaseOldFormat::CreateDatabaseFile() {
  Refuse();
  return false;
}

void REALDatabaseOldFormat::SQLExecute(std::string_view, const std::vector<DatabaseValue>&) { Refuse(); }

// The result is null, so a caller must test it before use.
std::unique_ptr<RecordSet> REALDatabaseOldFormat::SQLSelect(std::string_view, const std::vector<DatabaseValue>&) {
  Refuse();
  return nullptr;
}

void REALDatabaseOldFormat::InsertRecord(std::string_view, const DatabaseRecord&) { Refuse(); }
void REALDatabaseOldFormat::Commit() { Refuse(); }

bool REALDatabaseOldFormat::HasTable(std::string_view) {
  Refuse();
  return false;
}

}  // namespace rb
