// The vendor tables: the key ranges of one enzyme's vendor records, the
// units normalisation and the vendor configuration.
#include <algorithm>
#include <array>
#include <functional>
#include <typeinfo>
#include <utility>

#include "dbfixture.h"
#include "enzymedb/cenzyme_vendordata.h"
#include "enzymedb/cenzyme_vendorinfo.h"
#include "enzymedb/cvendorconfig.h"
#include "enzymedb/vendorrecords.h"

namespace enzymedb_test {
namespace {

// Checks how vendor records are keyed, read and loaded, from the single units text up to both
// tables held in memory. A vendor record's key is enzyme * 100 + vendor, so one enzyme owns a
// block of 100 keys and vendor ids run from 0 to 99; many cases sit on the borders of such a
// block. NewRecord returns the key that the setters and Commit then need, while the getters read
// the record selected by FindRecord. CVendorConfig::Load and VendorRecords::Load report trouble as
// a failure text that is empty on success. The fixtures run on both database kinds.
struct UnitsCase {
  const char* name;
  const char* stored;
  const char* read;
};

TEST(VendorUnits, NormalisedWhenRead) {
  // Blanks and quotes around the value go first, then a unit that follows a number, and the number
  // is written in its shortest form: "2.50u" gives "2.5" and "0100" gives "100". Text that is not
  // a number before its unit, such as "5x u", is kept.
  const UnitsCase cases[] = {
      {"quoted with blanks", " \"2000u\" ", "2000"},
      {"decimal", "2.50u", "2.5"},
      {"leading zero", "0100", "100"},
      {"units word", "10 units/ul", "10"},
      {"not a number", "n.a.", "n.a."},
      {"number with letters", "5x u", "5x u"},
      {"only a leading quote keeps its last character", "\"2000", "2000"},
      {"only a leading quote, text", "\"abc", "abc"},
      {"two quotes", "\"\"", ""},
      {"one quote", "\"", ""},
      {"empty", "", ""},
      {"blank", "   ", ""},
      {"upper-case U is no unit mark", "2000U", "2000U"},
  };
  for (const auto& c : cases) EXPECT_EQ(CEnzyme_VendorData::NormaliseUnits(c.stored), c.read) << c.name;
}

class VendorDataTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    db = NewDatabase(GetParam(), folder.File("enzyme.dat"));
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
    // table being there.
    ASSERT_TRUE(data.Create(db));
  }

  void AddVendorRecord(int32_t enzyme, int32_t vendor, const std::string& code) {
    int32_t key = data.NewRecord(enzyme, vendor);
    // Enzyme 7 and vendor 3 give 703. The setters below need this key, not the enzyme or vendor
    // id.
    ASSERT_EQ(key, enzyme * 100 + vendor);
    data.Code(key, 0, code);
    // Stored with quotes and a unit on purpose, so that reading it back as 2.5 shows the
    // normalisation at work on a real record.
    data.Units(key, 0, "\"2.50u\"");
    data.Commit(key);
    ASSERT_EQ(data.LastError(), nullptr);
  }

  TempFolder folder;
  std::shared_ptr<rb::Database> db;
  // Declared after db and folder, so it is destroyed before both.
  CEnzyme_VendorData data;
};

TEST_P(VendorDataTest, EveryColumnReadsBack) {
  int32_t key = data.NewRecord(7, 3);
  data.ReactionTemp(key, "37");
  data.SuppliedBuffer(key, "H");
  for (int i = 0; i < CEnzyme_VendorData::kActivityColumns; ++i) data.Activity(key, i, "a" + std::to_string(i));
  // Index 0 stands for the columns code1 and units1, index 1 for code2 and units2.
  data.Code(key, 0, "R6001");
  data.Units(key, 0, "2000u");
  data.Code(key, 1, "R6002");
  data.Units(key, 1, "n.a.");
  data.Updated(key, "2004/01/05");
  data.Commit(key);
  ASSERT_EQ(data.LastError(), nullptr);

  ASSERT_EQ(data.FindRecord(7, 3), 1);
  EXPECT_EQ(data.VendorId(), 3);
  EXPECT_EQ(data.ReactionTemp(), "37");
  EXPECT_EQ(data.SuppliedBuffer(), "H");
  for (int i = 0; i < CEnzyme_VendorData::kActivityColumns; ++i) EXPECT_EQ(data.Activity(i), "a" + std::to_string(i));
  EXPECT_EQ(data.Code(0), "R6001");
  // The unit is removed by the getter, not by the setter, as the raw column below shows.
  EXPECT_EQ(data.Units(0), "2000");
  EXPECT_EQ(data.GetValue("units1"), "2000u");  // stored unchanged
  EXPECT_EQ(data.Code(1), "R6002");
  EXPECT_EQ(data.Units(1), "n.a.");
  EXPECT_EQ(data.Updated(), "2004/01/05");
  EXPECT_EQ(data.LastError(), nullptr);
}

