// A database connection as the program sees it: statements with bound
// values, selections that return a RecordSet, record inserts and commits.
// Every operation sets the error state (Error, ErrorCode, ErrorMessage) of
// that operation alone: a success clears it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/databaserecord.h"
#include "framework/recordset.h"

namespace rb {

class Database {
 public:
  // Error number of an operation on a database that is not connected.
  static constexpr int kNotConnectedError = -1;

  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  virtual ~Database() = default;

  const std::filesystem::path& DatabaseFile() const { return m_file; }
  void SetDatabaseFile(std::filesystem::path file) { m_file = std::move(file); }

  // Opens the existing file and proves it is a readable database.
  virtual bool Connect() = 0;
  // Creates the file when missing, then connects as Connect does.
  virtual bool CreateDatabaseFile() = 0;
  virtual void Close() = 0;
  virtual bool IsConnected() const = 0;

  // One statement that returns no rows; `?` placeholders take `params` in order.
  virtual void SQLExecute(std::string_view statement, const std::vector<DatabaseValue>& params = {}) = 0;
  // One query; nullptr on failure (Error then tells why).
  virtual std::unique_ptr<RecordSet> SQLSelect(std::string_view statement,
                                               const std::vector<DatabaseValue>& params = {}) = 0;
  virtual void InsertRecord(std::string_view tableName, const DatabaseRecord& record) = 0;
  // Ends an open transaction; without one there is nothing to do.
  virtual void Commit() = 0;
  // Whether the file holds a table of that name. False also when its
  // schema cannot be read: Error then tells why.
  virtual bool HasTable(std::string_view name) = 0;

  bool Error() const { return m_errorCode != 0; }
  int ErrorCode() const { return m_errorCode; }
  const std::string& ErrorMessage() const { return m_errorMessage; }

  // A table or column name as an SQL identifier, in double quotes. A name
  // holding a NUL keeps it, and a statement holding a NUL is refused.
  static std::string QuoteName(std::string_view name);

 protected:
  void ClearError();
  void SetError(int code, std::string message);

 private:
  std::filesystem::path m_file;
  int m_errorCode = 0;
  std::string m_errorMessage;
};

}  // namespace rb
