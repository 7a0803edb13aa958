// The catalogue tables: their exact schema, every column written and read
// back, and the encodings held in the list columns.
#include <algorithm>
#include <array>
#include <functional>

#include "dbfixture.h"
#include "enzymedb/cenzyme_data.h"
#include "enzymedb/cenzyme_helpdata.h"
#include "enzymedb/cenzyme_infodata.h"
#include "enzymedb/cenzyme_isoshizomerdata.h"
#include "enzymedb/cenzyme_vendordata.h"
#include "enzymedb/cenzyme_vendorinfo.h"

namespace enzymedb_test {
namespace {

// Runs the catalogue table classes against a fresh database file for each test, once as an SQL
// database and once as the old-format double. A table object is created or opened on the database,
// NewRecord starts a record, the setters take that record's id, and Commit writes it. Getters take
// no id: they read the record that FindRecord or NextRecord selected, so a selection has to come
// before them. Tests of the list columns often store raw values past the list setters, which
// checks decoding apart from encoding. Read failures are looked up in LastError right after the
// read they belong to.
struct SchemaCase {
  const char* table;
  // Each entry builds a temporary table object, so no state is carried from the first Create call
  // to the second.
  std::function<bool(std::shared_ptr<rb::Database>)> create;
  // Written in the form DeclaredColumns produces for the SQL kind; the old-format expectation is
  // derived from it by AsOldFormat.
  const char* sql;
};

// Has to outlive SchemaCases, which hands out its c_str(). The order counts, because the whole
// text is compared at once.
const std::string kEnzymeColumns =
    "id integer pk, name text, seq_nums blob, key integer, key_pos integer, cut_pos integer, cut_pos2 integer, "
    "flags integer, pair_Id integer, pair_offset integer, pair_offset2 integer, seq_text text, dam text, "
    "dcm text, cc text, star_activity text, met1 blob, met2 blob, met3 blob, met4 blob, met5 blob, met6 blob, "
    "met7 blob, met8 blob, met_offset1 integer, met_offset2 integer, met_offset3 integer, met_offset4 integer, "
    "met_offset5 integer, met_offset6 integer, met_offset7 integer, met_offset8 integer, isoschizomers text";

std::vector<SchemaCase> SchemaCases() {
  return {
      {"infoData", [](auto db) { return CEnzyme_InfoData().Create(db); }, "version text pk, lang text"},
      {"enzymeData", [](auto db) { return CEnzyme_Data().Create(db); }, kEnzymeColumns.c_str()},
      {"isoschizomerData", [](auto db) { return CEnzyme_IsoshizomerData().Create(db); }, "id integer pk, comment text"},
      {"helpData", [](auto db) { return CEnzyme_HelpData().Create(db); }, "id integer pk, title text, url text"},
      {"vendorInfo", [](auto db) { return CEnzyme_VendorInfo().Create(db); },
       "id integer pk, short_name text, buffer_title text, buffer_types text"},
      {"vendorData", [](auto db) { return CEnzyme_VendorData().Create(db); },
       "id integer pk, vendorId integer, reactTemp text, sBuffer text, activity1 text, activity2 text, "
       "activity3 text, activity4 text, activity5 text, code1 text, units1 text, code2 text, units2 text, "
       "updated text"},
  };
}

// The older format: no primary-key clause, text and blob declared varchar.
std::string AsOldFormat(const std::string& columns) {
  std::string out;
  size_t start = 0;
  while (start < columns.size()) {
    // The last column has no separator after it, so npos here means "take the rest".
    size_t end = columns.find(", ", start);
    std::string column = columns.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The key mark has to go before the type is looked at: "version text pk" ends in " text" only
    // after the cut, and then becomes "version varchar". "id integer pk" ends up as "id integer".
    if (column.ends_with(" pk")) column.resize(column.size() - 3);
    for (const std::string type : {" text", " blob"})
      if (column.ends_with(type)) column.replace(column.size() - type.size(), type.size(), " varchar");
    out += (out.empty() ? "" : ", ") + column;
    // The 2 skips the comma and the blank; after the last column the start moves to the end of the
    // text, which stops the loop.
    start = end == std::string::npos ? columns.size() : end + 2;
  }
  return out;
}

class CatalogueTablesTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { db = NewDatabase(GetParam(), folder.File("enzyme.dat")); }