TEST_P(VendorDataTest, OneEnzymeOwnsExactlyItsKeyRange) {
  // Enzyme 7 owns the keys 700 to 799. Vendors 0 and 99 sit on both ends of that range, while 699
  // and 800, added next, lie just outside it.
  AddVendorRecord(7, 0, "seven-0");
  AddVendorRecord(7, 3, "seven-3");
  AddVendorRecord(7, 99, "seven-99");
  AddVendorRecord(6, 99, "six-99");
  AddVendorRecord(8, 0, "eight-0");
  // Key 5 is in the range 0 to 99 of enzyme 0, and the next record's key 100 is the first one of
  // enzyme 1.
  AddVendorRecord(0, 5, "zero-5");
  AddVendorRecord(1, 0, "one-0");

  struct RangeCase {
    int32_t enzyme;
    std::vector<std::string> codes;
  };
  const RangeCase cases[] = {{7, {"seven-0", "seven-3", "seven-99"}}, {0, {"zero-5"}}, {1, {"one-0"}}, {5, {}}};
  for (const auto& c : cases) {
    ASSERT_EQ(data.FindRecord(c.enzyme), static_cast<int32_t>(c.codes.size())) << c.enzyme;
    std::vector<std::string> codes;
    // With no record selected there is nothing to read, and the do loop would read once before
    // testing.
    if (!c.codes.empty()) {
      do codes.push_back(data.Code(0));
      while (data.NextRecord());
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, c.codes) << c.enzyme;
    // Holds after NextRecord has run past the last record, and directly after a selection that
    // found none, as for enzyme 5.
    EXPECT_TRUE(data.IsEOF());
  }

  EXPECT_EQ(data.FindRecord(7, 3), 1);
  EXPECT_EQ(data.Code(0), "seven-3");
  EXPECT_EQ(data.Units(0), "2.5");
  // Key 704 is inside the range but has no record, which is an empty answer and not an error.
  EXPECT_EQ(data.FindRecord(7, 4), 0);
  EXPECT_EQ(data.LastError(), nullptr);
  // A vendor id beyond the key scheme would name enzyme 8's record 800.
  EXPECT_EQ(data.FindRecord(7, 100), 0);
  // Vendor -1 would come out as 699, the existing record of enzyme 6 and vendor 99.
  EXPECT_EQ(data.FindRecord(7, -1), 0);
}

