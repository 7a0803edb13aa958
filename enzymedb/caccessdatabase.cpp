/*
 * Stores and reads one database table by key, for two kinds of database: those of the
 * REALSQLDatabase class and others, treated as an older format with its own type names and
 * counting. Writing goes through memory: NewRecord opens a pending record, the setters fill it and
 * Commit inserts it. Reading goes through one current result, which a selection opens, the getters
 * read and NextRecord advances. Most operations clear m_lastError on entry and turn exceptions
 * into a stored failure plus a fallback return value, so a caller has to look at that failure
 * before starting the next operation.
 */
#include "enzymedb/caccessdatabase.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "enzymedb/cdatabaseexception.h"
#include "framework/rbstring.h"
#include "framework/realsqldatabase.h"

namespace {

// Both types become "varchar" in the older format; SetDatabase applies this to the key column and
// AddColumn to the others.
bool IsTextType(std::string_view type) { return rb::EqualsText(type, "text") || rb::EqualsText(type, "blob"); }

// Column types are written into the create and alter statements, so only
// plain type words get there.
void CheckTypeName(std::string_view type) {
  // An empty type is refused, and so is punctuation: "varchar" passes, while "varchar(20)" fails
  // on its parentheses.
  bool plain = !type.empty();
  for (char c : type) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!(letter || (c >= '0' && c <= '9') || c == ' ' || c == '_')) plain = false;
  }
  if (!plain) throw rb::RuntimeException("Unsupported column type");
}

// "*" or a comma-separated list of column names, each quoted.
std::string ColumnList(std::string_view columns) {
  // The star has to stay unquoted, since quoted it would name a column called "*".
  if (rb::Trim(columns) == "*") return "*";
  std::string list;
  int count = rb::CountFields(columns, ",");
  for (int i = 1; i <= count; ++i) {
    if (i > 1) list += ", ";
    // Trimming comes before quoting, otherwise the blank after the comma in "a, b" would become
    // part of the second column's name.
    list += rb::Database::QuoteName(rb::Trim(rb::NthField(columns, ",", i)));
  }
  return list;
}

// " where a = ? and b >= ?" with the values in `params`; "" for no condition.
std::string WhereClause(const std::vector<CComparison>& condition, std::vector<rb::DatabaseValue>& params) {
  // Values never enter the statement text. Each comparison adds one "?" and one entry to params in
  // the same pass, so the nth mark always belongs to the nth value.
  std::string where;
  for (const auto& comparison : condition) {
    where += where.empty() ? " where " : " and ";
    where += rb::Database::QuoteName(comparison.column);
    switch (comparison.op) {
      case CComparison::Op::Equal:
        where += " = ?";
        break;
      case CComparison::Op::AtLeast:
        where += " >= ?";
        break;
      case CComparison::Op::LessThan:
        where += " < ?";
        break;
    }
    params.push_back(comparison.value);
  }
  return where;
}

// The shortest decimal that reads back as the stored real.
std::string RealText(double value) {
  // The shortest form of a double needs at most 24 characters, so 40 leave room; 0.1 comes out as
  // "0.1", not with its 17 digits.
  char text[40];
  const auto [end, error] = std::to_chars(std::begin(text), std::end(text), value);
  return error == std::errc() ? std::string(text, end) : rb::Str(value);
}

// The failure of a read of a column that must hold a value and holds NULL.
rb::RuntimeException NoValue(std::string_view column) {
  return rb::RuntimeException(std::string(column) + " holds no value");
}