  // Declared before db so that the fixture's hold on the database is released before the folder is
  // removed: members are destroyed in reverse order.
  TempFolder folder;
  std::shared_ptr<rb::Database> db;
};

TEST_P(CatalogueTablesTest, EveryTableHasItsColumnsInOrder) {
  for (const auto& c : SchemaCases()) {
    ASSERT_TRUE(c.create(db)) << c.table;
    // Creating a table that is already there must succeed as well, and the columns are compared
    // after this second call, so it may not add or reorder any.
    ASSERT_TRUE(c.create(db)) << c.table << " again, over the existing table";
    EXPECT_EQ(DeclaredColumns(*db, c.table), GetParam() == Kind::Sql ? c.sql : AsOldFormat(c.sql)) << c.table;
  }
}

TEST_P(CatalogueTablesTest, EnzymeRecordRoundTrip) {
  CEnzyme_Data data;
  ASSERT_TRUE(data.Create(db));
  // One byte per position, stored as a blob; the length is passed explicitly, so the text does not
  // depend on a terminator.
  const std::string site("\x04\x01\x08\x02", 4);
  // The empty slots in the middle and at the end are deliberate: both must keep their place when
  // the four items are joined.
  const std::array<std::string, 4> dam = {"GATC", "", "TGATCA", ""};
  const std::array<std::string, 4> dcm = {"CCWGG", "", "", ""};
  const std::vector<std::string> met = {std::string("\x04\x01\x08\x02\x04", 5), std::string("\x0f\x04\x01", 3)};
  const std::vector<int32_t> metOffsets = {0, 1};
  const std::vector<int32_t> members = {12, 15};
  data.NewRecord(7);
  data.Name(7, "EcoRI");
  data.SeqNums(7, site);
  // 0x8f is 143, which would turn negative if the value passed through a signed byte.
  data.Key(7, 0x8f);
  data.KeyPos(7, 2);
  data.CutPos(7, -3);
  data.CutPos2(7, 14);
  data.Flags(7, 0x05);
  data.PairId(7, -1);
  data.PairOffset(7, 5);
  data.PairOffset2(7, -9);
  data.SeqText(7, "G^AATTC");
  data.SetDam(7, dam);
  data.SetDcm(7, dcm);
  data.CC(7, "x");
  data.StarActivity(7, "yes");
  // Two contexts fill met1 and met2 with their offsets beside them; the remaining six pairs stay
  // unused.
  data.SetMet(7, met, metOffsets);
  data.SetIsoschizomers(7, members);
  data.Commit(7);
  ASSERT_EQ(data.LastError(), nullptr);

  // A second object shares the connection but none of the writer's state, so the values below come
  // from the table.
  CEnzyme_Data reader;
  reader.Open(db);
  // A default RecordKey selects without restricting the id, so the result is the number of records
  // in the table.
  ASSERT_EQ(reader.FindRecord(RecordKey()), 1);
  EXPECT_EQ(reader.Id(), 7);
  EXPECT_EQ(reader.Name(), "EcoRI");
  EXPECT_EQ(reader.SeqNums(), site);
  EXPECT_EQ(reader.Key(), 0x8f);
  EXPECT_EQ(reader.KeyPos(), 2);
  EXPECT_EQ(reader.CutPos(), -3);
  EXPECT_EQ(reader.CutPos2(), 14);
  EXPECT_EQ(reader.Flags(), 0x05);
  EXPECT_EQ(reader.PairId(), -1);
  EXPECT_EQ(reader.PairOffset(), 5);
  EXPECT_EQ(reader.PairOffset2(), -9);
  EXPECT_EQ(reader.SeqText(), "G^AATTC");
  // Four items need three tabs. The trailing tab stands for the empty fourth slot, and the doubled
  // one for the empty second.
  EXPECT_EQ(reader.GetValue("dam"), "GATC\t\tTGATCA\t");
  std::array<std::string, 4> readDam, readDcm;
  reader.GetDam(readDam);
  reader.GetDcm(readDcm);
  EXPECT_EQ(readDam, dam);
  EXPECT_EQ(readDcm, dcm);
  EXPECT_EQ(reader.CC(), "x");
  EXPECT_EQ(reader.StarActivity(), "yes");
  std::vector<int32_t> offsets;
  // Returns the contexts and fills the offsets through its argument, so the offsets can be
  // compared only after this call.
  EXPECT_EQ(reader.GetMet(offsets), met);
  EXPECT_EQ(offsets, metOffsets);
  EXPECT_EQ(reader.GetIsoschizomers(), members);
  EXPECT_EQ(reader.LastError(), nullptr);
}

// Writes one enzymeData record whose text column `column` holds `stored`
// (nullptr leaves it NULL) and selects it.
void SelectWithText(const std::shared_ptr<rb::Database>& db, CEnzyme_Data& data, const char* column,
                    const char* stored) {
  // A failed ASSERT leaves this helper but not the test that called it; the caller goes on with
  // whatever is selected.
  ASSERT_TRUE(data.Create(db));
  data.NewRecord(1);
  if (stored != nullptr) data.SetValue(1, column, stored);
  data.Commit(1);
  // The cases of a test share one database and reuse id 1, so the count of 1 also shows that an
  // earlier case's record did not stay beside this one.
  ASSERT_EQ(data.FindRecord(1), 1);
}

struct DamCase {
  const char* name;
  const char* stored;
  // The size of the vector handed to the getter, which fills the slots it is given and does not
  // grow them.
  size_t slotCount;
  std::vector<std::string> expected;
};

TEST_P(CatalogueTablesTest, DamAndDcmFillTheirSlots) {
  const DamCase cases[] = {
      {"two items in four slots", "GATC\tTGATCA", 4, {"GATC", "TGATCA", "", ""}},
      {"four items in two slots", "A\tB\tC\tD", 2, {"A", "B"}},
      {"five items in four slots", "A\tB\tC\tD\tE", 4, {"A", "B", "C", "D"}},
      {"empty text", "", 4, {"", "", "", ""}},
      {"NULL", nullptr, 4, {"", "", "", ""}},
      {"three tabs", "\t\t\t", 4, {"", "", "", ""}},
  };
  for (const auto& c : cases) {
    for (const char* column : {"dam", "dcm"}) {
      CEnzyme_Data data;
      SelectWithText(db, data, column, c.stored);
      // The filler shows that every slot is overwritten. With "GATC\tTGATCA" in four slots, the
      // last two must come back empty rather than "stale", and the same holds for all slots of a
      // NULL column.
      std::vector<std::string> filled(c.slotCount, "stale");
      if (std::string(column) == "dam")
        data.GetDam(filled);
      else
        data.GetDcm(filled);
      EXPECT_EQ(filled, c.expected) << c.name << " in " << column;
      // Surplus items, such as C and D for two slots, are dropped without counting as a failure.
      EXPECT_EQ(data.LastError(), nullptr);
    }
  }
}

struct IsoschizomerCase {
  const char* name;
  const char* stored;
  // The ids in front of the first bad item, which are returned even though the read fails.
  std::vector<int32_t> expected;
  const char* failure;  // "" when every item is an id
};

// The ids after an item that is no id would be lost (members are found
// through the list), so such an item is kept as the read's failure.
TEST_P(CatalogueTablesTest, IsoschizomerIdsStopAtTheFirstNonNumber) {
  // In "4\t9\tnone\t11" the ids 4 and 9 are kept, "none" becomes the failure and 11 is not
  // returned. Empty text is an empty list, while an empty item between two tabs is a failure.
  // 2147483648 is one more than a 32-bit signed id can hold.
  const IsoschizomerCase cases[] = {
      {"word in the middle", "4\t9\tnone\t11", {4, 9}, "isoschizomers holds 'none', which is no id"},
      {"letter in the middle", "12\t15\tx\t20", {12, 15}, "isoschizomers holds 'x', which is no id"},
      {"signs", "-3\t+5", {-3, 5}, ""},
      {"empty item", "1\t\t2", {1}, "isoschizomers holds '', which is no id"},
      {"number with a tail", "7a\t8", {}, "isoschizomers holds '7a', which is no id"},
      {"beyond 32 bits", "2147483648\t1", {}, "isoschizomers holds '2147483648', which is no id"},
      {"empty text", "", {}, ""},
      {"NULL", nullptr, {}, ""},
  };
  for (const auto& c : cases) {
    CEnzyme_Data data;
    SelectWithText(db, data, "isoschizomers", c.stored);
    EXPECT_EQ(data.GetIsoschizomers(), c.expected) << c.name;
    // The read on the line before has set or cleared the error, so the order of these two checks
    // matters. A null error is compared as empty text.
    EXPECT_EQ(data.LastError() ? data.LastError()->Message() : "", c.failure) << c.name;
  }
}

TEST_P(CatalogueTablesTest, IsoschizomerIdsAreStoredAsTabList) {
  struct Case {
    std::vector<int32_t> ids;
    const char* stored;
  };
  // Tabs stand only between ids: two ids give one tab, a single id none, and an empty list gives
  // empty text.
  for (const Case& c : {Case{{4, 9}, "4\t9"}, Case{{}, ""}, Case{{-1}, "-1"}}) {
    CEnzyme_Data data;
    ASSERT_TRUE(data.Create(db));
    data.NewRecord(1);
    data.SetIsoschizomers(1, c.ids);
    data.Commit(1);
    ASSERT_EQ(data.FindRecord(1), 1);
    EXPECT_EQ(data.GetValue("isoschizomers"), c.stored);
  }
}

struct MetCase {
  const char* name;
  int sites;
  // Differs from the number written only above eight, the number of met columns in a record.
  int expectedSites;
};

TEST_P(CatalogueTablesTest, MethylationContextsFillFromTheFirstColumn) {
  const MetCase cases[] = {{"none", 0, 0}, {"three", 3, 3}, {"eight", 8, 8}, {"ten keep eight", 10, 8}};
  for (const auto& c : cases) {
    std::vector<std::string> sites;
    std::vector<int32_t> offsets;
    for (int i = 0; i < c.sites; ++i) {
      // Site i has i + 1 bytes of value 1 + i % 15, so the first is a single 0x01 and the tenth is
      // ten bytes of 0x0a. No two are alike, which exposes swapped columns, and none is empty,
      // which would end the list early.
      sites.push_back(std::string(static_cast<size_t>(i + 1), static_cast<char>(1 + i % 15)));
      offsets.push_back(i * 10 + 1);
    }
    CEnzyme_Data data;
    ASSERT_TRUE(data.Create(db));
    data.NewRecord(1);
    data.SetMet(1, sites, offsets);
    data.Commit(1);
    ASSERT_EQ(data.FindRecord(1), 1);
    // Starts with unrelated values to show that GetMet replaces the contents; in the "none" case
    // the vector must come back empty.
    std::vector<int32_t> readOffsets = {99, 98};
    auto read = data.GetMet(readOffsets);
    // Cuts the input down to what should be read back. Only the ten-site case gets shorter, from
    // 10 to 8.
    sites.resize(static_cast<size_t>(c.expectedSites));
    offsets.resize(static_cast<size_t>(c.expectedSites));
    EXPECT_EQ(read, sites) << c.name;
    EXPECT_EQ(readOffsets, offsets) << c.name;
    // Looks at the columns behind the last context: met4 to met8 for three sites, and no column
    // for eight or ten.
    for (int n = c.expectedSites + 1; n <= 8; ++n) {
      EXPECT_EQ(data.GetBlobValue("met" + std::to_string(n)), "") << c.name << " met" << n;
      EXPECT_EQ(data.GetIntegerValue("met_offset" + std::to_string(n)), 0) << c.name;
      EXPECT_EQ(data.LastError(), nullptr);
    }
  }
}

TEST_P(CatalogueTablesTest, MethylationListEndsAtTheFirstEmptyContext) {
  struct Case {
    const char* name;
    // Stored directly in the columns, since the point is a gap followed by a context that must not
    // be found.
    std::vector<std::string> columns;  // met1, met2, met3
    size_t expected;
  };
  const Case cases[] = {{"gap after the first", {"\x01", "", "\x02"}, 1}, {"first empty", {"", "\x01", "\x02"}, 0}};
  for (const auto& c : cases) {
    CEnzyme_Data data;
    ASSERT_TRUE(data.Create(db));
    data.NewRecord(1);
    for (size_t i = 0; i < c.columns.size(); ++i) {
      // The column names count from 1, so index 0 goes to met1.
      data.SetBlobValue(1, "met" + std::to_string(i + 1), c.columns[i]);
      data.SetIntegerValue(1, "met_offset" + std::to_string(i + 1), 0);
    }
    data.Commit(1);
    ASSERT_EQ(data.FindRecord(1), 1);
    std::vector<int32_t> offsets;
    EXPECT_EQ(data.GetMet(offsets).size(), c.expected) << c.name;
    // Contexts and offsets must stay equally long, because a caller pairs them by index.
    EXPECT_EQ(offsets.size(), c.expected) << c.name;
  }
}

// A context or offset that cannot be read ends the list with that failure,
// never with the reads after it resetting it.
TEST_P(CatalogueTablesTest, MethylationListKeepsItsFirstFailedRead) {
  const struct {
    const char* name;
    // The assignment placed after "set" in an SQL update of the stored record.
    const char* change;
    // How many contexts are returned before the list ends or a read fails.
    size_t sites;
    const char* failure;
  } cases[] = {
      {"first offset a text", "met_offset1 = 'x'", 0, "met_offset1 holds the text 'x', which is no integer"},
      {"second offset a real", "met_offset2 = 1.5", 1, "met_offset2 holds the real number 1.5, which is no integer"},
      {"an offset after the last context", "met_offset3 = 'x'", 2, ""},
      // Every record stores a blob there, an empty one where it holds no
      // context: NULL was read as the end of the list.
      {"first context NULL", "met1 = NULL", 0, "met1 holds no value"},
      {"context after the last NULL", "met3 = NULL", 2, "met3 holds no value"},
      {"a context past the end of the list NULL", "met4 = NULL", 2, ""},
  };
  for (const auto& c : cases) {
    CEnzyme_Data data;
    ASSERT_TRUE(data.Create(db));
    data.NewRecord(1);
    // Two contexts make met3 the empty one that ends the list. It has to be read to find the end,
    // so a NULL there is a failure after two sites; met_offset3 and met4 lie behind that end, and
    // bad values in them go unnoticed.
    data.SetMet(1, std::vector<std::string>{"\x01\x02", "\x04"}, std::vector<int32_t>{0, 0});
    data.Commit(1);
    // SQLite column types are not binding: an integer column keeps 'x' as text and 1.5 as a real
    // number, which is how such values get into the record.
    db->SQLExecute(std::string("update enzymeData set ") + c.change);
    ASSERT_FALSE(db->Error()) << db->ErrorMessage();
    // Selected after the update, so that the record read below holds the changed value.
    ASSERT_EQ(data.FindRecord(1), 1);
    std::vector<int32_t> offsets;
    EXPECT_EQ(data.GetMet(offsets).size(), c.sites) << c.name;
    // A context whose offset cannot be read is left out as well: a bad met_offset1 gives no sites
    // although met1 is sound.
    EXPECT_EQ(offsets.size(), c.sites) << c.name;
    EXPECT_EQ(data.LastError() ? data.LastError()->Message() : "", c.failure) << c.name;
  }
}

TEST_P(CatalogueTablesTest, WriterBeforeNewRecordLeavesTheTableUnchanged) {
  CEnzyme_Data data;
  ASSERT_TRUE(data.Create(db));
  // No NewRecord(3) came first, so the setters and the Commit are ignored without an error.
  data.Name(3, "early");
  data.SetMet(3, std::vector<std::string>{"\x01"}, std::vector<int32_t>{0});
  data.Commit(3);
  EXPECT_EQ(data.LastError(), nullptr);
  // 0 means that the selection worked and found nothing; a selection that fails gives -1.
  EXPECT_EQ(data.FindRecord(RecordKey()), 0);
}

TEST_P(CatalogueTablesTest, InfoCommentAndHelpRecordsReadBack) {
  CEnzyme_InfoData info;
  ASSERT_TRUE(info.Create(db));
  // This table is keyed by the version text itself rather than by a number.
  info.NewRecord(CEnzyme_InfoData::kCatalogueVersion);
  info.Language(CEnzyme_InfoData::kCatalogueVersion, "JP");
  info.Commit(CEnzyme_InfoData::kCatalogueVersion);
  CEnzyme_IsoshizomerData comments;
  ASSERT_TRUE(comments.Create(db));
  comments.NewRecord(42);
  comments.Comment(42, "Isoschizomers of AluI");
  comments.Commit(42);
  CEnzyme_HelpData help;
  ASSERT_TRUE(help.Create(db));
  for (int32_t i = 0; i < 2; ++i) {
    help.NewRecord(i);
    help.Title(i, "Link " + std::to_string(i));
    help.URL(i, "https://example.org/" + std::to_string(i));
    help.Commit(i);
    ASSERT_EQ(help.LastError(), nullptr);
  }

  CEnzyme_InfoData infoReader;
  infoReader.Open(db);
  // Spelling the version out, instead of using kCatalogueVersion, pins the constant to the text
  // found in stored catalogues.
  EXPECT_EQ(infoReader.FindRecord("EnzymeData_v2.0"), 1);
  EXPECT_EQ(infoReader.Version(), "EnzymeData_v2.0");
  EXPECT_EQ(infoReader.Language(), "JP");
  // The key comparison distinguishes upper and lower case.
  EXPECT_EQ(infoReader.FindRecord("enzymedata_v2.0"), 0);

  CEnzyme_IsoshizomerData commentReader;
  commentReader.Open(db);
  ASSERT_EQ(commentReader.FindRecord(RecordKey()), 1);
  EXPECT_EQ(commentReader.Id(), 42);
  EXPECT_EQ(commentReader.Comment(), "Isoschizomers of AluI");

  CEnzyme_HelpData helpReader;
  helpReader.Open(db);
  ASSERT_EQ(helpReader.FindRecord(RecordKey()), 2);
  std::vector<std::string> links;
  // FindRecord already stands on the first record, so it is read before NextRecord moves on; a
  // while loop would skip it.
  do {
    links.push_back(std::to_string(helpReader.Id()) + " " + helpReader.Title() + " " + helpReader.URL());
  } while (helpReader.NextRecord());
  // The selection's order is not part of what is tested.
  std::sort(links.begin(), links.end());
  EXPECT_EQ(links, (std::vector<std::string>{"0 Link 0 https://example.org/0", "1 Link 1 https://example.org/1"}));
}

TEST_P(CatalogueTablesTest, MissingTablesFailTheirSelection) {
  CEnzyme_IsoshizomerData comments;
  // Opened without Create, so the table does not exist in the new file.
  comments.Open(db);
  EXPECT_EQ(comments.FindRecord(RecordKey()), -1);
  EXPECT_NE(comments.LastError(), nullptr);
  // Holds a value beforehand to show that GetMet empties the offsets even when no record is
  // selected.
  std::vector<int32_t> offsets = {1};
  CEnzyme_Data data;
  data.Open(db);
  EXPECT_EQ(data.FindRecord(RecordKey()), -1);
  EXPECT_TRUE(data.GetMet(offsets).empty());
  EXPECT_TRUE(offsets.empty());
  EXPECT_NE(data.LastError(), nullptr);
}

// Every test of the fixture runs once per kind, and the kind's name becomes the suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(BothKinds, CatalogueTablesTest, ::testing::Values(Kind::Sql, Kind::OldFormat),
                         [](const auto& info) { return std::string(KindName(info.param)); });

}  // namespace
}  // namespace enzymedb_test
