// The catalogue written to and read from an enzyme database: a round trip,
// and the reader's answers on small damaged databases. Each damaged database
// is a saved catalogue changed by one SQL statement.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "core/enzyme_.h"
#include "core/enzymearray.h"
#include "foundation/tandrel.h"
#include "framework/realsqldatabase.h"
#include "support/scratchdatabase.h"

namespace {

class CatalogueDatabase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(BindTandrel(error)) << error;
  }

  std::shared_ptr<rb::Database> newDatabase(const std::string& name) {
    auto db = std::make_shared<rb::REALSQLDatabase>();
    db->SetDatabaseFile(std::filesystem::path(dir.path().toStdString()) / name);
    EXPECT_TRUE(testsupport::CreateScratchDatabase(*db)) << db->ErrorMessage();
    return db;
  }

  // EcoRI with a code and star activity, BsaI as a pair with Dcm contexts,
  // the dual cutter BaeI, BamHI as the key of a group with BstYX.
  static void fill(EnzymeArray& enzymes) {
    auto eco = std::make_shared<Enzyme>(1, -1, "EcoRI", "GAATTC", 1);
    eco->pair_offset = 5;
    eco->seq_text = "G^AATTC";
    eco->SetCC("R");
    eco->star = "in high glycerol";
    enzymes.AddData(eco);

    auto bsa = std::make_shared<Enzyme>(2, 3, "BsaI", "GGTCTC", 7);
    bsa->pair_offset = 11;
    bsa->seq_text = "GGTCTC(1/5)";
    EXPECT_TRUE(bsa->SetDcm(0, "CC(A/T)GGTCTC"));
    enzymes.AddData(bsa);
    auto bsaReverse = std::make_shared<Enzyme>(3, 2, "BsaI", "GAGACC", -5);
    bsaReverse->pair_offset = -1;
    bsaReverse->key_pos = 2;
    bsaReverse->key = 8;  // AGA, the site's own triplet at key_pos 2
    EXPECT_TRUE(bsaReverse->SetDcm(1, "GAGACC(A/T)GG"));
    enzymes.AddData(bsaReverse, true);

    auto bae = std::make_shared<Enzyme>(4, -1, "BaeI", "ACNNNNGTAYC", -10, 23);
    bae->pair_offset = -15;
    bae->pair_offset2 = 18;
    enzymes.AddData(bae);

    enzymes.AddData(std::make_shared<Enzyme>(5, -1, "BamHI", "GGATCC", 1));
    enzymes.AddData(std::make_shared<Enzyme>(6, -1, "BstYX", "GGATCC", 1));
    enzymes.SetIsoschizomers({"BamHI", "BstYX"});

    enzymes.SetComment(5, "BamHI and its isoschizomer");
    enzymes.SetComment(1, "EcoRI comment");
    enzymes.AddURL("REBASE", "https://rebase.neb.com");
    enzymes.AddURL("Second", "https://example.org/x");
    enzymes.SetIsEnglish(true);
  }

  // EcoRI alone; BamHI the key of a palindromic group with BstYX; Esp3I
  // (records 7 and 8) the key of a group of pairs with BsmBI (9 and 10),
  // stored as the catalogue's writer stores one: both records of the key
  // list the member's first record, whose other orientation is flagged a
  // member as well.
  static void fillGroups(EnzymeArray& enzymes) {
    enzymes.AddData(std::make_shared<Enzyme>(1, -1, "EcoRI", "GAATTC", 1));
    enzymes.AddData(std::make_shared<Enzyme>(5, -1, "BamHI", "GGATCC", 1));
    enzymes.AddData(std::make_shared<Enzyme>(6, -1, "BstYX", "GGATCC", 1));
    enzymes.AddData(std::make_shared<Enzyme>(7, 8, "Esp3I", "CGTCTC", 7));
    enzymes.AddData(std::make_shared<Enzyme>(8, 7, "Esp3I", "GAGACG", -5), true);
    enzymes.AddData(std::make_shared<Enzyme>(9, 10, "BsmBI", "CGTCTC", 7));
    enzymes.AddData(std::make_shared<Enzyme>(10, 9, "BsmBI", "GAGACG", -5), true);
    EXPECT_NE(enzymes.SetIsoschizomers({"BamHI", "BstYX"}), nullptr);
    EXPECT_NE(enzymes.SetIsoschizomers({"Esp3I", "BsmBI"}), nullptr);
  }

  // A saved copy of a small catalogue (fill's unless told), then one
  // change: SQL statements separated by ";".
  std::shared_ptr<rb::Database> savedWith(const std::string& statements, void (*fillWith)(EnzymeArray&) = fill) {
    EnzymeArray enzymes;
    fillWith(enzymes);
    auto db = newDatabase("fixture.dat");
    EXPECT_TRUE(enzymes.Save(db));
    size_t start = 0;
    while (start < statements.size()) {
      size_t end = statements.find(';', start);
      if (end == std::string::npos) end = statements.size();
      db->SQLExecute(statements.substr(start, end - start));
      EXPECT_FALSE(db->Error()) << db->ErrorMessage();
      start = end + 1;
    }
    return db;
  }

  QTemporaryDir dir;
};