// An integer column's value as a 32-bit integer. Anything else a column can
// hold (NULL, a text, a real, a blob, or an integer beyond 32 bits) is
// refused with the value as stored: reading it as a number would make one
// up.
int32_t StrictInteger(std::string_view column, const rb::DatabaseField& field) {
  using Type = rb::DatabaseField::Type;
  const std::string name(column);
  switch (field.StoredType()) {
    case Type::Null:
      // Read as 0 it would be a value the file never held (a cut at the
      // site's first boundary, a key of code 0).
      throw NoValue(column);
    case Type::Integer: {
      const int64_t value = field.Integer64Value();
      // The range is checked while the value still has 64 bits: 4294967297 cut down to 32 bits
      // would pass as 1.
      if (value < INT32_MIN || value > INT32_MAX)
        throw rb::RuntimeException(name + " " + rb::Str(value) + " lies outside the 32-bit range");
      return static_cast<int32_t>(value);
    }
    case Type::Real:
      throw rb::RuntimeException(name + " holds the real number " + RealText(field.DoubleValue()) +
                                 ", which is no integer");
    case Type::Text:
      throw rb::RuntimeException(name + " holds the text " + CAccessDatabase::ShownText(field.StringValue()) +
                                 ", which is no integer");
    case Type::Blob:
      throw rb::RuntimeException(name + " holds a blob of " +
                                 rb::Str(static_cast<int64_t>(field.NativeValue().size())) +
                                 " bytes, which is no integer");
  }
  // Reached only by a stored type outside the cases above, each of which returns or throws.
  return 0;
}

}  // namespace

// Pending records that were not committed are discarded here, not written.
CAccessDatabase::~CAccessDatabase() { Close(); }

std::string CAccessDatabase::ShownStored(std::string_view text) {
  static constexpr int kShownCharacters = 40;
  return rb::ShownEscaped(text, kShownCharacters);
}

std::string CAccessDatabase::ShownText(std::string_view text) { return "'" + ShownStored(text) + "'"; }

// Call this only from inside a catch block: the bare throw raises the exception being handled
// again, and without one it ends the program. The narrower types are caught before
// RuntimeException so that the stored copy keeps its own type.
void CAccessDatabase::KeepCurrentFailure() {
  try {
    throw;
  } catch (const CDatabaseException& e) {
    m_lastError = std::make_shared<CDatabaseException>(e);
  } catch (const rb::NilObjectException& e) {
    m_lastError = std::make_shared<rb::NilObjectException>(e);
  } catch (const rb::RuntimeException& e) {
    m_lastError = std::make_shared<rb::RuntimeException>(e);
  }
}

// Throwing here lets callers skip a null check: their catch blocks record the missing database
// like any other failure.
rb::Database& CAccessDatabase::Db() const {
  if (!m_db) throw rb::NilObjectException("The table has no database");
  return *m_db;
}

void CAccessDatabase::SetDatabase(std::shared_ptr<rb::Database> db, std::string_view tableName,
                                  std::string_view keyName, std::string_view keyType) {
  // The database's class has to be looked at before the pointer is moved away on the next line. A
  // null db also counts as the older format. The flag must be set before m_keyType, which depends
  // on it.
  m_useREALDatabaseOldFormat = dynamic_cast<rb::REALSQLDatabase*>(db.get()) == nullptr;
  m_db = std::move(db);
  m_tableName = tableName;
  m_keyName = keyName;
  m_keyType = m_useREALDatabaseOldFormat && IsTextType(keyType) ? "varchar" : std::string(keyType);
}

// Nothing is sent to the database here, so a table that does not exist shows up only at the first
// selection or insert.
void CAccessDatabase::Open(std::shared_ptr<rb::Database> db, std::string_view tableName, std::string_view keyName,
                           std::string_view keyType) {
  SetDatabase(std::move(db), tableName, keyName, keyType);
}

// Removes the table itself with its columns, not just its records; it has to be created again
// before it can be used.
void CAccessDatabase::Clear() {
  if (!m_db) return;
  try {
    m_db->SQLExecute("drop table " + rb::Database::QuoteName(m_tableName));
    m_db->Commit();
  } catch (const rb::RuntimeException&) {
    // Dropping a table that is not there is the usual case; nothing to keep.
  }
}

// A table already there under this name is dropped with all its records. With a null db, Clear
// does nothing and Db() then throws, so the result is false with the reason kept.
bool CAccessDatabase::Create(std::shared_ptr<rb::Database> db, std::string_view tableName, std::string_view keyName,
                             std::string_view keyType) {
  m_lastError = nullptr;
  try {
    SetDatabase(std::move(db), tableName, keyName, keyType);
    Clear();
    rb::Database& database = Db();
    CheckTypeName(m_keyType);
    std::string statement = "create table " + rb::Database::QuoteName(m_tableName) + " (" +
                            rb::Database::QuoteName(m_keyName) + " " + m_keyType;
    // Only the newer format gets a primary key, so there a second insert under the same key fails,
    // and Commit keeps that failure.
    statement += m_useREALDatabaseOldFormat ? ")" : " primary key)";
    database.SQLExecute(statement);
    // A failed statement is reported through Error() and need not throw, so it is turned into an
    // exception here to reach the shared handling below.
    if (database.Error()) throw CDatabaseException(database);
    return true;
  } catch (const rb::RuntimeException&) {
    KeepCurrentFailure();
    return false;
  }
}

