// One table of a Database seen as records identified by a single key column.
//
// New records are built in memory (pending records) until Commit inserts
// them; a selection leaves a cursor on its first record, and the typed
// getters read the current record. Every operation that can fail catches its
// failure and keeps it as LastError(), so callers test a result or
// LastError() instead of handling exceptions.
//
// Two kinds of database are served, told apart when the table is bound: the
// SQL database (REALSQLDatabase) and any other, treated as the older format,
// whose key column has no primary-key clause, whose text and blob columns are
// declared varchar and whose selections are counted by a separate query.
//
// Table, key and column names come only from the program's own constants;
// every value reaches SQL as a bound parameter.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "enzymedb/recordkey.h"
#include "framework/database.h"
#include "framework/databaserecord.h"
#include "framework/recordset.h"
#include "framework/runtimeexception.h"

// One comparison of a selection condition: column, comparison, bound value.
struct CComparison {
  enum class Op { Equal, AtLeast, LessThan };

  std::string column;
  Op op = Op::Equal;
  rb::DatabaseValue value;
};

class CAccessDatabase {
 public:
  CAccessDatabase() = default;
  CAccessDatabase(const CAccessDatabase&) = delete;
  CAccessDatabase& operator=(const CAccessDatabase&) = delete;
  virtual ~CAccessDatabase();

  // Binding. Open is SetDatabase under the name the table classes use.
  void SetDatabase(std::shared_ptr<rb::Database> db, std::string_view tableName, std::string_view keyName,
                   std::string_view keyType);
  void Open(std::shared_ptr<rb::Database> db, std::string_view tableName, std::string_view keyName,
            std::string_view keyType);
  // Binds, drops any table of that name and creates it with its key column.
  bool Create(std::shared_ptr<rb::Database> db, std::string_view tableName, std::string_view keyName,
              std::string_view keyType);
  // Drops the table and commits; failures are ignored.
  void Clear();
  bool AddColumn(std::string_view columnName, std::string_view columnType);
  // Releases the database and the cursor and discards every pending record.
  void Close();

  // Pending records. NewRecord returns key, or on failure -1 (integer and
  // double keys), "" (text keys) or nil (any other key type).
  RecordKey NewRecord(const RecordKey& key);
  void SetValue(const RecordKey& key, std::string_view column, std::string_view value);
  void SetIntegerValue(const RecordKey& key, std::string_view column, int32_t value);
  void SetBlobValue(const RecordKey& key, std::string_view column, std::string_view bytes);
  void SetDoubleValue(const RecordKey& key, std::string_view column, double value);
  // Inserts the pending record of key, commits, and forgets the record.
  void Commit(const RecordKey& key);

  // Selections return the record count (-1 on failure) and leave the cursor
  // on the first record. A nil key selects every record.
  int32_t FindRecord(const RecordKey& key);
  int32_t SQLSelect(std::string_view columns, const std::vector<CComparison>& condition);
  bool NextRecord();
  bool IsEOF() const;
  // True when the database tells that it holds no table of the bound name,
  // so that a failed selection of a table a file may lack can be told from a
  // table that cannot be read. False when the database cannot tell.
  bool TableIsMissing() const;
  // Every record of a table that a file may lack (a catalogue written
  // without comments, help links or vendors): the record count as
  // FindRecord gives it, but 0, with no failure kept, when the table is not
  // there.
  int32_t FindEveryRecordIfPresent();
  // A failed read named for the user: "the vendor table vendorData cannot be
  // read: " and the kept failure's message ("holds" names what the table
  // holds; nothing follows "read" when no failure is kept).
  std::string ReadFailure(std::string_view holds) const;

  // Getters on the current record; a NULL value reads as "" or 0.0.
  std::string GetValue(std::string_view column);
  // Fails, keeping why in LastError, for a value that is no 32-bit integer:
  // NULL (no value), a text, a real, a blob, or an integer beyond 32 bits.
  int32_t GetIntegerValue(std::string_view column);
  std::string GetBlobValue(std::string_view column);
  // A blob column that holds a value in every record: NULL fails as it does
  // in an integer column ("seq_nums holds no value"), an empty blob reads
  // as "".
  std::string GetRequiredBlobValue(std::string_view column);
  double GetDoubleValue(std::string_view column);
  // True when the current record's column holds a value, False for NULL
  // (and after a failed read), so that a reader can tell a text that is not
  // there from an empty one.
  bool HoldsValue(std::string_view column);

  // The failure of the last operation that resets it; nullptr after success.
  std::shared_ptr<const rb::RuntimeException> LastError() const { return m_lastError; }

  // What the binding fixed.
  const std::string& TableName() const { return m_tableName; }
  const std::string& KeyType() const { return m_keyType; }
  bool UsesOldFormat() const { return m_useREALDatabaseOldFormat; }

  // A stored text as a failure's message shows it (rb::ShownEscaped):
  // shortened when long, then what would act instead of showing escaped (a
  // line break would split the message, an escape sequence would drive the
  // terminal, a right-to-left override reverse it). ShownText puts it in quotes,
  // as a value is shown; ShownStored leaves it bare, as a record's name is.
  static std::string ShownText(std::string_view text);
  static std::string ShownStored(std::string_view text);

 protected:
  // For table classes that refuse an operation before it reaches the table.
  void SetLastError(std::shared_ptr<const rb::RuntimeException> error) { m_lastError = std::move(error); }

 private:
  rb::Database& Db() const;  // raises NilObjectException without a database
  const rb::DatabaseField& CurrentField(std::string_view column) const;
  // The current record's column read by read; on failure the error is kept
  // as LastError and fallback returned.
  template <typename T, typename Read>
  T ReadCurrent(std::string_view column, T fallback, Read read);
  // The pending record of key, or nullptr when there is none.
  rb::DatabaseRecord* Pending(const RecordKey& key);
  std::string PendingSlot(const RecordKey& key) const;
  // Called inside a catch handler: keeps the exception, with its own type,
  // as LastError.
  void KeepCurrentFailure();
  int32_t SelectSql(std::string_view columns, const std::vector<CComparison>& condition);
  int32_t SelectOldFormat(std::string_view columns, const std::vector<CComparison>& condition);

  std::shared_ptr<rb::Database> m_db;
  std::shared_ptr<const rb::RuntimeException> m_lastError;
  std::unique_ptr<rb::RecordSet> m_recs;
  std::map<std::string, rb::DatabaseRecord> m_uncommited;
  std::string m_tableName = "dummy";
  std::string m_keyName;
  std::string m_keyType;
  bool m_useREALDatabaseOldFormat = false;
};
