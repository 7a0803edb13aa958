// The older database file format. There is no engine for it here: it never
// connects, and every operation reports that it is not connected, so callers
// fall back to the SQL database.
#pragma once

#include "framework/database.h"

namespace rb {

class REALDatabaseOldFormat : public Database {
 public:
  bool Connect() override;
  bool CreateDatabaseFile() override;
  void Close() override {}
  bool IsConnected() const override { return false; }
  void SQLExecute(std::string_view statement, const std::vector<DatabaseValue>& params = {}) override;
  std::unique_ptr<RecordSet> SQLSelect(std::string_view statement,
                                       const std::vector<DatabaseValue>& params = {}) override;
  void InsertRecord(std::string_view tableName, const DatabaseRecord& record) override;
  void Commit() override;
  bool HasTable(std::string_view name) override;

 private:
  void Refuse();
};

}  // namespace rb