void expectSameEntry(const Enzyme& loaded, const Enzyme& saved) {
  SCOPED_TRACE(saved.GetName());
  EXPECT_EQ(loaded.id, saved.id);
  EXPECT_EQ(loaded.name, saved.name);
  EXPECT_EQ(loaded.seq_nums, saved.seq_nums);
  EXPECT_EQ(loaded.seq_length, saved.seq_length);
  EXPECT_EQ(loaded.key, saved.key);
  EXPECT_EQ(loaded.key_pos, saved.key_pos);
  EXPECT_EQ(loaded.cut_pos, saved.cut_pos);
  EXPECT_EQ(loaded.cut_pos2, saved.cut_pos2);
  EXPECT_EQ(loaded.flags, saved.flags);
  EXPECT_EQ(loaded.unsymmetrical_pair_id, saved.unsymmetrical_pair_id);
  EXPECT_EQ(loaded.pair_offset, saved.pair_offset);
  EXPECT_EQ(loaded.pair_offset2, saved.pair_offset2);
  EXPECT_EQ(loaded.seq_text, saved.seq_text);
  EXPECT_EQ(loaded.dam, saved.dam);
  EXPECT_EQ(loaded.dcm, saved.dcm);
  EXPECT_EQ(loaded.cc, saved.cc);
  EXPECT_EQ(loaded.GetNameWithCC(), saved.GetNameWithCC());
  EXPECT_EQ(loaded.GetLengthWithCC(), saved.GetLengthWithCC());
  EXPECT_EQ(loaded.star, saved.star);
  EXPECT_EQ(loaded.m_met, saved.m_met);
  EXPECT_EQ(loaded.m_metOffset, saved.m_metOffset);
  ASSERT_EQ(loaded.GetIsoschiozmerCount(), saved.GetIsoschiozmerCount());
  for (int32_t m = 0; m < saved.GetIsoschiozmerCount(); ++m)
    EXPECT_EQ(loaded.GetIsoschizomer(m)->id, saved.GetIsoschizomer(m)->id);
}

TEST_F(CatalogueDatabase, SaveThenLoadGivesTheSameCatalogue) {
  EnzymeArray saved;
  fill(saved);
  auto db = newDatabase("roundtrip.dat");
  ASSERT_TRUE(saved.Save(db));

  EnzymeArray loaded;
  ASSERT_EQ(Enzyme_Load(db, loaded), saved.GetCount());
  EXPECT_EQ(loaded.GetEnzymeCount(), saved.GetEnzymeCount());
  EXPECT_TRUE(loaded.IsEnglish());
  for (int32_t i = 0; i < saved.GetCount(); ++i) {
    const EnzymePtr& e = saved.GetData(i);
    const EnzymePtr found = loaded.FindById(e->id);
    ASSERT_NE(found, nullptr);
    expectSameEntry(*found, *e);
  }
  // Members are the catalogue's own entries, not placeholders.
  const EnzymePtr bam = loaded.GetData(std::string_view("BamHI"));
  ASSERT_NE(bam, nullptr);
  ASSERT_EQ(bam->GetIsoschiozmerCount(), 1);
  EXPECT_EQ(bam->GetIsoschizomer(0), loaded.GetData(std::string_view("BstYX")));

  EXPECT_EQ(loaded.GetCommentCount(), 2);
  EXPECT_EQ(loaded.GetComment(5), "BamHI and its isoschizomer");
  EXPECT_EQ(loaded.GetComment(1), "EcoRI comment");
  ASSERT_EQ(loaded.GetURLCount(), 2);
  std::string title, url;
  loaded.GetURL(1, title, url);
  EXPECT_EQ(title, "Second");
  EXPECT_EQ(url, "https://example.org/x");
}

TEST_F(CatalogueDatabase, EmptyCommentAndLinkTablesAreStillWritten) {
  EnzymeArray saved;
  saved.AddData(std::make_shared<Enzyme>(1, -1, "EcoRI", "GAATTC", 1));
  auto db = newDatabase("plain.dat");
  ASSERT_TRUE(saved.Save(db));
  for (const char* table : {"isoschizomerData", "helpData"}) {
    auto rows = db->SQLSelect(std::string("SELECT COUNT(*) FROM ") + table);
    ASSERT_NE(rows, nullptr) << table;
    EXPECT_EQ(rows->IdxField(1)->IntegerValue(), 0);
  }
  // A non-key entry leaves the member column unset.
  auto rows = db->SQLSelect("SELECT isoschizomers IS NULL FROM enzymeData");
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->IdxField(1)->IntegerValue(), 1);
  EnzymeArray loaded;
  EXPECT_TRUE(loaded.Load(db));
  EXPECT_FALSE(loaded.IsEnglish());
}

