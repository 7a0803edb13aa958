// The catalogue tables over a database that did not connect: a refused or
// damaged file, and the older format, fail every selection with the table's
// error instead of crashing or answering rows.
#include <filesystem>

#include "dbfixture.h"
#include "enzymedb/caccessdatabase.h"
#include "enzymedb/cdatabaseexception.h"
#include "enzymedb/cenzyme_infodata.h"
#include "framework/realdatabaseoldformat.h"

namespace enzymedb_test {
namespace {

TEST(RefusedDatabase, TablesOverAFileThatIsNoDatabaseFailCleanly) {
  const auto fixture = std::filesystem::path(ORVANE_TEST_DATA) / "framework" / "not_a_database.dat";
  for (const std::string key : {"", "a key"}) {
    auto db = std::make_shared<rb::REALSQLDatabase>();
    db->SetDatabaseFile(fixture);
    db->SetEncryptionKey(key);
    EXPECT_FALSE(db->Connect());

    CEnzyme_InfoData info;
    info.Open(db);
    EXPECT_EQ(info.FindRecord(CEnzyme_InfoData::kCatalogueVersion), -1);
    auto error = std::dynamic_pointer_cast<const CDatabaseException>(info.LastError());
    ASSERT_NE(error, nullptr) << key;
    EXPECT_EQ(error->ErrorNumber(), rb::Database::kNotConnectedError) << key;
    EXPECT_EQ(info.Language(), "") << key;
  }
}

// A catalogue cut short after its first pages, as a failed copy leaves it.
TEST(RefusedDatabase, TablesOverATruncatedFileFailCleanly) {
  TempFolder folder;
  const auto file = folder.File("truncated.dat");
  {
    auto db = NewDatabase(Kind::Sql, file);
    db->SQLExecute("create table enzymeData (id integer primary key, name text)");
    db->SQLExecute(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
        "insert into enzymeData select i, printf('%050d', i) from n");
    ASSERT_FALSE(db->Error()) << db->ErrorMessage();
  }
  std::filesystem::resize_file(file, 3 * 4096);

  auto db = std::make_shared<rb::REALSQLDatabase>();
  db->SetDatabaseFile(file);
  EXPECT_FALSE(db->Connect());
  CAccessDatabase table;
  table.Open(db, "enzymeData", "id", "integer");
  EXPECT_EQ(table.FindRecord(RecordKey()), -1);
  EXPECT_NE(std::dynamic_pointer_cast<const CDatabaseException>(table.LastError()), nullptr);
}

TEST(OldFormatDatabase, IsServedAsTheOlderKindAndAnswersNoRecord) {
  TempFolder folder;
  auto db = std::make_shared<rb::REALDatabaseOldFormat>();
  db->SetDatabaseFile(folder.File("old.dat"));
  EXPECT_FALSE(db->Connect());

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
