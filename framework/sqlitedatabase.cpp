/*
 * Runs SQL on one SQLite connection, encrypted if a key is set. Connect and CreateDatabaseFile
 * both go through Open, which closes any earlier connection, applies the key and then probes the
 * file, so m_handle stays set only for a database that could be read. SQLExecute and SQLSelect get
 * a checked and bound statement from Prepare, step it to the end and finalize it. The public
 * operations clear the last error first, and failures are recorded through SetError.
 */
#include "framework/sqlitedatabase.h"

// sqlite3_key is declared only for builds with encryption.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <cctype>
#include <system_error>

#include "framework/rbstring.h"

namespace rb {

// Stops the build if the constant of the header drifts from the library's own code.
static_assert(SqliteDatabase::kNotADatabaseError == SQLITE_NOTADB);

namespace {

// A query that reads the file's schema: it fails unless the file really is
// a database that the given key (or no key) opens.
constexpr const char* kProbeQuery = "select count(*) from sqlite_master";

bool OnlyBlanks(std::string_view text) {
  for (const char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

// The library's message for an error of the connection. "unable to open
// database file" and "disk I/O error" stand for many causes (a missing file,
// a folder, no permission, a failing disk): the system's reason is added.
// The library quotes names read from the file ("malformed database schema
// (NAME)"): the message is escaped as any text from outside.
std::string LibraryMessage(sqlite3* handle, int code) {
  std::string message = ShownEscaped(sqlite3_errmsg(handle));
  // Extended codes keep the basic one in their low byte: 266, a failed read, is 10 + 256, and the
  // mask gives 10, SQLITE_IOERR.
  const int primary = code & 0xff;
  const int systemError = sqlite3_system_errno(handle);
  if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) && systemError != 0)
    message += ": " + std::generic_category().message(systemError);
  return message;
}

DatabaseField::Type StoredType(int sqliteType) {
  switch (sqliteType) {
    case SQLITE_INTEGER:
      return DatabaseField::Type::Integer;
    case SQLITE_FLOAT:
      return DatabaseField::Type::Real;
    case SQLITE_TEXT:
      return DatabaseField::Type::Text;
    case SQLITE_BLOB:
      return DatabaseField::Type::Blob;
  }
  return DatabaseField::Type::Null;
}

DatabaseField ReadColumn(sqlite3_stmt* statement, int column) {
  // The type must be read first: after a conversion SQLite no longer defines what it reports.
  const DatabaseField::Type type = StoredType(sqlite3_column_type(statement, column));
  if (type == DatabaseField::Type::Null) return DatabaseField();
  // Copy the bytes before asking for other forms: a conversion may move them.
  const void* data = sqlite3_column_blob(statement, column);
  int size = sqlite3_column_bytes(statement, column);
  // SQLite returns a null pointer for a blob of length zero, which becomes an empty string here.
  std::string bytes = data != nullptr ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : "";
  int64_t integer = sqlite3_column_int64(statement, column);
  double real = sqlite3_column_double(statement, column);
  return DatabaseField(type, std::move(bytes), integer, real);
}

}  // namespace

SqliteDatabase::~SqliteDatabase() {
  Close();
  WipeKey();
}

// The key is used at the next Open; a connection already open is not affected.
void SqliteDatabase::SetKey(std::string key) {
  WipeKey();
  m_key = std::move(key);
}

void SqliteDatabase::WipeKey() {
  // The volatile writes must be carried out; plain ones could be dropped by the compiler, since
  // the string is cleared right after.
  for (char& c : m_key) *static_cast<volatile char*>(&c) = 0;
  m_key.clear();
}

// Fails when the file does not exist, because only CreateDatabaseFile passes the create flag.
bool SqliteDatabase::Connect() { return Open(false); }

bool SqliteDatabase::CreateDatabaseFile() { return Open(true); }

bool SqliteDatabase::Open(bool create) {
  // The earlier connection is gone even if this attempt fails.
  Close();
  ClearError();
  if (DatabaseFile().empty()) {
    SetError(SQLITE_CANTOPEN, "No database file was given");
    return false;
  }
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(DatabaseFile().c_str(), &handle, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. The message is taken from it
    // before it is closed; without a handle, only the code's general text is left.
    SetError(rc, handle != nullptr ? LibraryMessage(handle, rc) : sqlite3_errstr(rc));
    sqlite3_close_v2(handle);
    return false;
  }
  // Stored before the next steps because SetErrorFromHandle and Close work on m_handle.
  m_handle = handle;
  // The key has to be set before anything reads the file. Success here does not prove the key
  // right; an empty key leaves the connection unkeyed.
  if (!m_key.empty() && sqlite3_key(handle, m_key.data(), static_cast<int>(m_key.size())) != SQLITE_OK) {
    SetErrorFromHandle();
    Close();
    return false;
  }
  // Opening and keying do not yet read the contents, so a wrong key or a foreign file shows up
  // here. A new, empty file passes with a count of 0.
  if (sqlite3_exec(handle, kProbeQuery, nullptr, nullptr, nullptr) != SQLITE_OK) {
    // The error is copied before Close, which resets m_handle.
    SetErrorFromHandle();
    Close();
    return false;
  }
  return true;
}

void SqliteDatabase::Close() {
  if (m_handle == nullptr) return;
  sqlite3_close_v2(m_handle);
  m_handle = nullptr;
}

void SqliteDatabase::SetErrorFromHandle() {
  int code = sqlite3_errcode(m_handle);
  // A failed call may leave the connection's code at OK; the general code keeps the failure from
  // being reported as success.
  if (code == SQLITE_OK) code = SQLITE_ERROR;
  SetError(code, LibraryMessage(m_handle, code));
}

// False means either no such table or a failed query; only the latter leaves an error set. Views
// do not count, and the name must match in case.
bool SqliteDatabase::HasTable(std::string_view name) {
  std::unique_ptr<RecordSet> found = SQLSelect("select count(*) from sqlite_master where type = 'table' and name = ?",
                                               {DatabaseValue::Text(std::string(name))});
  if (!found) return false;
  const DatabaseField* count = found->IdxField(1);
  return count != nullptr && count->Integer64Value() > 0;
}

// Returns a statement that the caller must finalize, or null with the error set. Every failure
// after compiling finalizes the statement here.
sqlite3_stmt* SqliteDatabase::Prepare(std::string_view statement, const std::vector<DatabaseValue>& params) {
  if (m_handle == nullptr) {
    SetError(kNotConnectedError, "The database is not connected");
    return nullptr;
  }
  // SQLite ends a statement at a NUL, so whatever follows one (the rest of a
  // quoted name, a second statement) would never be seen by the check below.
  if (statement.find('\0') != std::string_view::npos) {
    SetError(SQLITE_MISUSE, "The statement holds a NUL character");
    return nullptr;
  }
  sqlite3_stmt* prepared = nullptr;
  const char* tail = nullptr;
  // The length is passed because the view need not end in a NUL.
  if (sqlite3_prepare_v2(m_handle, statement.data(), static_cast<int>(statement.size()), &prepared, &tail) !=
      SQLITE_OK) {
    SetErrorFromHandle();
    sqlite3_finalize(prepared);
    return nullptr;
  }
  // The tail is measured against the view, which need not end in a NUL.
  const std::string_view rest =
      tail != nullptr ? std::string_view(tail, statement.data() + statement.size() - tail) : std::string_view();
  // A blank text or a lone comment compiles to no statement at all. For "select 1; select 2" the
  // rest is " select 2" and the call is refused, while spaces after the semicolon pass.
  if (prepared == nullptr || !OnlyBlanks(rest)) {
    sqlite3_finalize(prepared);
    SetError(SQLITE_MISUSE, prepared == nullptr ? "The statement is empty" : "Only one statement runs at a time");
    return nullptr;
  }
  // SQLite would read an unbound parameter as NULL without complaint, so the counts must agree. It
  // reports the highest index: a lone ?3 needs three values.
  if (sqlite3_bind_parameter_count(prepared) != static_cast<int>(params.size())) {
    sqlite3_finalize(prepared);
    SetError(SQLITE_RANGE, "The statement's parameters do not match its values");
    return nullptr;
  }
  for (size_t i = 0; i < params.size(); ++i) {
    const DatabaseValue& value = params[i];
    // SQLite numbers parameters from 1, the vector from 0.
    int index = static_cast<int>(i) + 1;
    int rc = SQLITE_OK;
    switch (value.GetType()) {
      case DatabaseValue::Type::Null:
        rc = sqlite3_bind_null(prepared, index);
        break;
      case DatabaseValue::Type::Integer:
        rc = sqlite3_bind_int64(prepared, index, value.IntegerValue());
        break;
      case DatabaseValue::Type::Real:
        rc = sqlite3_bind_double(prepared, index, value.RealValue());
        break;
      case DatabaseValue::Type::Text:
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the statement does not depend on params
        // staying alive. The explicit length keeps NULs inside the text.
        rc = sqlite3_bind_text64(prepared, index, value.Bytes().data(), value.Bytes().size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
        break;
      case DatabaseValue::Type::Blob:
        // data() is never null, so an empty blob stays an empty blob, not NULL.
        rc = sqlite3_bind_blob64(prepared, index, value.Bytes().data(), value.Bytes().size(), SQLITE_TRANSIENT);
        break;
    }
    if (rc != SQLITE_OK) {
      // Read the error before finalizing, while it still describes the failed bind.
      SetErrorFromHandle();
      sqlite3_finalize(prepared);
      return nullptr;
    }
  }
  return prepared;
}

void SqliteDatabase::SQLExecute(std::string_view statement, const std::vector<DatabaseValue>& params) {
  ClearError();
  sqlite3_stmt* prepared = Prepare(statement, params);
  if (prepared == nullptr) return;
  int rc;
  // Rows are thrown away, but stepping goes on until the statement has finished or failed.
  while ((rc = sqlite3_step(prepared)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) SetErrorFromHandle();
  sqlite3_finalize(prepared);
}

// Copies the whole result into memory, so the statement is finished before returning. No matching
// rows gives an empty RecordSet; null means failure, even if some rows had already been read.
std::unique_ptr<RecordSet> SqliteDatabase::SQLSelect(std::string_view statement,
                                                     const std::vector<DatabaseValue>& params) {
  ClearError();
  sqlite3_stmt* prepared = Prepare(statement, params);
  if (prepared == nullptr) return nullptr;
  int columns = sqlite3_column_count(prepared);
  std::vector<std::string> names;
  for (int i = 0; i < columns; ++i) {
    // The name is null if SQLite runs out of memory.
    const char* name = sqlite3_column_name(prepared, i);
    names.emplace_back(name != nullptr ? name : "");
  }
  std::vector<RecordSet::Row> rows;
  int rc;
  while ((rc = sqlite3_step(prepared)) == SQLITE_ROW) {
    RecordSet::Row row;
    row.reserve(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) row.push_back(ReadColumn(prepared, i));
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    SetErrorFromHandle();
    sqlite3_finalize(prepared);
    return nullptr;
  }
  sqlite3_finalize(prepared);
  return std::make_unique<RecordSet>(std::move(names), std::move(rows));
}

void SqliteDatabase::InsertRecord(std::string_view tableName, const DatabaseRecord& record) {
  std::string statement = "insert into " + QuoteName(tableName);
  std::vector<DatabaseValue> params;
  if (record.Columns().empty()) {
    // SQLite does not accept empty column and value lists, so a record without columns needs this
    // form.
    statement += " default values";
  } else {
    std::string names, marks;
    for (const auto& column : record.Columns()) {
      // params also tells whether this is the first column, so the value must be added after the
      // separators.
      if (!params.empty()) {
        names += ", ";
        marks += ", ";
      }
      // Names cannot be bound as parameters, so they are quoted into the text, while values go in
      // as marks. Columns a and b give two names and "?, ?".
      names += QuoteName(column.name);
      marks += "?";
      params.push_back(column.value);
    }
    statement += " (" + names + ") values (" + marks + ")";
  }
  SQLExecute(statement, params);
}

void SqliteDatabase::Commit() {
  ClearError();
  if (m_handle == nullptr) {
    SetError(kNotConnectedError, "The database is not connected");
    return;
  }
  // Autocommit is off only inside a transaction, such as after "begin" run through SQLExecute.
  // Without one, "commit" would be an error, so the call does nothing and leaves no error.
  if (sqlite3_get_autocommit(m_handle) == 0 && sqlite3_exec(m_handle, "commit", nullptr, nullptr, nullptr) != SQLITE_OK)
    SetErrorFromHandle();
}

}  // namespace rb