TEST_P(VendorDataTest, NewRecordRefusesKeysOutsideTheScheme) {
  struct Case {
    const char* name;
    int32_t enzyme;
    int32_t vendor;
  };
  // Unchecked, the first two would become 800 and 699, keys of the enzymes 8 and 6. The third
  // would be 2147483700, above the 32-bit limit of 2147483647.
  const Case cases[] = {{"vendor 100", 7, 100}, {"negative vendor", 7, -1}, {"key beyond 32 bits", 21474837, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(data.NewRecord(c.enzyme, c.vendor), -1) << c.name;
    EXPECT_NE(data.LastError(), nullptr) << c.name;
  }
  data.Commit(800);  // a refused record is never pending
  // Nothing was written at all: neither the refused records nor the Commit of key 800 left a row.
  EXPECT_EQ(data.FindRecord(RecordKey()), 0);
  // 21474836 * 100 + 47 is exactly the largest 32-bit value, so the limit itself is still
  // accepted.
  EXPECT_EQ(data.NewRecord(21474836, 47), 2147483647);
  // The accepted record also clears the error that the refused ones left behind.
  EXPECT_EQ(data.LastError(), nullptr);
}

TEST_P(VendorDataTest, UnknownColumnsAndFailedSelectionsReadEmpty) {
  AddVendorRecord(7, 3, "c");
  // A record is selected first, so that the failures below come from the column index and not from
  // a missing selection.
  ASSERT_EQ(data.FindRecord(7), 1);
  struct Case {
    const char* name;
    // Wrapped in a function so that each read runs inside the loop, right before its error is
    // looked at.
    std::function<std::string()> read;
  };
  // Valid indexes are 0 to 4 for the activities and 0 to 1 for codes and units; each case lies
  // just outside.
  const Case cases[] = {{"Activity(5)", [&] { return data.Activity(5); }},
                        {"Activity(-1)", [&] { return data.Activity(-1); }},
                        {"Code(2)", [&] { return data.Code(2); }},
                        {"Units(2)", [&] { return data.Units(2); }}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.read(), "") << c.name;
    ASSERT_NE(data.LastError(), nullptr) << c.name;
    // Compares the exact dynamic type, so a class derived from NilObjectException would not pass.
    // The ASSERT before it guards the dereference.
    EXPECT_EQ(typeid(*data.LastError()), typeid(rb::NilObjectException)) << c.name;
  }

  CEnzyme_VendorData missing;
  // A second file in the same folder, without a vendorData table, so both forms of FindRecord fail
  // with -1.
  missing.Open(NewDatabase(GetParam(), folder.File("empty.dat")));
  EXPECT_EQ(missing.FindRecord(7), -1);
  EXPECT_EQ(missing.FindRecord(7, 3), -1);
  // Reading after a failed selection gives empty text.
  EXPECT_EQ(missing.Units(0), "");
  EXPECT_NE(missing.LastError(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, VendorDataTest, ::testing::Values(Kind::Sql, Kind::OldFormat),
                         [](const auto& info) { return std::string(KindName(info.param)); });

class VendorConfigTest : public ::testing::TestWithParam<Kind> {
 protected:
  // Creates no table, which the test of the missing vendor table depends on.
  void SetUp() override { db = NewDatabase(GetParam(), folder.File("enzyme.dat")); }

  struct VendorRow {
    int32_t id;
    int buffers;
  };

  // Serves both for writing and as the expected value: a count of 2 gives B0 and B1, and 0 gives
  // an empty list.
  static std::vector<std::string> BufferNames(int count) {
    std::vector<std::string> names;
    for (int b = 0; b < count; ++b) names.push_back("B" + std::to_string(b));
    return names;
  }

  // Recreates vendorInfo holding these vendors.
  void WriteVendors(const std::vector<VendorRow>& rows) {
    CEnzyme_VendorInfo info;
    // Has to leave an empty table behind, because some tests call this helper several times on one
    // database.
    ASSERT_TRUE(info.Create(db));
    for (const VendorRow& row : rows) {
      info.NewRecord(row.id);
      info.ShortName(row.id, "V" + std::to_string(row.id));
      info.BufferTitle(row.id, "Set " + std::to_string(row.id));
      info.BufferTypes(row.id, BufferNames(row.buffers));
      info.Commit(row.id);
      ASSERT_EQ(info.LastError(), nullptr);
    }
  }

  TempFolder folder;
  std::shared_ptr<rb::Database> db;
};

TEST_P(VendorConfigTest, LoadsVendorsUpToTheFirstMissingId) {
  struct Case {
    const char* name;
    std::vector<VendorRow> rows;
    // One entry for each vendor that should be loaded, so its length is also the expected number
    // of vendors.
    std::vector<int> loadedBufferCounts;
  };
  const Case cases[] = {
      {"ids 0 1 2", {{0, 3}, {1, 0}, {2, 5}}, {3, 0, 5}},
      {"gap after 1", {{0, 1}, {1, 2}, {3, 3}}, {1, 2}},
      {"no vendor 0", {{1, 2}, {2, 2}}, {}},
  };
  for (const auto& c : cases) {
    // The second case leaves out id 2, which the first one wrote. It ends after vendor 1 only
    // because the old rows are gone.
    WriteVendors(c.rows);
    // Holds text beforehand to show that a successful Load empties it.
    std::string failure = "not cleared";
    auto vendors = CVendorConfig::Load(db, failure);
    EXPECT_EQ(failure, "") << c.name;
    // Fatal, because the loop below indexes the expected counts by the vendors' positions.
    ASSERT_EQ(vendors.size(), c.loadedBufferCounts.size()) << c.name;
    for (size_t i = 0; i < vendors.size(); ++i) {
      // Loading starts at id 0 and stops at the first gap, so a vendor's position in the result
      // equals its id.
      EXPECT_EQ(vendors[i].ShortName, "V" + std::to_string(i)) << c.name;
      EXPECT_EQ(vendors[i].BufferTitle, "Set " + std::to_string(i)) << c.name;
      EXPECT_EQ(vendors[i].Count(), c.loadedBufferCounts[i]) << c.name;
      EXPECT_EQ(vendors[i].BufferType, BufferNames(c.loadedBufferCounts[i])) << c.name;
    }
  }
}

// A catalogue written without vendors has no vendor table: that is no
// failure.
TEST_P(VendorConfigTest, MissingTableGivesNoVendors) {
  std::string failure;
  EXPECT_TRUE(CVendorConfig::Load(db, failure).empty());
  EXPECT_EQ(failure, "");
}

// Vendor data keys hold vendor ids 0..99; a 101st vendor could never be
// looked up, so it is not loaded.
TEST_P(VendorConfigTest, StopsAtTheLastVendorIdTheKeysHold) {
  std::vector<VendorRow> rows;
  // Writes 101 vendors, ids 0 to 100, without a gap, so the key limit is what ends the loading.
  for (int32_t id = 0; id <= 100; ++id) rows.push_back({id, 1});
  WriteVendors(rows);
  std::string failure;
  auto vendors = CVendorConfig::Load(db, failure);
  EXPECT_EQ(failure, "");
  ASSERT_EQ(vendors.size(), 100u);
  EXPECT_EQ(vendors.back().ShortName, "V99");
}

// The program reads both vendor tables whole, once, and answers its vendor
// look-ups from them.
TEST_P(VendorConfigTest, VendorRecordsHoldBothTablesWhole) {
  WriteVendors({{0, 2}, {1, 0}});
  CEnzyme_VendorData data;
  ASSERT_TRUE(data.Create(db));
  // The keys are 700, 701, 801 and 699. Vendor 99 has no row in vendorInfo, yet its record must be
  // held too.
  for (const auto& [enzyme, vendor] : {std::pair{7, 0}, std::pair{7, 1}, std::pair{8, 1}, std::pair{6, 99}}) {
    const int32_t key = data.NewRecord(enzyme, vendor);
    // Puts the key into a value, so that a look-up shows which record it really returned.
    data.ReactionTemp(key, "37 " + std::to_string(key));
    data.SuppliedBuffer(key, "H");
    // Index 4 is the last activity column; the other four stay unset and must read as empty text.
    data.Activity(key, 4, "75");
    data.Code(key, 1, "R6002");
    data.Units(key, 1, "\"2.50u\"");
    data.Updated(key, "2004/01/05");
    data.Commit(key);
    ASSERT_EQ(data.LastError(), nullptr);
  }

  VendorRecords records;
  ASSERT_TRUE(records.Load(db)) << records.GetFailure();
  EXPECT_EQ(records.GetFailure(), "");
  ASSERT_EQ(records.Vendors().size(), 2u);
  EXPECT_EQ(records.Vendors()[0].BufferType, BufferNames(2));
  EXPECT_EQ(records.RecordCount(7), 2);
  EXPECT_EQ(records.RecordCount(6), 1);
  EXPECT_EQ(records.RecordCount(9), 0);
  const VendorRecords::Record* found = records.Find(7, 1);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->reactionTemp, "37 701");
  EXPECT_EQ(found->suppliedBuffer, "H");
  EXPECT_EQ(found->activity, (std::array<std::string, 5>{"", "", "", "", "75"}));
  EXPECT_EQ(found->code, (std::array<std::string, 2>{"", "R6002"}));
  // The units are held already normalised, so users of the loaded records do not see the quotes or
  // the unit.
  EXPECT_EQ(found->units, (std::array<std::string, 2>{"", "2.5"}));
  EXPECT_EQ(found->updated, "2004/01/05");
  // Enzyme 8 has a record for vendor 1 only; a pair without a record gives a null pointer.
  EXPECT_EQ(records.Find(8, 0), nullptr);
  const VendorRecords::Record* lastVendors = records.Find(6, 99);
  ASSERT_NE(lastVendors, nullptr);
  EXPECT_EQ(lastVendors->reactionTemp, "37 699");
  EXPECT_EQ(records.Find(7, 100), nullptr) << "enzyme 8's record 800 is no vendor of enzyme 7";
}

// A catalogue written without vendors has neither table; a table that is
// there but cannot be read refuses the file, naming the table and why, and
// nothing of it is held.
TEST_P(VendorConfigTest, VendorRecordsOfMissingAndUnreadableTables) {
  const struct {
    const char* name;
    // SQL statements separated by semicolons. The cases that lose a column copy the remaining ones
    // into a new table, which then takes the old name.
    const char* change;
    const char* failure;  // "" when the tables load
  } cases[] = {
      {"no vendor table", "drop table vendorInfo; drop table vendorData", ""},
      {"no vendor records", "drop table vendorData", ""},
      {"a vendor without its short name",
       "create table v as select id, buffer_title, buffer_types from vendorInfo; drop table vendorInfo; "
       "alter table v rename to vendorInfo",
       "the vendor table vendorInfo cannot be read: The record has no column short_name"},
      {"vendor records without their second units",
       "create table d as select id, vendorId, reactTemp, sBuffer, activity1, activity2, activity3, activity4, "
       "activity5, code1, units1, code2, updated from vendorData; drop table vendorData; "
       "alter table d rename to vendorData",
       "the vendor table vendorData cannot be read: The record has no column units2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both tables are written anew for each case, since the case before has dropped or rebuilt
    // them.
    WriteVendors({{0, 1}, {1, 1}});
    CEnzyme_VendorData data;
    ASSERT_TRUE(data.Create(db));
    data.NewRecord(7, 1);
    // 701 is the key of enzyme 7 and vendor 1 from the line above.
    data.Commit(701);
    const std::string statements = c.change;
    // Runs the statements one at a time so that each can be checked for an error. After the last
    // one, find gives npos, min turns it into the text's length, and start moves past the end.
    for (size_t start = 0; start < statements.size();) {
      const size_t end = std::min(statements.find(';', start), statements.size());
      db->SQLExecute(statements.substr(start, end - start));
      ASSERT_FALSE(db->Error()) << db->ErrorMessage();
      start = end + 1;
    }
    VendorRecords records;
    EXPECT_EQ(records.Load(db), *c.failure == '\0');
    EXPECT_EQ(records.GetFailure(), c.failure);
    if (*c.failure != '\0') {
      // Holds for a failure in either table: when vendorData cannot be read, the vendors of the
      // intact vendorInfo are not kept either.
      EXPECT_TRUE(records.Vendors().empty());
      EXPECT_EQ(records.RecordCount(7), 0);
    }
  }
  // A closed database must not pass for a catalogue without vendors, although both leave the
  // tables out of reach.
  db->Close();
  VendorRecords records;
  EXPECT_FALSE(records.Load(db));
  EXPECT_EQ(records.GetFailure(), "the vendor table vendorInfo cannot be read: The database is not connected");
}

INSTANTIATE_TEST_SUITE_P(BothKinds, VendorConfigTest, ::testing::Values(Kind::Sql, Kind::OldFormat),
                         [](const auto& info) { return std::string(KindName(info.param)); });

TEST(VendorConfig, CountResizesTheBufferNames) {
  CVendorConfig vendor;
  vendor.BufferType = {"A", "B", "C"};
  vendor.SetCount(2);
  EXPECT_EQ(vendor.BufferType, (std::vector<std::string>{"A", "B"}));
  // Growing again adds empty names; the "C" cut off before does not come back.
  vendor.SetCount(4);
  EXPECT_EQ(vendor.BufferType, (std::vector<std::string>{"A", "B", "", ""}));
  EXPECT_EQ(vendor.Count(), 4);
}

}  // namespace
}  // namespace enzymedb_test
