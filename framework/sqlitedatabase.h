// A Database over the SQLite C API (built with SQLCipher, so an encrypted
// file opens when its key is given). Connecting applies the key before any
// statement and then runs a first query, so a file that is no database, or
// an encrypted one opened with a wrong key, fails to connect instead of
// failing later.
#pragma once

#include "framework/database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rb {

class SqliteDatabase : public Database {
 public:
  // ErrorCode of a connection to a file that the key given (or no key) does
  // not read as a database: none at all, or one encrypted with another key.
  static constexpr int kNotADatabaseError = 26;

  ~SqliteDatabase() override;

  bool Connect() override;
  bool CreateDatabaseFile() override;
  void Close() override;
  bool IsConnected() const override { return m_handle != nullptr; }
  void SQLExecute(std::string_view statement, const std::vector<DatabaseValue>& params = {}) override;
  std::unique_ptr<RecordSet> SQLSelect(std::string_view statement,
                                       const std::vector<DatabaseValue>& params = {}) override;
  void InsertRecord(std::string_view tableName, const DatabaseRecord& record) override;
  void Commit() override;
  bool HasTable(std::string_view name) override;

 protected:
  SqliteDatabase() = default;
  // The key applied when connecting; empty for a file without encryption.
  void SetKey(std::string key);

 private:
  bool Open(bool create);
  // Prepares one statement with its values bound; nullptr after an error.
  sqlite3_stmt* Prepare(std::string_view statement, const std::vector<DatabaseValue>& params);
  void SetErrorFromHandle();
  void WipeKey();

  sqlite3* m_handle = nullptr;
  std::string m_key;
};

}  // namespace rb
