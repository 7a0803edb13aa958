// Databases for the enzyme-database tests: real SQLite files in a private
// temporary folder, of both kinds the record layer serves.
#pragma once

#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/realsqldatabase.h"
#include "framework/sqlitedatabase.h"
#include "support/scratchdatabase.h"

namespace enzymedb_test {

// Stands in for the older database format, which has no engine here: an
// SQLite file that is not a REALSQLDatabase, so the record layer treats it as
// the older kind. It logs its selections, and can be told to lose the rows
// of a selection without reporting an error.
class OldFormatDouble : public rb::SqliteDatabase {
 public:
  std::vector<std::string> selections;
  bool loseRowQueries = false;

  std::unique_ptr<rb::RecordSet> SQLSelect(std::string_view statement,
                                           const std::vector<rb::DatabaseValue>& params = {}) override {
    selections.emplace_back(statement);
    if (loseRowQueries && statement.find("count(") == std::string_view::npos) {
      ClearError();
      return nullptr;
    }
    return SqliteDatabase::SQLSelect(statement, params);
  }
};

enum class Kind { Sql, OldFormat };

inline const char* KindName(Kind kind) { return kind == Kind::Sql ? "Sql" : "OldFormat"; }

class TempFolder {
 public:
  TempFolder() { EXPECT_TRUE(m_dir.isValid()); }
  std::filesystem::path File(const std::string& name) const {
    return std::filesystem::path(m_dir.path().toStdString()) / name;
  }

 private:
  QTemporaryDir m_dir;
};

// A new, connected database file of the given kind.
inline std::shared_ptr<rb::Database> NewDatabase(Kind kind, const std::filesystem::path& file,
                                                 const std::string& key = "") {
  std::shared_ptr<rb::Database> db;
  if (kind == Kind::Sql) {
    auto sql = std::make_shared<rb::REALSQLDatabase>();
    sql->SetEncryptionKey(key);
    db = sql;
  } else {
    db = std::make_shared<OldFormatDouble>();
  }
  db->SetDatabaseFile(file);
  EXPECT_TRUE(testsupport::CreateScratchDatabase(*db)) << db->ErrorMessage();
  return db;
}

// Declared columns of a table: "name type" (plus " pk" for the key) joined
// with ", ", read from the file itself.
inline std::string DeclaredColumns(rb::Database& db, const std::string& table) {
  auto rs = db.SQLSelect("pragma table_info(" + rb::Database::QuoteName(table) + ")");
  if (!rs) return "<" + db.ErrorMessage() + ">";
  std::string out;
  for (; !rs->IsEOF(); rs->MoveNext()) {
    if (!out.empty()) out += ", ";
    out += rs->Field("name")->StringValue() + " " + rs->Field("type")->StringValue();
    if (rs->Field("pk")->IntegerValue() != 0) out += " pk";
  }
  return out;
}

}  // namespace enzymedb_test