bool CAccessDatabase::AddColumn(std::string_view columnName, std::string_view columnType) {
  m_lastError = nullptr;
  try {
    rb::Database& database = Db();
    // The type is translated first and checked afterwards, so the check covers the very word that
    // enters the statement.
    std::string type = m_useREALDatabaseOldFormat && IsTextType(columnType) ? "varchar" : std::string(columnType);
    CheckTypeName(type);
    database.SQLExecute("alter table " + rb::Database::QuoteName(m_tableName) + " add " +
                        rb::Database::QuoteName(columnName) + " " + type);
    if (database.Error()) throw CDatabaseException(database);
    return true;
  } catch (const rb::RuntimeException&) {
    KeepCurrentFailure();
    return false;
  }
}

// Lets go of this object's share of the database without closing the connection, which other
// holders may still use. Pending records are lost.
void CAccessDatabase::Close() {
  m_db.reset();
  m_recs.reset();
  m_uncommited.clear();
}

// Pending records are filed under the key as the key column will hold it, so
// the integer 12 and the text "12" name the same record of an integer table.
std::string CAccessDatabase::PendingSlot(const RecordKey& key) const {
  if (rb::EqualsText(m_keyType, "integer")) return "i" + rb::Str(key.ToInteger());
  if (rb::EqualsText(m_keyType, "double")) {
    char text[40];
    // Seventeen significant digits tell any two different doubles apart, so distinct keys never
    // share a slot; 0.1 is filed as "d0.10000000000000001".
    std::snprintf(text, sizeof text, "%.17g", key.ToDouble());
    return std::string("d") + text;
  }
  return "t" + key.ToText();
}

// The pointer is null when NewRecord was not called for the key or the record has been committed.
// The setters then do nothing and store no failure.
rb::DatabaseRecord* CAccessDatabase::Pending(const RecordKey& key) {
  auto it = m_uncommited.find(PendingSlot(key));
  return it == m_uncommited.end() ? nullptr : &it->second;
}

// Works in memory only; the database sees the record at Commit. The key column is filled here
// according to m_keyType, and a key type other than integer, double, varchar or text is refused.
RecordKey CAccessDatabase::NewRecord(const RecordKey& key) {
  m_lastError = nullptr;
  try {
    rb::DatabaseRecord record;
    if (rb::EqualsText(m_keyType, "integer"))
      record.IntegerColumn(m_keyName, key.ToInteger());
    else if (rb::EqualsText(m_keyType, "varchar") || rb::EqualsText(m_keyType, "text"))
      record.Column(m_keyName, key.ToText());
    else if (rb::EqualsText(m_keyType, "double"))
      record.DoubleColumn(m_keyName, key.ToDouble());
    else
      throw rb::RuntimeException();
    // A second call with the same key replaces the pending record, and the columns set on the
    // first one are gone.
    m_uncommited.insert_or_assign(PendingSlot(key), std::move(record));
    return key;
  } catch (const rb::RuntimeException&) {
    KeepCurrentFailure();
    // The fallback matches the key type, but -1 or "" could also be a real key, so only
    // m_lastError tells a failure for certain.
    if (rb::EqualsText(m_keyType, "integer") || rb::EqualsText(m_keyType, "double")) return RecordKey(-1);
    if (rb::EqualsText(m_keyType, "varchar") || rb::EqualsText(m_keyType, "text")) return RecordKey("");
    return RecordKey();
  }
}

void CAccessDatabase::SetValue(const RecordKey& key, std::string_view column, std::string_view value) {
  m_lastError = nullptr;
  if (rb::DatabaseRecord* record = Pending(key)) record->Column(column, value);
}

void CAccessDatabase::SetIntegerValue(const RecordKey& key, std::string_view column, int32_t value) {
  m_lastError = nullptr;
  if (rb::DatabaseRecord* record = Pending(key)) record->IntegerColumn(column, value);
}

