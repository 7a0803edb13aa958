// Connecting to an SQL database file: only a real database connects, an
// encrypted one only with its key, a missing file is never created by a
// connect, and the older format never connects.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "framework/realdatabaseoldformat.h"
#include "framework/realsqldatabase.h"
#include "support/filebytes.h"

namespace {

constexpr int kNotADatabase = 26;  // SQLite's "file is not a database"
constexpr int kMalformed = 11;     // SQLite's "database disk image is malformed"
// A key holding SQL punctuation proves the key never travels in SQL text.
const std::string kKey = "k'3y\"; --x";

class SqlDatabase : public ::testing::Test {
 protected:
  std::filesystem::path File(const std::string& name) const {
    return std::filesystem::path(m_dir.path().toStdString()) / name;
  }

 private:
  QTemporaryDir m_dir;
};

std::shared_ptr<rb::REALSQLDatabase> Database(const std::filesystem::path& file, const std::string& key) {
  auto db = std::make_shared<rb::REALSQLDatabase>();
  db->SetDatabaseFile(file);
  db->SetEncryptionKey(key);
  return db;
}

using testsupport::FileBytes;

// A new database file holding one table with one text value.
void CreateWithText(const std::filesystem::path& file, const std::string& key, const std::string& text) {
  auto db = Database(file, key);
  ASSERT_TRUE(db->CreateDatabaseFile()) << db->ErrorMessage();
  db->SQLExecute("create table info (lang text)");
  db->SQLExecute("insert into info (lang) values (?)", {rb::DatabaseValue::Text(text)});
  ASSERT_FALSE(db->Error()) << db->ErrorMessage();
}

std::string TextOf(rb::Database& db) {
  auto rs = db.SQLSelect("select lang from info");
  return rs && !rs->IsEOF() ? rs->Field("lang")->StringValue() : "<" + db.ErrorMessage() + ">";
}

TEST_F(SqlDatabase, EncryptedFileOpensOnlyWithItsKey) {
  const auto file = File("enzyme.dat");
  CreateWithText(file, kKey, "SECRET-LANG");
  const std::string bytes = FileBytes(file);
  EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
  EXPECT_EQ(bytes.find("SECRET-LANG"), std::string::npos);

  auto withKey = Database(file, kKey);
  ASSERT_TRUE(withKey->Connect()) << withKey->ErrorMessage();
  EXPECT_EQ(TextOf(*withKey), "SECRET-LANG");

  struct Attempt {
    const char* name;
    std::string key;
  };
  for (const Attempt& attempt : {Attempt{"no key", ""}, Attempt{"wrong key", "not the key"}}) {
    auto db = Database(file, attempt.key);
    EXPECT_FALSE(db->Connect()) << attempt.name;
    EXPECT_TRUE(db->Error()) << attempt.name;
    EXPECT_EQ(db->ErrorCode(), kNotADatabase) << attempt.name;
    EXPECT_FALSE(db->IsConnected());
    EXPECT_EQ(db->ErrorMessage().find(kKey), std::string::npos);
  }
}

TEST_F(SqlDatabase, FileWithoutKeyOpensWithoutKeyOnly) {
  const auto file = File("plain.dat");
  CreateWithText(file, "", "EN");
  EXPECT_EQ(FileBytes(file).rfind("SQLite format 3", 0), 0u);
  EXPECT_TRUE(Database(file, "")->Connect());
  EXPECT_FALSE(Database(file, kKey)->Connect());
}

TEST_F(SqlDatabase, NoDatabaseFileIsRefusedWithoutCrash) {
  const auto fixture = std::filesystem::path(ORVANE_TEST_DATA) / "framework" / "not_a_database.dat";
  const std::string before = FileBytes(fixture);
  struct RefusedFile {
    const char* name;
    std::string key;
  };
  for (const RefusedFile& c : {RefusedFile{"without key", ""}, RefusedFile{"with key", kKey}}) {
    auto db = Database(fixture, c.key);
    EXPECT_FALSE(db->Connect()) << c.name;
    EXPECT_EQ(db->ErrorCode(), kNotADatabase) << c.name;
    EXPECT_FALSE(db->ErrorMessage().empty());
    EXPECT_EQ(db->SQLSelect("select 1"), nullptr) << c.name;
    EXPECT_EQ(db->ErrorCode(), rb::Database::kNotConnectedError) << c.name;
  }
  EXPECT_EQ(FileBytes(fixture), before);  // refusing a file never changes it
}

// A database cut short after its first pages, as a failed copy leaves it.
TEST_F(SqlDatabase, TruncatedFileIsRefusedWithoutCrash) {
  const auto file = File("truncated.dat");
  {
    auto db = Database(file, "");
    ASSERT_TRUE(db->CreateDatabaseFile());
    db->SQLExecute("create table enzymeData (id integer primary key, name text)");
    db->SQLExecute(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
        "insert into enzymeData select i, printf('%050d', i) from n");
    ASSERT_FALSE(db->Error()) << db->ErrorMessage();
  }
  std::filesystem::resize_file(file, 3 * 4096);

  // The first query already reads past the end, so connecting fails.
  auto db = Database(file, "");
  EXPECT_FALSE(db->Connect());
  EXPECT_EQ(db->ErrorCode(), kMalformed);
  EXPECT_EQ(std::filesystem::file_size(file), 3u * 4096);
}

TEST_F(SqlDatabase, ConnectNeverCreatesAMissingFile) {
  const auto file = File("missing.dat");
  auto db = Database(file, "");
  EXPECT_FALSE(db->Connect());
  EXPECT_TRUE(db->Error());
  EXPECT_FALSE(std::filesystem::exists(file));
}

// The library says "unable to open database file" for a missing file and a
// folder alike: the system's reason tells them apart.
TEST_F(SqlDatabase, AFileThatCannotBeOpenedIsToldBySystemReason) {
  std::filesystem::create_directory(File("folder.dat"));
  const struct {
    const char* name;
    std::string message;
  } cases[] = {
      {"missing.dat", "unable to open database file: No such file or directory"},
      {"folder.dat", "unable to open database file: Is a directory"},
  };
  for (const auto& c : cases) {
    auto db = Database(File(c.name), kKey);
    EXPECT_FALSE(db->Connect()) << c.name;
    EXPECT_EQ(db->ErrorMessage(), c.message) << c.name;
  }
}

// Every row is read when the query runs: a page that cannot be read part
// way through fails the whole selection instead of ending its rows early.
TEST_F(SqlDatabase, APageThatCannotBeReadFailsTheSelection) {
  const auto file = File("damaged.dat");
  constexpr int kPageSize = 4096;
  {
    auto db = Database(file, "");
    ASSERT_TRUE(db->CreateDatabaseFile());
    db->SQLExecute("pragma page_size = 4096");
    db->SQLExecute("create table t (id integer primary key, name text)");
    db->SQLExecute(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
        "insert into t select i, printf('%050d', i) from n");
    ASSERT_FALSE(db->Error()) << db->ErrorMessage();
  }
  // The rows were appended, so the file's last page holds the last rows:
  // its page type becomes one no page has.
  const auto size = static_cast<std::streamoff>(std::filesystem::file_size(file));
  ASSERT_EQ(size % kPageSize, 0);
  {
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(size - kPageSize);
    bytes.put('\xff');
  }
  auto db = Database(file, "");
  ASSERT_TRUE(db->Connect()) << db->ErrorMessage();
  auto first = db->SQLSelect("select name from t where id = 1");
  ASSERT_NE(first, nullptr) << "the first pages still read";
  EXPECT_EQ(first->RecordCount(), 1);
  EXPECT_EQ(db->SQLSelect("select id from t"), nullptr);
  EXPECT_EQ(db->ErrorCode(), kMalformed);
  EXPECT_EQ(db->ErrorMessage(), "database disk image is malformed");
}

// The library's message quotes names read from the file (the object of a
// schema it cannot read): they come escaped, as every text from outside is
// shown, so a crafted file forges no line of a message or a log.
TEST_F(SqlDatabase, NamesFromTheFileInTheLibrarysMessageAreEscaped) {
  const std::filesystem::path file = File("schema.dat");
  {
    auto db = Database(file, "");
    ASSERT_TRUE(db->CreateDatabaseFile());
    db->SQLExecute("create table t (a integer)");
    db->SQLExecute("pragma writable_schema = on");
    db->SQLExecute("update sqlite_master set name = ?, sql = 'create table' where name = 't'",
                   {rb::DatabaseValue::Text("t\n\x1b[31m")});
    ASSERT_FALSE(db->Error()) << db->ErrorMessage();
  }
  auto db = Database(file, "");
  EXPECT_FALSE(db->Connect());
  EXPECT_EQ(db->ErrorCode(), kMalformed);
  const std::string message = db->ErrorMessage();
  EXPECT_EQ(message.rfind("malformed database schema (t\\x0a\\x1b[31m)", 0), 0u) << message;
  EXPECT_EQ(message.find_first_of("\n\x1b"), std::string::npos) << message;
}

TEST_F(SqlDatabase, HasTableTellsAMissingTableFromASchemaNotRead) {
  auto db = Database(File("tables.dat"), "");
  ASSERT_TRUE(db->CreateDatabaseFile());
  db->SQLExecute("create table present (a integer)");
  EXPECT_TRUE(db->HasTable("present"));
  EXPECT_FALSE(db->HasTable("absent"));
  EXPECT_FALSE(db->Error());
  db->Close();
  EXPECT_FALSE(db->HasTable("present"));
  EXPECT_EQ(db->ErrorCode(), rb::Database::kNotConnectedError);
}

// A column holds whatever was stored in it, whatever its declared type.
TEST_F(SqlDatabase, FieldsKeepTheTypeTheValueWasStoredAs) {
  using Type = rb::DatabaseField::Type;
  auto db = Database(File("types.dat"), "");
  ASSERT_TRUE(db->CreateDatabaseFile());
  auto rs = db->SQLSelect("select 9223372036854775807, 3.5, 'abc', x'0102', null");
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(rs->IdxField(1)->StoredType(), Type::Integer);
  EXPECT_EQ(rs->IdxField(1)->Integer64Value(), INT64_MAX);
  EXPECT_EQ(rs->IdxField(1)->IntegerValue(), INT32_MAX);
  EXPECT_EQ(rs->IdxField(2)->StoredType(), Type::Real);
  EXPECT_EQ(rs->IdxField(3)->StoredType(), Type::Text);
  EXPECT_EQ(rs->IdxField(4)->StoredType(), Type::Blob);
  EXPECT_EQ(rs->IdxField(5)->StoredType(), Type::Null);
  EXPECT_TRUE(rs->IdxField(5)->IsNull());
}

TEST_F(SqlDatabase, StatementsTakeOneStatementAndMatchingValues) {
  auto db = Database(File("s.db"), "");
  ASSERT_TRUE(db->CreateDatabaseFile());
  db->SQLExecute("create table t (a integer); drop table t");
  EXPECT_TRUE(db->Error());
  db->SQLExecute("create table t (a integer)");
  ASSERT_FALSE(db->Error());
  db->SQLExecute("insert into t (a) values (?)", {});
  EXPECT_TRUE(db->Error());
  db->SQLExecute("insert into t (a) values (?)", {rb::DatabaseValue::Integer(7)});
  EXPECT_FALSE(db->Error());
  auto rs = db->SQLSelect("select a from t where a = ?", {rb::DatabaseValue::Text("7")});
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(rs->RecordCount(), 1);
}

// SQLite would end a statement at a NUL, unseen by the one-statement check:
// a name or a statement holding one is refused, and nothing runs.
TEST_F(SqlDatabase, StatementsHoldingANulAreRefused) {
  auto db = Database(File("nul.db"), "");
  ASSERT_TRUE(db->CreateDatabaseFile());
  db->SQLExecute("create table t (a integer)");
  ASSERT_FALSE(db->Error());
  const std::string name("x\0y", 3);
  db->SQLExecute("create table " + rb::Database::QuoteName(name) + " (a integer)");
  EXPECT_TRUE(db->Error());
  db->InsertRecord(name, rb::DatabaseRecord());
  EXPECT_TRUE(db->Error());
  db->SQLExecute(std::string("select 1\0; drop table t", 23));
  EXPECT_TRUE(db->Error());
  auto rs = db->SQLSelect("select count(*) from sqlite_master");
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(rs->IdxField(1)->IntegerValue(), 1) << "t alone, still there";
}

TEST_F(SqlDatabase, OlderFormatNeverConnectsNorCreatesAFile) {
  rb::REALDatabaseOldFormat db;
  db.SetDatabaseFile(File("old.dat"));
  EXPECT_FALSE(db.Connect());
  EXPECT_TRUE(db.Error());
  EXPECT_FALSE(db.CreateDatabaseFile());
  EXPECT_FALSE(std::filesystem::exists(File("old.dat")));
}

}  // namespace
