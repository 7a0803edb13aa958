// Connecting to the enzyme database file: only a real database connects,
// an encrypted one only with its key, and the older format never.
#include <fstream>
#include <iterator>

#include "dbfixture.h"
#include "enzymedb/caccessdatabase.h"
#include "enzymedb/cdatabaseexception.h"
#include "enzymedb/cenzyme_infodata.h"
#include "framework/realdatabaseoldformat.h"

namespace enzymedb_test {
namespace {

constexpr int kNotADatabase = 26;  // SQLite's "file is not a database"
// A key holding SQL punctuation proves the key never travels in SQL text.
const std::string kKey = "k'3y\"; --x";

std::shared_ptr<rb::REALSQLDatabase> SqlDatabase(const std::filesystem::path& file, const std::string& key) {
  auto db = std::make_shared<rb::REALSQLDatabase>();
  db->SetDatabaseFile(file);
  db->SetEncryptionKey(key);
  return db;
}

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the info record of a catalogue with language `lang`.
void WriteInfo(const std::shared_ptr<rb::Database>& db, const std::string& lang) {
  CEnzyme_InfoData info;
  ASSERT_TRUE(info.Create(db));
  info.NewRecord(CEnzyme_InfoData::kCatalogueVersion);
  info.Language(CEnzyme_InfoData::kCatalogueVersion, lang);
  info.Commit(CEnzyme_InfoData::kCatalogueVersion);
  ASSERT_EQ(info.LastError(), nullptr);
}

TEST(SqlDatabase, EncryptedFileOpensOnlyWithItsKey) {
  TempFolder folder;
  const auto file = folder.File("enzyme.dat");
  {
    auto db = SqlDatabase(file, kKey);
    ASSERT_TRUE(db->CreateDatabaseFile()) << db->ErrorMessage();
    WriteInfo(db, "SECRET-LANG");
  }
  const std::string bytes = FileBytes(file);
  EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
  EXPECT_EQ(bytes.find("SECRET-LANG"), std::string::npos);

  auto withKey = SqlDatabase(file, kKey);
  ASSERT_TRUE(withKey->Connect()) << withKey->ErrorMessage();
  CEnzyme_InfoData info;
  info.Open(withKey);
  EXPECT_EQ(info.FindRecord(CEnzyme_InfoData::kCatalogueVersion), 1);
  EXPECT_EQ(info.Language(), "SECRET-LANG");

  struct Attempt {
    const char* name;
    std::string key;
  };
  for (const Attempt& attempt : {Attempt{"no key", ""}, Attempt{"wrong key", "not the key"}}) {
    auto db = SqlDatabase(file, attempt.key);
    EXPECT_FALSE(db->Connect()) << attempt.name;
    EXPECT_TRUE(db->Error()) << attempt.name;
    EXPECT_EQ(db->ErrorCode(), kNotADatabase) << attempt.name;
    EXPECT_FALSE(db->IsConnected());
    EXPECT_EQ(db->ErrorMessage().find(kKey), std::string::npos);
  }
}

TEST(SqlDatabase, FileWithoutKeyOpensWithoutKeyOnly) {
  TempFolder folder;
  const auto file = folder.File("plain.dat");
  {
    auto db = SqlDatabase(file, "");
    ASSERT_TRUE(db->CreateDatabaseFile());
    WriteInfo(db, "EN");
  }
  EXPECT_EQ(FileBytes(file).rfind("SQLite format 3", 0), 0u);
  EXPECT_TRUE(SqlDatabase(file, "")->Connect());
  EXPECT_FALSE(SqlDatabase(file, kKey)->Connect());
}

struct RefusedFile {
  const char* name;
  std::string key;
};

TEST(SqlDatabase, NoDatabaseFileIsRefusedWithoutCrash) {
  const auto fixture = std::filesystem::path(ORVANE_TEST_DATA) / "enzymedb" / "not_a_database.dat";
  const std::string before = FileBytes(fixture);
  for (const RefusedFile& c : {RefusedFile{"without key", ""}, RefusedFile{"with key", kKey}}) {
    auto db = SqlDatabase(fixture, c.key);
    EXPECT_FALSE(db->Connect()) << c.name;
    EXPECT_EQ(db->ErrorCode(), kNotADatabase) << c.name;
    EXPECT_FALSE(db->ErrorMessage().empty());

    // A table bound to the refused database fails its selections cleanly.
    CEnzyme_InfoData info;
    info.Open(db);
    EXPECT_EQ(info.FindRecord(CEnzyme_InfoData::kCatalogueVersion), -1);
    auto error = std::dynamic_pointer_cast<const CDatabaseException>(info.LastError());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ErrorNumber(), rb::Database::kNotConnectedError);
    EXPECT_EQ(info.Language(), "");
  }
  EXPECT_EQ(FileBytes(fixture), before);  // refusing a file never changes it
}

// A database cut short after its first pages, as a failed copy leaves it.
TEST(SqlDatabase, TruncatedFileIsRefusedWithoutCrash) {
  TempFolder folder;
  const auto file = folder.File("truncated.dat");
  {
    auto db = SqlDatabase(file, "");
    ASSERT_TRUE(db->CreateDatabaseFile());
    db->SQLExecute("create table enzymeData (id integer primary key, name text)");
    db->SQLExecute(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
        "insert into enzymeData select i, printf('%050d', i) from n");
    ASSERT_FALSE(db->Error()) << db->ErrorMessage();
  }
  std::filesystem::resize_file(file, 3 * 4096);

  // The first query already reads past the end, so connecting fails.
  auto db = SqlDatabase(file, "");
  EXPECT_FALSE(db->Connect());
  EXPECT_EQ(db->ErrorCode(), 11);  // SQLite's "database disk image is malformed"
  CAccessDatabase table;
  table.Open(db, "enzymeData", "id", "integer");
  EXPECT_EQ(table.FindRecord(RecordKey()), -1);
  EXPECT_NE(std::dynamic_pointer_cast<const CDatabaseException>(table.LastError()), nullptr);
  EXPECT_EQ(std::filesystem::file_size(file), 3u * 4096);
}

TEST(SqlDatabase, ConnectNeverCreatesAMissingFile) {
  TempFolder folder;
  const auto file = folder.File("missing.dat");
  auto db = SqlDatabase(file, "");
  EXPECT_FALSE(db->Connect());
  EXPECT_TRUE(db->Error());
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(SqlDatabase, StatementsTakeOneStatementAndMatchingValues) {
  TempFolder folder;
  auto db = SqlDatabase(folder.File("s.db"), "");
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

TEST(OldFormatDatabase, NeverConnectsAndIsServedAsTheOlderKind) {
  TempFolder folder;
  auto db = std::make_shared<rb::REALDatabaseOldFormat>();
  db->SetDatabaseFile(folder.File("old.dat"));
  EXPECT_FALSE(db->Connect());
  EXPECT_TRUE(db->Error());
  EXPECT_FALSE(db->CreateDatabaseFile());
  EXPECT_FALSE(std::filesystem::exists(folder.File("old.dat")));

  CEnzyme_InfoData info;
  info.Open(db);
  EXPECT_TRUE(info.UsesOldFormat());
  EXPECT_EQ(info.KeyType(), "varchar");
  EXPECT_EQ(info.FindRecord(CEnzyme_InfoData::kCatalogueVersion), -1);
  EXPECT_NE(std::dynamic_pointer_cast<const CDatabaseException>(info.LastError()), nullptr);
  EXPECT_FALSE(info.Create(db));
}

}  // namespace
}  // namespace enzymedb_test