void CAccessDatabase::SetBlobValue(const RecordKey& key, std::string_view column, std::string_view bytes) {
  m_lastError = nullptr;
  if (rb::DatabaseRecord* record = Pending(key)) record->BlobColumn(column, bytes);
}

void CAccessDatabase::SetDoubleValue(const RecordKey& key, std::string_view column, double value) {
  m_lastError = nullptr;
  if (rb::DatabaseRecord* record = Pending(key)) record->DoubleColumn(column, value);
}

// Each step is checked on its own, and the first failure is the one kept: a
// failed insert is reported even when the commit after it would succeed. The
// pending record is forgotten either way; a failed insert is not retried.
void CAccessDatabase::Commit(const RecordKey& key) {
  m_lastError = nullptr;
  try {
    // A key with nothing pending is no failure: the call ends with m_lastError null, just as after
    // a successful commit.
    auto it = m_uncommited.find(PendingSlot(key));
    if (it == m_uncommited.end()) return;
    rb::Database& database = Db();
    // The record leaves the map before the insert, so an exception from InsertRecord cannot leave
    // it pending.
    rb::DatabaseRecord record = std::move(it->second);
    m_uncommited.erase(it);
    database.InsertRecord(m_tableName, record);
    if (database.Error()) throw CDatabaseException(database);
    database.Commit();
    if (database.Error()) throw CDatabaseException(database);
  } catch (const rb::RuntimeException&) {
    KeepCurrentFailure();
  }
}

// A nil key sets no condition and selects every record of the table. The result is the number of
// records, or -1 on failure.
int32_t CAccessDatabase::FindRecord(const RecordKey& key) {
  std::vector<CComparison> condition;
  if (!key.IsNil()) {
    if (rb::EqualsText(m_keyType, "integer"))
      condition.push_back({m_keyName, CComparison::Op::Equal, rb::DatabaseValue::Integer(key.ToInteger())});
    else
      condition.push_back({m_keyName, CComparison::Op::Equal, rb::DatabaseValue::Text(key.ToText())});
  }
  return SQLSelect("*", condition);
}

int32_t CAccessDatabase::SQLSelect(std::string_view columns, const std::vector<CComparison>& condition) {
  m_lastError = nullptr;
  // There is only one current result per object: a new selection ends a loop still running over
  // the previous one, so nested loops need separate objects.
  if (m_recs) {
    m_recs->Close();
    m_recs.reset();
  }
  try {
    return m_useREALDatabaseOldFormat ? SelectOldFormat(columns, condition) : SelectSql(columns, condition);
  } catch (const rb::RuntimeException&) {
    KeepCurrentFailure();
    return -1;
  }
}

int32_t CAccessDatabase::SelectSql(std::string_view columns, const std::vector<CComparison>& condition) {
  rb::Database& database = Db();
  std::vector<rb::DatabaseValue> params;
  std::string where = WhereClause(condition, params);
  m_recs = database.SQLSelect("select " + ColumnList(columns) + " from " + rb::Database::QuoteName(m_tableName) + where,
                              params);
  if (database.Error()) throw CDatabaseException(database);
  if (!m_recs) throw rb::NilObjectException("The selection returned no records");
  return m_recs->RecordCount();
}

// The older format cannot tell how many records a result holds, so a count
// query runs first, and the selection only when it found records.
int32_t CAccessDatabase::SelectOldFormat(std::string_view columns, const std::vector<CComparison>& condition) {
  rb::Database& database = Db();
  std::vector<rb::DatabaseValue> params;
  std::string where = WhereClause(condition, params);
  std::string from = " from " + rb::Database::QuoteName(m_tableName) + where;
  // count(*) counts records whatever columns the selection reads.
  std::unique_ptr<rb::RecordSet> counted = database.SQLSelect("select count(*)" + from, params);
  if (database.Error()) throw CDatabaseException(database);
  // IdxField counts columns from 1, so this is the count itself, the only column of the query.
  const rb::DatabaseField* countField = counted ? counted->IdxField(1) : nullptr;
  if (countField == nullptr) throw rb::NilObjectException("The count query returned no count");
  int32_t count = countField->IntegerValue();
  // With a count of 0 no result is opened; m_recs stays null, so IsEOF is true at once and
  // NextRecord returns false.
  if (count > 0) {
    m_recs = database.SQLSelect("select " + ColumnList(columns) + from, params);
    if (database.Error()) throw CDatabaseException(database);
    // This -1 comes without a stored failure, so ReadFailure can then give no reason.
    if (!m_recs) count = -1;
  }
  return count;
}