TEST_F(CatalogueDatabase, LoadFailuresLeaveAnEmptyCatalogue) {
  struct Case {
    const char* name;
    const char* statement;
  };
  const Case cases[] = {
      {"no info record of this version", "UPDATE infoData SET version = 'EnzymeData_v1.0'"},
      {"no info table", "DROP TABLE infoData"},
      {"no enzyme table", "DROP TABLE enzymeData"},
      {"no enzyme record", "DELETE FROM enzymeData"},
      {"a member id that no entry has", "UPDATE enzymeData SET isoschizomers = '6\t99' WHERE id = 5"},
      // Found by fuzz_catalogue: a key listing itself, or two keys listing
      // each other, made the entries hold each other (leaked, and unpacked
      // as members of their own group).
      {"a key isoschizomer listing itself", "UPDATE enzymeData SET isoschizomers = '6\t5' WHERE id = 5"},
      {"two keys listing each other",
       "UPDATE enzymeData SET flags = flags | 4, isoschizomers = '5' WHERE id = 1;"
       "UPDATE enzymeData SET isoschizomers = '6\t1' WHERE id = 5"},
      {"key triplet beyond the site", "UPDATE enzymeData SET key_pos = 5 WHERE id = 1"},
      {"key place before the site", "UPDATE enzymeData SET key_pos = 0 WHERE id = 1"},
      {"no site", "UPDATE enzymeData SET seq_nums = x'' WHERE id = 4"},
      {"a key isoschizomer's member list unreadable",
       "CREATE TABLE fewer AS SELECT id, name, seq_nums, key, key_pos, cut_pos, cut_pos2, flags, pair_Id, "
       "pair_offset, pair_offset2, seq_text, dam, dcm, cc, star_activity, met1, met2, met3, met4, met5, met6, met7, "
       "met8, met_offset1, met_offset2, met_offset3, met_offset4, met_offset5, met_offset6, met_offset7, "
       "met_offset8 FROM enzymeData;DROP TABLE enzymeData;ALTER TABLE fewer RENAME TO enzymeData"},
      {"columns missing",
       "CREATE TABLE fewer AS SELECT id, name, seq_nums, key, key_pos FROM enzymeData;DROP TABLE enzymeData;"
       "ALTER TABLE fewer RENAME TO enzymeData"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto db = savedWith(c.statement);
    EnzymeArray loaded;
    loaded.AddData(std::make_shared<Enzyme>(99, -1, "Old", "GAATTC", 1));
    EXPECT_FALSE(loaded.Load(db));
    EXPECT_EQ(loaded.GetCount(), 0);
    EXPECT_NE(loaded.GetFailure(), "");
    EXPECT_EQ(Enzyme_Load(db, loaded), 0);
  }
  EnzymeArray loaded;
  EXPECT_FALSE(loaded.Load(nullptr));
  EXPECT_EQ(loaded.GetFailure(), "no database");
}

// The reason of a failed load or save names what failed; a load or save
// that succeeds clears it.
TEST_F(CatalogueDatabase, FailuresCarryTheirReason) {
  struct Case {
    const char* statement;
    const char* reason;
  };
  const Case cases[] = {
      {"UPDATE infoData SET version = 'EnzymeData_v1.0'", "no information record EnzymeData_v2.0"},
      {"UPDATE infoData SET version = NULL", "no information record EnzymeData_v2.0: version holds no value"},
      {"UPDATE infoData SET version = 'EnzymeData_v1.0';INSERT INTO infoData VALUES (NULL, 'EN')",
       "no information record EnzymeData_v2.0: version holds no value"},
      // A refused record is named by its id, not its row: 410 stands last.
      {"UPDATE enzymeData SET id = 410, key_pos = 5 WHERE id = 1",
       "enzyme record 410 (EcoRI) was refused: key_pos 5 puts the key triplet outside the site of 6 bases"},
      {"UPDATE enzymeData SET isoschizomers = '6\t99' WHERE id = 5",
       "enzyme record 5 (BamHI) was refused: isoschizomers holds 99, which no record has"},
      {"UPDATE enzymeData SET pair_Id = 99 WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: pair_Id 99 names no record"},
      // Each split one enzyme over two rows of the results.
      {"UPDATE enzymeData SET pair_Id = -2 WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: pair_Id -2 names no other orientation of the unsymmetrical site"},
      {"UPDATE enzymeData SET pair_Id = -1 WHERE id = 3",
       "enzyme record 2 (BsaI) was refused: pair_Id 3 names a record that is not its other orientation"},
      {"UPDATE enzymeData SET pair_Id = 4 WHERE id = 3",
       "enzyme record 2 (BsaI) was refused: pair_Id 3 names a record that is not its other orientation"},
      {"UPDATE enzymeData SET flags = flags | 1 WHERE id = 3",
       "enzyme record 2 (BsaI) was refused: pair_Id 3 names a record that is not its other orientation"},
      // One way: 2 -> 3 -> 4 -> 3, every record unsymmetrical and naming a record.
      {"UPDATE enzymeData SET pair_Id = 4 WHERE id = 3;"
       "UPDATE enzymeData SET flags = flags & ~1, pair_Id = 3 WHERE id = 4",
       "enzyme record 2 (BsaI) was refused: pair_Id 3 names a record that is not its other orientation"},
      {"DELETE FROM enzymeData", "no enzyme record"},
      // A table that is there but cannot be read fails the catalogue: its
      // comments or links were shown as none.
      {"DROP TABLE isoschizomerData;CREATE TABLE isoschizomerData (id integer);"
       "INSERT INTO isoschizomerData VALUES (1)",
       "the comment table isoschizomerData cannot be read: The record has no column comment"},
      {"DROP TABLE isoschizomerData;CREATE TABLE isoschizomerData (comment text);"
       "INSERT INTO isoschizomerData VALUES ('x')",
       "the comment table isoschizomerData cannot be read: The record has no column id"},
      {"DROP TABLE helpData;CREATE TABLE helpData (id integer, url text);INSERT INTO helpData VALUES (0, 'https://x')",
       "the help table helpData cannot be read: The record has no column title"},
      {"DROP TABLE helpData;CREATE TABLE helpData (id integer, title text);INSERT INTO helpData VALUES (0, 'x')",
       "the help table helpData cannot be read: The record has no column url"},
      {"CREATE TABLE i AS SELECT version FROM infoData;DROP TABLE infoData;ALTER TABLE i RENAME TO infoData",
       "the information table infoData cannot be read: The record has no column lang"},
  };
  for (const Case& c : cases) {
    EnzymeArray loaded;
    EXPECT_FALSE(loaded.Load(savedWith(c.statement)));
    EXPECT_EQ(loaded.GetFailure(), c.reason) << c.statement;
    ASSERT_TRUE(loaded.Load(savedWith("")));
    EXPECT_EQ(loaded.GetFailure(), "") << c.statement;
  }
  EnzymeArray enzymes;
  fill(enzymes);
  auto db = newDatabase("closed.dat");
  db->Close();
  EXPECT_FALSE(enzymes.Save(db));
  EXPECT_EQ(enzymes.GetFailure().rfind("information table: ", 0), 0u) << enzymes.GetFailure();
  EXPECT_TRUE(enzymes.Save(newDatabase("open.dat")));
  EXPECT_EQ(enzymes.GetFailure(), "");
}

// Values that size, index or offset something later (the search's padding
// and site tests, the windows' cut arithmetic) are checked as the key place
// is: a record holding one out of range is refused, and with it the file.
// The reason names the record by its id and name, and the value refused.
TEST_F(CatalogueDatabase, HostileValuesRefuseTheRecord) {
  struct Case {
    const char* name;
    const char* statement;
    const char* reason;
  };
  const Case cases[] = {
      {"methylation offset at the top of 32 bits", "UPDATE enzymeData SET met_offset1 = 2147483647 WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: met1 of 9 bases at met_offset1 2147483647 does not hold the site"},
      {"methylation offset at the bottom of 32 bits", "UPDATE enzymeData SET met_offset1 = -2147483648 WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: met1 of 9 bases at met_offset1 -2147483648 does not hold the site"},
      {"methylation offset far before the site", "UPDATE enzymeData SET met_offset1 = -1000000000 WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: met1 of 9 bases at met_offset1 -1000000000 does not hold the site"},
      {"context that ends inside the site", "UPDATE enzymeData SET met_offset1 = 4 WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: met1 of 9 bases at met_offset1 4 does not hold the site"},
      {"context shorter than the site", "UPDATE enzymeData SET met1 = x'0404', met_offset1 = 0 WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: met1 of 2 bases at met_offset1 0 does not hold the site"},
      {"context of codes that are no base", "UPDATE enzymeData SET met1 = zeroblob(9) WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: met1 holds code 0 at base 1, which is no base"},
      {"context reaching far beside the site",
       "UPDATE enzymeData SET met1 = CAST(printf('%.*c', 5000, char(15)) AS BLOB), met_offset1 = 2000 WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: met1 of 5000 bases at met_offset1 2000 reaches more than 1000 bases beside "
       "the site"},
      {"context reaching far before the site",
       "UPDATE enzymeData SET met1 = CAST(printf('%.*c', 1007, char(15)) AS BLOB), met_offset1 = 1001 WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: met1 of 1007 bases at met_offset1 1001 reaches more than 1000 bases beside "
       "the site"},
      {"no site", "UPDATE enzymeData SET seq_nums = x'' WHERE id = 4",
       "enzyme record 4 (BaeI) was refused: seq_nums is empty"},
      {"site code that is no base", "UPDATE enzymeData SET seq_nums = x'040101080810' WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: seq_nums holds code 16 at base 6, which is no base"},
      {"site code zero", "UPDATE enzymeData SET seq_nums = x'040101080800' WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: seq_nums holds code 0 at base 6, which is no base"},
      {"site longer than any enzyme's",
       "UPDATE enzymeData SET seq_nums = CAST(printf('%.*c', 100000, char(1)) AS BLOB) WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: seq_nums holds 100000 bases, more than 1000"},
      {"cut far before the site", "UPDATE enzymeData SET cut_pos = -2000000000 WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: cut_pos -2000000000 lies more than 1000 bases beside the site"},
      {"cut at the top of 32 bits", "UPDATE enzymeData SET cut_pos = 2147483647 WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: cut_pos 2147483647 lies more than 1000 bases beside the site"},
      {"second cut far after the site", "UPDATE enzymeData SET cut_pos2 = 2147483647 WHERE id = 4",
       "enzyme record 4 (BaeI) was refused: cut_pos2 2147483647 lies more than 1000 bases beside the site"},
      {"second cut far before the site", "UPDATE enzymeData SET cut_pos2 = -2147483648 WHERE id = 4",
       "enzyme record 4 (BaeI) was refused: cut_pos2 -2147483648 lies more than 1000 bases beside the site"},
      {"bottom-strand cut far off", "UPDATE enzymeData SET pair_offset = -2147483648 WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: pair_offset -2147483648 lies more than 1000 bases beside the site"},
      {"second bottom-strand cut far off", "UPDATE enzymeData SET pair_offset2 = 100000 WHERE id = 4",
       "enzyme record 4 (BaeI) was refused: pair_offset2 100000 lies more than 1000 bases beside the site"},
      {"key place before the site", "UPDATE enzymeData SET key_pos = 0 WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: key_pos 0 puts the key triplet outside the site of 6 bases"},
      {"key triplet beyond the site", "UPDATE enzymeData SET key_pos = 5 WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: key_pos 5 puts the key triplet outside the site of 6 bases"},
      // The search finds an entry by its key: a key other than the code of
      // the site's triplet at key_pos made the enzyme silently never cut.
      {"key of -1", "UPDATE enzymeData SET key = -1 WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: key -1 is not the code of the site's triplet at key_pos 1"},
      {"key coding another triplet", "UPDATE enzymeData SET key = (key + 1) % 64 WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: key 3 is not the code of the site's triplet at key_pos 1"},
      {"key place moved without its key", "UPDATE enzymeData SET key_pos = 2 WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: key 2 is not the code of the site's triplet at key_pos 2"},
      {"ambiguous key of another first base", "UPDATE enzymeData SET key = 128 | 8 WHERE id = 4",
       "enzyme record 4 (BaeI) was refused: key 136 is not the code of the site's triplet at key_pos 1"},
      {"flags of -1", "UPDATE enzymeData SET flags = -1 WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: flags -1 hold bits no record uses"},
      {"a flag bit no record uses", "UPDATE enzymeData SET flags = flags | 16 WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: flags 17 hold bits no record uses"},
      // Either made the two orientations of one enzyme separate enzymes.
      {"pair naming the record itself", "UPDATE enzymeData SET pair_Id = 2 WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: pair_Id 2 names the record itself"},
      {"pair naming no record", "UPDATE enzymeData SET pair_Id = 99 WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: pair_Id 99 names no record"},
      // A value of another kind in an integer column was read as a number
      // made up from it ('abc' as 0, 3.7 as 3): it is refused as stored.
      {"cut a text", "UPDATE enzymeData SET cut_pos = 'abc' WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: cut_pos holds the text 'abc', which is no integer"},
      {"cut a text that starts with a number", "UPDATE enzymeData SET cut_pos = '3 bases' WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: cut_pos holds the text '3 bases', which is no integer"},
      {"cut a real", "UPDATE enzymeData SET cut_pos = 3.7 WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: cut_pos holds the real number 3.7, which is no integer"},
      {"cut a blob", "UPDATE enzymeData SET cut_pos = x'01' WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: cut_pos holds a blob of 1 bytes, which is no integer"},
      {"key place a text", "UPDATE enzymeData SET key_pos = 'x' WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: key_pos holds the text 'x', which is no integer"},
      {"flags a text", "UPDATE enzymeData SET flags = 'none' WHERE id = 4",
       "enzyme record 4 (BaeI) was refused: flags holds the text 'none', which is no integer"},
      {"methylation offset a real", "UPDATE enzymeData SET met_offset1 = 0.5 WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: met_offset1 holds the real number 0.5, which is no integer"},
      // An integer beyond 32 bits was named by its saturated value.
      {"cut at the top of 64 bits", "UPDATE enzymeData SET cut_pos = 9223372036854775807 WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: cut_pos 9223372036854775807 lies outside the 32-bit range"},
      {"cut just past 32 bits", "UPDATE enzymeData SET cut_pos = 4294967299 WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: cut_pos 4294967299 lies outside the 32-bit range"},
      {"pair past 32 bits", "UPDATE enzymeData SET pair_Id = -4294967296 WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: pair_Id -4294967296 lies outside the 32-bit range"},
      // The members after an item that is no id were lost from the group.
      {"member list with an item that is no id", "UPDATE enzymeData SET isoschizomers = '6\t1\tx\t4' WHERE id = 5",
       "enzyme record 5 (BamHI) was refused: isoschizomers holds 'x', which is no id"},
      // A second enzyme of one name was listed twice ("EcoRI 375" and
      // "EcoRI 4359"); the two orientations of a pair share theirs.
      {"a second record of a name", "UPDATE enzymeData SET name = 'EcoRI' WHERE id = 5",
       "enzyme record 5 (EcoRI) was refused: record 1 has the same name"},
      {"a third record of a pair's name", "UPDATE enzymeData SET name = 'BsaI' WHERE id = 4",
       "enzyme record 4 (BsaI) was refused: record 2 has the same name"},
      {"a member of a group named as its key", "UPDATE enzymeData SET name = 'BamHI' WHERE id = 6",
       "enzyme record 6 (BamHI) was refused: record 5 has the same name"},
      {"a palindromic record naming its namesake as pair",
       "UPDATE enzymeData SET pair_Id = 5 WHERE id = 1;UPDATE enzymeData SET name = 'EcoRI' WHERE id = 5",
       "enzyme record 5 (EcoRI) was refused: record 1 has the same name"},
      // A read that fails names the column; the record is named by what
      // was read of it.
      {"a column after the name missing",
       "CREATE TABLE fewer AS SELECT id, name, seq_nums, key, key_pos FROM enzymeData;DROP TABLE enzymeData;"
       "ALTER TABLE fewer RENAME TO enzymeData",
       "enzyme record 1 (EcoRI) was refused: The record has no column cut_pos"},
      {"the name missing",
       "CREATE TABLE fewer AS SELECT id, seq_nums FROM enzymeData;DROP TABLE enzymeData;"
       "ALTER TABLE fewer RENAME TO enzymeData",
       "enzyme record 1 was refused: The record has no column name"},
      {"the id missing",
       "CREATE TABLE fewer AS SELECT name, seq_nums FROM enzymeData;DROP TABLE enzymeData;"
       "ALTER TABLE fewer RENAME TO enzymeData",
       "an enzyme record was refused: The record has no column id"},
      // A value that is not there was read as 0: EcoRI cut before its site,
      // BaeI's second cuts moved, a key of code 0.
      {"cut holding no value", "UPDATE enzymeData SET cut_pos = NULL WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: cut_pos holds no value"},
      {"second cut holding no value", "UPDATE enzymeData SET cut_pos2 = NULL WHERE id = 4",
       "enzyme record 4 (BaeI) was refused: cut_pos2 holds no value"},
      {"key holding no value", "UPDATE enzymeData SET key = NULL WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: key holds no value"},
      {"key place holding no value", "UPDATE enzymeData SET key_pos = NULL WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: key_pos holds no value"},
      {"flags holding no value", "UPDATE enzymeData SET flags = NULL WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: flags holds no value"},
      {"pair holding no value", "UPDATE enzymeData SET pair_Id = NULL WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: pair_Id holds no value"},
      {"bottom-strand cut holding no value", "UPDATE enzymeData SET pair_offset = NULL WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: pair_offset holds no value"},
      {"second bottom-strand cut holding no value", "UPDATE enzymeData SET pair_offset2 = NULL WHERE id = 4",
       "enzyme record 4 (BaeI) was refused: pair_offset2 holds no value"},
      {"methylation offset holding no value", "UPDATE enzymeData SET met_offset1 = NULL WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: met_offset1 holds no value"},
      // Every record stores a blob in each context it reads, an empty one
      // after the last: a NULL was read as no context (the Dcm marks went)
      // or as the end of the list, and a NULL site as an empty one.
      {"methylation context holding no value", "UPDATE enzymeData SET met1 = NULL WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: met1 holds no value"},
      {"context after the last holding no value", "UPDATE enzymeData SET met2 = NULL WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: met2 holds no value"},
      {"context of a record without any holding no value", "UPDATE enzymeData SET met1 = NULL WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: met1 holds no value"},
      {"site holding no value", "UPDATE enzymeData SET seq_nums = NULL WHERE id = 4",
       "enzyme record 4 (BaeI) was refused: seq_nums holds no value"},
      // A record without a name was listed as a nameless row.
      {"a name holding no value", "UPDATE enzymeData SET name = NULL WHERE id = 1",
       "enzyme record 1 was refused: name holds no value"},
      {"an empty name", "UPDATE enzymeData SET name = '', key_pos = 5 WHERE id = 1",
       "enzyme record 1 was refused: name holds the text '', which is no name"},
      {"a name of blanks", "UPDATE enzymeData SET name = ' ' || char(9) || ' ' WHERE id = 1",
       "enzyme record 1 was refused: name holds the text ' \\x09 ', which is no name"},
      // A name that shows as nothing was listed as a blank row, and one with
      // a blank at an end as a row that looks like another's.
      {"a name of a vertical tab", "UPDATE enzymeData SET name = char(11) WHERE id = 1",
       "enzyme record 1 was refused: name holds the text '\\x0b', which is no name"},
      {"a name of a no-break space", "UPDATE enzymeData SET name = char(160) WHERE id = 1",
       "enzyme record 1 was refused: name holds the text '\u00a0', which is no name"},
      {"a name of a zero-width space", "UPDATE enzymeData SET name = char(8203) WHERE id = 1",
       "enzyme record 1 was refused: name holds the text '\\u200b', which is no name"},
      {"a name ending in a blank", "UPDATE enzymeData SET name = 'BamHI ' WHERE id = 5",
       "enzyme record 5 was refused: name holds the text 'BamHI ', which is no name"},
      {"a name opening with a blank", "UPDATE enzymeData SET name = ' BamHI' WHERE id = 5",
       "enzyme record 5 was refused: name holds the text ' BamHI', which is no name"},
      {"a name ending in a no-break space", "UPDATE enzymeData SET name = 'BamHI' || char(160) WHERE id = 5",
       "enzyme record 5 was refused: name holds the text 'BamHI\u00a0', which is no name"},
      {"a name opening with a right-to-left override",
       "UPDATE enzymeData SET name = char(8238) || 'BamHI' WHERE id = 5",
       "enzyme record 5 was refused: name holds the text '\\u202eBamHI', which is no name"},
      // A name holding, anywhere, what acts instead of showing read as
      // another's (BamHI renamed 'Eco' U+202E 'IR' listed as a second EcoRI
      // row), broke its row or showed as a replacement mark: it is told as
      // values are, escaped (a line feed split the log line, an escape
      // sequence coloured the terminal, a right-to-left override reversed
      // the rest of the message, bytes of no UTF-8 reached the log raw).
      {"a name holding a right-to-left override",
       "UPDATE enzymeData SET name = 'Eco' || char(8238) || 'IR' WHERE id = 5",
       "enzyme record 5 was refused: name holds the text 'Eco\\u202eIR', which is no name"},
      {"a name holding a zero-width space", "UPDATE enzymeData SET name = 'Eco' || char(8203) || 'RI' WHERE id = 5",
       "enzyme record 5 was refused: name holds the text 'Eco\\u200bRI', which is no name"},
      {"a name holding a left-to-right mark", "UPDATE enzymeData SET name = 'Eco' || char(8206) || 'RI' WHERE id = 5",
       "enzyme record 5 was refused: name holds the text 'Eco\\u200eRI', which is no name"},
      {"a name holding a byte-order mark", "UPDATE enzymeData SET name = 'Eco' || char(65279) || 'RI' WHERE id = 5",
       "enzyme record 5 was refused: name holds the text 'Eco\\ufeffRI', which is no name"},
      {"a name holding directional isolates",
       "UPDATE enzymeData SET name = 'Eco' || char(8294) || 'RI' || char(8297) || 'x' WHERE id = 5",
       "enzyme record 5 was refused: name holds the text 'Eco\\u2066RI\\u2069x', which is no name"},
      {"a name holding a paragraph separator", "UPDATE enzymeData SET name = 'Eco' || char(8233) || 'RI' WHERE id = 5",
       "enzyme record 5 was refused: name holds the text 'Eco\\u2029RI', which is no name"},
      {"a name holding control characters",
       "UPDATE enzymeData SET name = 'Eco' || char(10) || char(27) || '[31mRI' || char(127) || 'x' WHERE id = 1",
       "enzyme record 1 was refused: name holds the text 'Eco\\x0a\\x1b[31mRI\\x7fx', which is no name"},
      {"a name holding the 8-bit CSI and bytes of no UTF-8",
       "UPDATE enzymeData SET name = 'Eco' || char(155) || CAST(x'9bfffe' AS TEXT) || 'RI' WHERE id = 1",
       "enzyme record 1 was refused: name holds the text 'Eco\\u009b\\x9b\\xff\\xfeRI', which is no name"},
      {"a name holding a byte of no UTF-8", "UPDATE enzymeData SET name = CAST(x'45636fff5249' AS TEXT) WHERE id = 1",
       "enzyme record 1 was refused: name holds the text 'Eco\\xffRI', which is no name"},
      {"a name of 50,000 characters holding a line feed",
       "UPDATE enzymeData SET name = 'Eco' || printf('%.*c', 49994, 'x') || char(10) || 'RI' WHERE id = 1",
       "enzyme record 1 was refused: name holds the text 'Ecoxxxxxxxxxxxxxxxxx\u2026xxxxxxxxxxxxxxxx\\x0aRI', which is "
       "no name"},
      // Each orientation of a pair is a record of its own, read as any other:
      // the second's name is checked as the first's.
      {"the first record of a pair renamed with a right-to-left override",
       "UPDATE enzymeData SET name = 'Eco' || char(8238) || 'IR' WHERE id = 2",
       "enzyme record 2 was refused: name holds the text 'Eco\\u202eIR', which is no name"},
      {"the second record of a pair renamed with a right-to-left override",
       "UPDATE enzymeData SET name = 'Eco' || char(8238) || 'IR' WHERE id = 3",
       "enzyme record 3 was refused: name holds the text 'Eco\\u202eIR', which is no name"},
      // A name that shows as itself is shown escaped all the same, shortened
      // before, so no escape is cut in half: a stored "\x0a" passed for an
      // escaped line feed.
      {"a name holding a backslash", "UPDATE enzymeData SET name = 'Eco\\x0aRI', key_pos = 5 WHERE id = 1",
       "enzyme record 1 (Eco\\\\x0aRI) was refused: key_pos 5 puts the key triplet outside the site of 6 bases"},
      {"a name of 50,000 characters",
       "UPDATE enzymeData SET name = 'Eco' || printf('%.*c', 49994, 'x') || '\\RI', key_pos = 5 WHERE id = 1",
       "enzyme record 1 (Ecoxxxxxxxxxxxxxxxxx\u2026xxxxxxxxxxxxxxxx\\\\RI) was refused: key_pos 5 puts the key "
       "triplet outside the site of 6 bases"},
      // A member that no record has was told without the record, its name
      // or the member.
      {"a member id that is negative", "UPDATE enzymeData SET isoschizomers = '-3' WHERE id = 5",
       "enzyme record 5 (BamHI) was refused: isoschizomers holds -3, which no record has"},
      {"a group listing its own key", "UPDATE enzymeData SET isoschizomers = '6\t5' WHERE id = 5",
       "enzyme record 5 (BamHI) was refused: isoschizomers holds 5, the record itself"},
      {"two keys listing each other",
       "UPDATE enzymeData SET flags = flags | 4, isoschizomers = '5' WHERE id = 1;"
       "UPDATE enzymeData SET isoschizomers = '6\t1' WHERE id = 5",
       "enzyme record 1 (EcoRI) was refused: isoschizomers holds 5, which keeps a group of its own"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto db = savedWith(c.statement);
    EnzymeArray loaded;
    EXPECT_FALSE(loaded.Load(db));
    EXPECT_EQ(loaded.GetCount(), 0);
    EXPECT_EQ(loaded.GetFailure(), c.reason);
  }
  // Real enzymes lie far inside the limits: cuts a thousand bases beside
  // the site and a context with that much around it still load, and so
  // does a palindromic record's pair of -2.
  auto db = savedWith(
      "UPDATE enzymeData SET cut_pos = -1000, pair_offset = 1006 WHERE id = 1;"
      "UPDATE enzymeData SET met1 = CAST(printf('%.*c', 2006, char(15)) AS BLOB), met_offset1 = 1000 WHERE id = 2;"
      "UPDATE enzymeData SET pair_Id = -2 WHERE id = 1");
  EnzymeArray loaded;
  ASSERT_TRUE(loaded.Load(db)) << loaded.GetFailure();
  const EnzymePtr eco = loaded.FindById(1);
  const EnzymePtr bsa = loaded.FindById(2);
  ASSERT_NE(eco, nullptr);
  ASSERT_NE(bsa, nullptr);
  EXPECT_EQ(eco->cut_pos, -1000);
  EXPECT_EQ(eco->unsymmetrical_pair_id, -2) << "any negative pair marks a palindromic record";
  EXPECT_EQ(bsa->m_metOffset.at(0), 1000);
}

// The groups are checked whole, enzyme by enzyme (the two records of a pair
// are one enzyme): every id in a list is a record flagged as a member, every
// member is reached from one group only and once, and a key lists at least
// one member. Each case broke the rows shown with the results: members
// vanished, or an enzyme was listed twice or with another's cuts.
TEST_F(CatalogueDatabase, IsoschizomerGroupsAreCheckedWhole) {
  struct Case {
    const char* name;
    const char* statement;
    const char* reason;  // "" when the catalogue loads
  };
  const Case cases[] = {
      {"as written", "", ""},
      {"a member listed by its other orientation", "UPDATE enzymeData SET isoschizomers = '10' WHERE id = 7", ""},
      {"each key record listing another orientation of the member",
       "UPDATE enzymeData SET isoschizomers = '10' WHERE id = 7;UPDATE enzymeData SET isoschizomers = '9' WHERE id = 8",
       ""},
      // BstYX vanished: flagged a member, it is not searched itself.
      {"a key's list holding no value", "UPDATE enzymeData SET isoschizomers = NULL WHERE id = 5",
       "enzyme record 5 (BamHI) was refused: isoschizomers holds no value"},
      {"a key's list empty", "UPDATE enzymeData SET isoschizomers = '' WHERE id = 5",
       "enzyme record 5 (BamHI) was refused: isoschizomers holds the text '', which names no member"},
      {"the second record of a key pair listing no member", "UPDATE enzymeData SET isoschizomers = NULL WHERE id = 8",
       "enzyme record 8 (Esp3I) was refused: isoschizomers holds no value"},
      // A second EcoRI row with BamHI's cuts.
      {"a list naming a record that is no member", "UPDATE enzymeData SET isoschizomers = '6	1' WHERE id = 5",
       "enzyme record 5 (BamHI) was refused: isoschizomers holds 1 (EcoRI), whose flags 1 mark no member of a "
       "group"},
      {"a listed member's flag cleared", "UPDATE enzymeData SET flags = 1 WHERE id = 6",
       "enzyme record 5 (BamHI) was refused: isoschizomers holds 6 (BstYX), whose flags 1 mark no member of a "
       "group"},
      {"a key listing its own other orientation", "UPDATE enzymeData SET isoschizomers = '9	8' WHERE id = 7",
       "enzyme record 7 (Esp3I) was refused: isoschizomers holds 8, which keeps a group of its own"},
      // A second BstYX row with Esp3I's cuts.
      {"a member in two groups", "UPDATE enzymeData SET isoschizomers = '9	6' WHERE id = 7",
       "enzyme record 7 (Esp3I) was refused: isoschizomers holds 6 (BstYX), which the group of record 5 (BamHI) "
       "holds as well"},
      {"a member listed twice", "UPDATE enzymeData SET isoschizomers = '6	6' WHERE id = 5",
       "enzyme record 5 (BamHI) was refused: isoschizomers holds 6 (BstYX) twice"},
      {"both orientations of a member listed", "UPDATE enzymeData SET isoschizomers = '9	10' WHERE id = 8",
       "enzyme record 8 (Esp3I) was refused: isoschizomers holds 10 (BsmBI) and its other orientation 9"},
      // EcoRI vanished.
      {"a record flagged a member that no group lists", "UPDATE enzymeData SET flags = 13 WHERE id = 1",
       "enzyme record 1 (EcoRI) was refused: flags 13 mark a member of a group, but no group holds it"},
      {"a pair of members that no group lists",
       "UPDATE enzymeData SET flags = 0, isoschizomers = NULL WHERE id IN (7, 8)",
       "enzyme record 9 (BsmBI) was refused: flags 12 mark a member of a group, but no group holds it"},
      // Esp3I's members were shown with the cuts of one orientation only.
      {"a key pair whose records list different members",
       "UPDATE enzymeData SET flags = 13 WHERE id = 1;UPDATE enzymeData SET isoschizomers = '9	1' WHERE id = 7",
       "enzyme record 8 (Esp3I) was refused: isoschizomers leaves out 1 (EcoRI), which its other orientation, record "
       "7, holds"},
      // The half outside the group was searched on its own: BsmBI twice.
      {"a member pair half in the group", "UPDATE enzymeData SET flags = 0 WHERE id = 10",
       "enzyme record 10 (BsmBI) was refused: flags 0 mark no isoschizomer while its other orientation, record 9, is "
       "a member of a group"},
      {"a key pair half a key", "UPDATE enzymeData SET flags = 0 WHERE id = 8",
       "enzyme record 8 (Esp3I) was refused: flags 0 mark no isoschizomer while its other orientation, record 7, is "
       "the key of a group"},
      {"a key pair whose second record is a member", "UPDATE enzymeData SET flags = 12 WHERE id = 8",
       "enzyme record 8 (Esp3I) was refused: flags 12 mark a member of a group while its other orientation, record "
       "7, is the key of a group"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnzymeArray loaded;
    EXPECT_EQ(loaded.Load(savedWith(c.statement, fillGroups)), *c.reason == '\0');
    EXPECT_EQ(loaded.GetFailure(), c.reason);
    if (*c.reason != '\0') continue;
    // Each member is shown once, from its key's results in either orientation.
    for (const int32_t key : {5, 7, 8}) {
      const EnzymePtr e = loaded.FindById(key);
      ASSERT_NE(e, nullptr) << key;
      ASSERT_EQ(e->GetIsoschiozmerCount(), 1) << key;
      EXPECT_EQ(e->GetIsoschizomer(0)->GetName(), key == 5 ? "BstYX" : "BsmBI");
    }
  }
}

TEST_F(CatalogueDatabase, NoEnzymeRecordStillReadsCommentsAndLinks) {
  auto db = savedWith("DELETE FROM enzymeData");
  EnzymeArray loaded;
  EXPECT_FALSE(loaded.Load(db));
  EXPECT_EQ(loaded.GetCommentCount(), 2);
  EXPECT_EQ(loaded.GetURLCount(), 2);
}

TEST_F(CatalogueDatabase, ReadsWhatTheColumnsHold) {
  struct Case {
    const char* name;
    const char* statement;
    void (*check)(const EnzymeArray&);
  };
  const Case cases[] = {
      {"language in lower case", "UPDATE infoData SET lang = 'en'",
       [](const EnzymeArray& e) { EXPECT_TRUE(e.IsEnglish()); }},
      {"language JP", "UPDATE infoData SET lang = 'JP'", [](const EnzymeArray& e) { EXPECT_FALSE(e.IsEnglish()); }},
      {"language empty", "UPDATE infoData SET lang = ''", [](const EnzymeArray& e) { EXPECT_FALSE(e.IsEnglish()); }},
      {"a non-key member keeps no members", "UPDATE enzymeData SET isoschizomers = '1\t4' WHERE id = 6",
       [](const EnzymeArray& e) {
         ASSERT_NE(e.FindById(6), nullptr);
         EXPECT_EQ(e.FindById(6)->GetIsoschiozmerCount(), 0);
       }},
      {"five Dam texts", "UPDATE enzymeData SET dam = 'a\tb\tc\td\te' WHERE id = 1",
       [](const EnzymeArray& e) {
         ASSERT_NE(e.FindById(1), nullptr);
         EXPECT_EQ(e.FindById(1)->dam, (std::array<std::string, 4>{"a", "b", "c", "d"}));
       }},
      {"two Dcm texts", "UPDATE enzymeData SET dcm = 'a\tb' WHERE id = 1",
       [](const EnzymeArray& e) {
         ASSERT_NE(e.FindById(1), nullptr);
         EXPECT_EQ(e.FindById(1)->dcm, (std::array<std::string, 4>{"a", "b", "", ""}));
       }},
      {"contexts stop at the first empty one",
       "UPDATE enzymeData SET met1 = x'04010108080201', met_offset1 = 0, met2 = x'0804010108080202', "
       "met_offset2 = 1, met3 = x'', met4 = x'040101080802', met_offset4 = 0 WHERE id = 1",
       [](const EnzymeArray& e) {
         const EnzymePtr eco = e.FindById(1);
         ASSERT_NE(eco, nullptr);
         EXPECT_EQ(eco->m_met,
                   (std::vector<std::string>{"\x04\x01\x01\x08\x08\x02\x01", "\x08\x04\x01\x01\x08\x08\x02\x02"}));
         EXPECT_EQ(eco->m_metOffset, (std::vector<int32_t>{0, 1}));
       }},
      // The shipped names hold no space, but one inside shows as itself.
      {"a name with a space inside", "UPDATE enzymeData SET name = 'Eco RI' WHERE id = 1",
       [](const EnzymeArray& e) {
         ASSERT_NE(e.FindById(1), nullptr);
         EXPECT_EQ(e.FindById(1)->GetName(), "Eco RI");
       }},
      {"a pair counts once", "",
       [](const EnzymeArray& e) {
         EXPECT_EQ(e.GetCount(), 6);
         EXPECT_EQ(e.GetEnzymeCount(), 5);
       }},
      // A catalogue may be written without comments or help links.
      {"no comment table", "DROP TABLE isoschizomerData",
       [](const EnzymeArray& e) {
         EXPECT_EQ(e.GetCommentCount(), 0);
         EXPECT_EQ(e.GetCount(), 6);
         EXPECT_EQ(e.GetURLCount(), 2);
       }},
      {"no help table", "DROP TABLE helpData",
       [](const EnzymeArray& e) {
         EXPECT_EQ(e.GetURLCount(), 0);
         EXPECT_EQ(e.GetCommentCount(), 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto db = savedWith(c.statement);
    EnzymeArray loaded;
    ASSERT_TRUE(loaded.Load(db)) << loaded.GetFailure();
    c.check(loaded);
  }
}

TEST_F(CatalogueDatabase, SaveStopsAtTheFirstFailingTable) {
  EnzymeArray enzymes;
  fill(enzymes);
  auto db = newDatabase("closed.dat");
  db->Close();
  EXPECT_FALSE(enzymes.Save(db));
  EXPECT_FALSE(enzymes.Save(nullptr));
}

}  // namespace