// A selection already stands on its first record, so a loop reads first and calls this afterwards.
// Past the last record the result is closed, and getters fail from then on.
bool CAccessDatabase::NextRecord() {
  m_lastError = nullptr;
  if (!m_recs) return false;
  m_recs->MoveNext();
  if (!m_recs->IsEOF()) return true;
  m_recs->Close();
  m_recs.reset();
  return false;
}

bool CAccessDatabase::IsEOF() const { return !m_recs || m_recs->IsEOF(); }

bool CAccessDatabase::TableIsMissing() const {
  if (!m_db) return false;
  const bool present = m_db->HasTable(m_tableName);
  // A lookup that itself failed proves nothing about the table, so it does not count as missing.
  return !present && !m_db->Error();
}

// Treats a missing table as one with no records: 0, with the failure of the selection cleared. If
// the table exists but cannot be read, -1 and its failure remain.
int32_t CAccessDatabase::FindEveryRecordIfPresent() {
  const int32_t count = FindRecord(RecordKey());
  if (count >= 0 || !TableIsMissing()) return count;
  m_lastError = nullptr;
  return 0;
}

// Call this right after the failed read, since the next operation clears the reason it appends.
std::string CAccessDatabase::ReadFailure(std::string_view holds) const {
  std::string failure = "the " + std::string(holds) + " table " + m_tableName + " cannot be read";
  if (m_lastError) failure += ": " + m_lastError->Message();
  return failure;
}

const rb::DatabaseField& CAccessDatabase::CurrentField(std::string_view column) const {
  if (!m_recs) throw rb::NilObjectException("There is no current record");
  const rb::DatabaseField* field = m_recs->Field(column);
  if (field == nullptr) throw rb::NilObjectException("The record has no column " + std::string(column));
  return *field;
}

// All getters pass through here. A missing result, a missing column or a refusal by `read` gives
// the fallback and sets m_lastError; because the fallback may equal a stored value, only
// m_lastError separates the two.
template <typename T, typename Read>
T CAccessDatabase::ReadCurrent(std::string_view column, T fallback, Read read) {
  m_lastError = nullptr;
  try {
    return read(CurrentField(column));
  } catch (const rb::RuntimeException&) {
    KeepCurrentFailure();
    return fallback;
  }
}

std::string CAccessDatabase::GetValue(std::string_view column) {
  return ReadCurrent(column, std::string(), [](const rb::DatabaseField& f) { return f.StringValue(); });
}

// Returns 0 both for a stored 0 and for a refused value such as NULL or 2.5; the second also sets
// m_lastError.
int32_t CAccessDatabase::GetIntegerValue(std::string_view column) {
  return ReadCurrent(column, int32_t{0}, [column](const rb::DatabaseField& f) { return StrictInteger(column, f); });
}

std::string CAccessDatabase::GetBlobValue(std::string_view column) {
  return ReadCurrent(column, std::string(), [](const rb::DatabaseField& f) { return f.NativeValue(); });
}

// NULL is a failure here, while a stored blob of zero bytes is a value and gives "" without one.
std::string CAccessDatabase::GetRequiredBlobValue(std::string_view column) {
  return ReadCurrent(column, std::string(), [column](const rb::DatabaseField& f) {
    if (f.IsNull()) throw NoValue(column);
    return f.NativeValue();
  });
}

double CAccessDatabase::GetDoubleValue(std::string_view column) {
  return ReadCurrent(column, 0.0, [](const rb::DatabaseField& f) { return f.DoubleValue(); });
}

// False means NULL when m_lastError is null; with a failure stored, there was no record or no such
// column.
bool CAccessDatabase::HoldsValue(std::string_view column) {
  return ReadCurrent(column, false, [](const rb::DatabaseField& f) { return !f.IsNull(); });
}
