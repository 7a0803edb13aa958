// Opening enzyme.dat beside the program: the three connection attempts in
// their order, the messages of a file that cannot serve and why, and what a
// loaded catalogue provides.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/apptestsupport.h"
#include "app/appvendors.h"
#include "app/enzymeinfocolumns.h"
#include "core/enzymearray.h"
#include "enzymedb/cenzyme_vendordata.h"
#include "enzymedb/damagedcatalogue.h"
#include "framework/exceptions.h"
#include "framework/folderitem.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/realsqldatabase.h"
#include "framework/tempfolder.h"
#include "orvanedbkey.h"
#include "support/capturedlog.h"
#include "support/scratchdatabase.h"
#include "views/cgriddrawtool.h"
#include "views/viewenvironment.h"

namespace fs = std::filesystem;

namespace {

// The labels App records for its connection attempts, in order. A start that stops early leaves a
// prefix of this list, so comparing with it also shows which attempts were not made.
const std::vector<std::string> kAllAttempts{"older format", "SQL with key", "SQL without key"};

using testsupport::ShippedCatalogue;

// A database without a key holding `copyOf`'s catalogue, or only a table
// of something else.
void WritePlainDatabase(const fs::path& file, const EnzymeArray* copyOf) {
  // No encryption key is set before the file is created, so only the attempt without a key can
  // open it. A failed ASSERT leaves this helper alone; the calling test goes on.
  auto db = std::make_shared<rb::REALSQLDatabase>();
  db->SetDatabaseFile(file);
  ASSERT_TRUE(testsupport::CreateScratchDatabase(*db)) << db->ErrorMessage();
  if (copyOf != nullptr)
    ASSERT_TRUE(copyOf->Save(db));
  else
    db->SQLExecute("CREATE TABLE notes (id integer, text varchar)");
  db->Close();
}

// Gives each test its own temporary folder in place of the program's folder, with messages, opened
// windows and exit statuses recorded. The tests put an enzyme.dat at Target() first and then call
// Start.
class EnzymeData : public ::testing::Test {
 protected:
  void SetUp() override {
    BindPluginOrFail();
    ASSERT_TRUE(folder.IsValid());
  }
  fs::path Target() const { return folder.Path() / "enzyme.dat"; }
  // The folder and the exit handler have to be set before Initialize, which looks for enzyme.dat
  // and may end the program. The handler only notes the status, so the test process lives on; it
  // captures the fixture, which outlives the App objects local to a test.
  bool Start(App& app) {
    app.SetApplicationFolder(rb::FolderItem(folder.Path()));
    app.ExitProgram = [this](int status) { exitStatuses.push_back(status); };
    return app.Initialize();
  }

  rb::UiRecorder ui;
  RecordingOpener opener;
  rb::TempFolder folder{fs::temp_directory_path(), "EnzymeData"};
  std::vector<int> exitStatuses;
};

TEST_F(EnzymeData, TheShippedCatalogueOpensWithTheKeyAtTheSecondAttempt) {
  fs::copy_file(ShippedCatalogue(), Target());
  App app;
  ASSERT_TRUE(Start(app));
  // The search stops at the attempt that succeeds: "SQL without key" is missing from the list.
  EXPECT_EQ(app.ConnectionAttempts(), (std::vector<std::string>{"older format", "SQL with key"}));
  EXPECT_GT(app.Enzyme()->GetCount(), 0);
  EXPECT_GT(app.VendorCount(), 0);
  EXPECT_EQ(app.Vendor_BufferTypeCount(0), static_cast<int32_t>(app.Vendor_BufferType(0).size()));
  // Valid vendor indexes run from 0 to VendorCount() - 1, so the count itself is the first one out
  // of range.
  EXPECT_THROW(app.Vendor_ShortName(app.VendorCount()), rb::OutOfBoundsException);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(exitStatuses.empty());
  // The services that the start-up work sets up.
  EXPECT_TRUE(app.IsUseMaximumResolution());
  EXPECT_EQ(app.GetDefaultFixedFont(), "Monaco");
  EXPECT_EQ(app.GetDefaultFixedFontSize(), 9);
  // The Japanese fixed font is installed here (as DejaVu Sans Mono): the
  // information window takes it at 12 and printouts take "Osaka".
  EXPECT_EQ(app.GetDefaultInfoFixedFont(), "Osaka\xE2\x88\x92\xE7\xAD\x89\xE5\xB9\x85");
  EXPECT_EQ(app.GetDefaultInfoFixedFontSize(), 12);
  EXPECT_EQ(app.GetDefaultSystemFont(), "Osaka");
  EXPECT_EQ(app.NewWindowId(), 1);
  EXPECT_EQ(app.NewWindowId(), 2);
  // The views paint with the user's colours, the defaults until one is set.
  EXPECT_EQ(ViewEnvironment::MetColor(), ViewEnvironment::kDefaultMetColor);
  EXPECT_EQ(ViewEnvironment::Color5bp(), ViewEnvironment::kDefault5bpColor);
  app.loadPreferences();
  app.SetMetColor(rb::RGB(1, 2, 3));
  app.Set5bpColor(rb::RGB(4, 5, 6));
  EXPECT_EQ(ViewEnvironment::MetColor(), rb::RGB(1, 2, 3));
  EXPECT_EQ(ViewEnvironment::Color5bp(), rb::RGB(4, 5, 6));
  // The view settings are reached through static calls, not through app, so an empty environment
  // is installed at the end rather than leaving this test's colours to later ones.
  ViewEnvironment::Install({});
}

// The information window's vendors come from the tables read at start-up:
// every enzyme's records as the vendor table holds them, and nothing for a
// vendor that does not sell it.
TEST_F(EnzymeData, TheApplicationsVendorsAreTheVendorTablesRecords) {
  fs::copy_file(ShippedCatalogue(), Target());
  App app;
  ASSERT_TRUE(Start(app));
  // A second connection of the test's own reads the vendor table directly, as the reference
  // against which the application's records are compared.
  auto db = std::make_shared<rb::REALSQLDatabase>();
  db->SetDatabaseFile(Target());
  db->SetEncryptionKey(ORVANE_DB_KEY_VALUE);
  ASSERT_TRUE(db->Connect());
  CEnzyme_VendorData table;
  table.Open(db);
  AppVendors vendors;
  ASSERT_EQ(vendors.VendorCount(), app.VendorCount());
  int32_t records = 0;
  for (int32_t i = 0; i < app.Enzyme()->GetCount(); ++i) {
    const int32_t id = app.Enzyme()->GetData(i)->id;
    // FindRecord returns the number of records for the enzyme and stands on the first; NextRecord
    // in the loop's step moves on, so the getters below read record r.
    const int32_t count = table.FindRecord(id);
    ASSERT_GE(count, 0);
    EXPECT_EQ(vendors.RecordCount(id), count) << id;
    std::vector<bool> sells(static_cast<size_t>(app.VendorCount()), false);
    for (int32_t r = 0; r < count; ++r, table.NextRecord()) {
      const int32_t vendor = table.VendorId();
      // Both bounds are asserted, not merely expected, because the vendor id indexes sells in the
      // next step.
      ASSERT_GE(vendor, 0);
      ASSERT_LT(vendor, app.VendorCount());
      sells[static_cast<size_t>(vendor)] = true;
      // This call also selects the record that the getters below read, so it has to come before
      // them. The answer must be exactly 1: an enzyme has at most one record per vendor here.
      ASSERT_EQ(vendors.FindRecord(id, vendor), 1) << id << " at " << vendor;
      EXPECT_EQ(vendors.ReactionTemp(), table.ReactionTemp());
      EXPECT_EQ(vendors.SuppliedBuffer(), table.SuppliedBuffer());
      for (int b = 0; b < VendorCatalogue::kActivityColumns; ++b) EXPECT_EQ(vendors.Activity(b), table.Activity(b));
      EXPECT_EQ(vendors.CodesAndUnits(), "Code " + table.Code(0) + "  Units " + table.Units(0));
      EXPECT_EQ(vendors.Updated(), table.Updated());
      ++records;
    }
    // The other direction: a vendor that no table record named for this enzyme must give no
    // record, so additions are caught as well as losses.
    for (int32_t v = 0; v < app.VendorCount(); ++v) {
      if (!sells[static_cast<size_t>(v)]) {
        EXPECT_EQ(vendors.FindRecord(id, v), 0) << id << " at " << v;
      }
    }
  }
  // Keeps the test from passing on nothing: with no records found, the comparisons above would not
  // have run at all.
  EXPECT_GT(records, app.Enzyme()->GetCount());
  // ZraI's records lie in the vendor table's last page.
  EXPECT_EQ(vendors.RecordCount(app.Enzyme()->GetData(std::string_view("ZraI"))->id), 3);
  // Column indexes start at 0, so kActivityColumns is one past the last; such a read gives an
  // empty text instead of throwing.
  EXPECT_EQ(vendors.Activity(VendorCatalogue::kActivityColumns), "");
  EXPECT_EQ(vendors.Code(2), "");
}

// A vendor's short name heads its block of the enzyme information, in the
// pane's fixed font, and must end two columns before "Supplied Buffer", as
// every label of the block does.
TEST_F(EnzymeData, EveryShippedVendorNameFitsBeforeSuppliedBuffer) {
  fs::copy_file(ShippedCatalogue(), Target());
  App app;
  ASSERT_TRUE(Start(app));
  // Without a vendor the loop below would check nothing and the test would still pass.
  ASSERT_GT(app.VendorCount(), 0);
  const std::string font = app.GetDefaultInfoFixedFont();
  const int size = app.GetDefaultInfoFixedFontSize();
  CGridDrawTool grid;
  ASSERT_TRUE(grid.SetElemSizeWithFont(font, size));
  const double column = grid.GetElemSizeX();
  ASSERT_GT(column, 0.0);
  // The free width in the grid's own units: were the two labels to start 20 columns apart, a name
  // could take 18 columns, leaving the two blank ones.
  const double room = (EnzymeInfoColumns::kSuppliedBuffer - EnzymeInfoColumns::kVendorName - 2) * column;
  // The small picture only lends a Graphics for measuring; nothing is drawn on it. It takes the
  // same font and size as the grid, or the widths could not be compared with room.
  rb::Picture page(10, 10);
  rb::Graphics* g = page.Graphics();
  g->SetTextFont(font);
  g->SetTextSize(size);
  for (int32_t v = 0; v < app.VendorCount(); ++v) {
    const std::string name = app.Vendor_ShortName(v);
    EXPECT_FALSE(name.empty()) << "vendor " << v;
    EXPECT_LE(g->StringWidth(name), room) << name;
  }
}

// A file that cannot serve as the catalogue ends the program with a box
// whose first line says so and whose second line says why, in the words
// orvane-digest uses; the log says the same in one line (for a missing file,
// where it was looked for and why), and neither holds the key nor a control
// character of the file's (a name's line feed split the log line, its escape
// sequence drove the terminal).
TEST_F(EnzymeData, FailuresShowTheirMessageAfterTheAttemptsAndEndTheProgram) {
  const std::string key = ORVANE_DB_KEY_VALUE;
  // The attempts of a file that opens with the key but whose content is refused: the failure is
  // then final, and no attempt without a key follows.
  const std::vector<std::string> withKey{"older format", "SQL with key"};
  // Writes a catalogue of two good records, EcoRI as 1 and BamHI as 2, under the given key, then
  // runs one SQL statement to spoil it; an empty statement leaves it as it is. The key parameter
  // hides the outer key, so a case can pass a different one.
  const auto keyed = [](const fs::path& f, const std::string& key, const char* statement) {
    EnzymeArray enzymes;
    enzymes.AddData(std::make_shared<Enzyme>(1, -1, "EcoRI", "GAATTC", 1));
    enzymes.AddData(std::make_shared<Enzyme>(2, -1, "BamHI", "GGATCC", 1));
    auto db = std::make_shared<rb::REALSQLDatabase>();
    db->SetDatabaseFile(f);
    db->SetEncryptionKey(key);
    ASSERT_TRUE(testsupport::CreateScratchDatabase(*db)) << db->ErrorMessage();
    ASSERT_TRUE(enzymes.Save(db));
    if (*statement != '\0') db->SQLExecute(statement);
    // A statement that failed would leave a good catalogue behind, and the case would then test
    // something other than its name says.
    ASSERT_FALSE(db->Error()) << db->ErrorMessage();
    db->Close();
  };
  // make puts the case's file at the given path, or leaves the path empty. log is needed only
  // where message has a single line; otherwise the expected log line is derived from the message.
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> make;
    std::string message;
    std::vector<std::string> attempts;
    std::string log = {};  // the log line of a box of one line
  };
  std::vector<Case> cases = {
      {"no file",
       [](const fs::path&) {},
       "enzyme.dat could not found!!",
       {},
       "enzyme.dat could not found: " + Target().string() + ": No such file or directory"},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); },
       "enzyme.dat was broken!!\nunable to open database file: Is a directory", kAllAttempts},
      {"not a database", [](const fs::path& f) { std::ofstream(f) << "not a database, only a few words of text\n"; },
       "enzyme.dat was broken!!\nfile is encrypted or is not a database", kAllAttempts},
      {"random bytes",
       [](const fs::path& f) {
         // A fixed seed gives the same bytes on every run. The unsigned product wraps at 32 bits
         // and the top byte is kept: from 7 the first state is 3429651764, whose top byte is 204.
         std::string bytes(8192, '\0');
         uint32_t state = 7;
         for (char& c : bytes) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
         std::ofstream(f, std::ios::binary) << bytes;
       },
       "enzyme.dat was broken!!\nfile is encrypted or is not a database", kAllAttempts},
      {"a catalogue written with another key", [&](const fs::path& f) { keyed(f, "another key", ""); },
       "enzyme.dat was broken!!\nfile is encrypted or is not a database", kAllAttempts},
      {"the catalogue truncated",
       [](const fs::path& f) {
         // The first half keeps the start of the file, so the reason expected is a malformed image
         // and not a file that is no database.
         fs::copy_file(ShippedCatalogue(), f);
         fs::resize_file(f, fs::file_size(f) / 2);
       },
       "enzyme.dat was broken!!\ndatabase disk image is malformed", kAllAttempts},
      {"an empty file", [](const fs::path& f) { std::ofstream(f).close(); },
       "enzyme.dat was broken!!\nno information record EnzymeData_v2.0: no such table: infoData", withKey},
      {"a database without a catalogue", [](const fs::path& f) { WritePlainDatabase(f, nullptr); },
       "enzyme.dat was broken!!\nno information record EnzymeData_v2.0: no such table: infoData", kAllAttempts},
      {"a pair that is not mutual",
       [](const fs::path& f) {
         // Record 2 names 3 as its pair, but 3 names 1, so the pair does not close. The copy is
         // written without a key, which is why all three attempts are expected.
         EnzymeArray oneWay;
         oneWay.AddData(std::make_shared<Enzyme>(1, -1, "EcoRI", "GAATTC", 1));
         oneWay.AddData(std::make_shared<Enzyme>(2, 3, "BsaI", "GGTCTC", 7));
         oneWay.AddData(std::make_shared<Enzyme>(3, 1, "BsaI", "GAGACC", -5), true);
         WritePlainDatabase(f, &oneWay);
       },
       "enzyme.dat was broken!!\nenzyme record 2 (BsaI) was refused: pair_Id 3 names a record that is not its other "
       "orientation",
       kAllAttempts},
      {"a cut stored as a text", [&](const fs::path& f) { keyed(f, key, "update enzymeData set cut_pos = 'abc'"); },
       "enzyme.dat was broken!!\nenzyme record 1 (EcoRI) was refused: cut_pos holds the text 'abc', which is no "
       "integer",
       withKey},
      {"a cut holding no value", [&](const fs::path& f) { keyed(f, key, "update enzymeData set cut_pos = NULL"); },
       "enzyme.dat was broken!!\nenzyme record 1 (EcoRI) was refused: cut_pos holds no value", withKey},
      {"a name holding control characters",
       [&](const fs::path& f) {
         // char(10) is a line feed and char(27) the escape character. The message shows them as
         // \x0a and \x1b, and leaves out the name in brackets after the record number, since the
         // name itself is what was refused.
         keyed(f, key, "update enzymeData set name = 'Eco' || char(10) || char(27) || '[31mRI' where id = 1");
       },
       "enzyme.dat was broken!!\nenzyme record 1 was refused: name holds the text 'Eco\\x0a\\x1b[31mRI', which is no "
       "name",
       withKey},
      // Listed as a second EcoRI row.
      {"BamHI renamed with a right-to-left override inside",
       [&](const fs::path& f) {
         keyed(f, key, "update enzymeData set name = 'Eco' || char(8238) || 'IR' where id = 2");
       },
       "enzyme.dat was broken!!\nenzyme record 2 was refused: name holds the text 'Eco\\u202eIR', which is no name",
       withKey},
      {"a name of 50,000 characters",
       [&](const fs::path& f) {
         // 3 + 49,995 + 2 characters make 50,000. The length alone is not the reason for refusal,
         // so flags is set to -1, every bit on, to bring up a message that has to quote the name;
         // it shows just the start and end around an ellipsis.
         keyed(f, key,
               "update enzymeData set name = 'Eco' || printf('%.*c', 49995, 'x') || 'RI', flags = -1 where id = 1");
       },
       "enzyme.dat was broken!!\nenzyme record 1 (Ecoxxxxxxxxxxxxxxxxx\u2026xxxxxxxxxxxxxxxxxRI) was refused: flags -1 "
       "hold "
       "bits no record uses",
       withKey},
      {"a context holding no value",
       [&](const fs::path& f) { keyed(f, key, "update enzymeData set met1 = NULL where id = 1"); },
       "enzyme.dat was broken!!\nenzyme record 1 (EcoRI) was refused: met1 holds no value", withKey},
      {"a group listing a record that is no member",
       [&](const fs::path& f) { keyed(f, key, "update enzymeData set flags = 5, isoschizomers = '1' where id = 2"); },
       "enzyme.dat was broken!!\nenzyme record 2 (BamHI) was refused: isoschizomers holds 1 (EcoRI), whose flags 1 "
       "mark no member of a group",
       withKey},
      {"two records of one name",
       [&](const fs::path& f) { keyed(f, key, "update enzymeData set name = 'EcoRI' where id = 2"); },
       "enzyme.dat was broken!!\nenzyme record 2 (EcoRI) was refused: record 1 has the same name", withKey},
  };
  // Adds one case per damaged table. The page is captured by value because make runs in the later
  // loop, when t and the list it refers to are gone.
  for (const testsupport::DamagedTable& t : testsupport::DamagedTablesOfTheShippedCatalogue()) {
    cases.push_back({"a damaged page of " + t.table,
                     [page = t.page](const fs::path& f) { testsupport::CopyWithDamagedPage(f, page); },
                     "enzyme.dat was broken!!\n" + t.reason, withKey});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left, a folder included; copy_file, for one, fails when its
    // target already exists.
    fs::remove_all(Target());
    c.make(Target());
    ui.messages.clear();
    exitStatuses.clear();
    App app;
    // Capturing starts after make has run, so the lines compared are those of the start-up alone.
    testsupport::CapturedLog log;
    EXPECT_FALSE(Start(app));
    EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(app.ConnectionAttempts(), c.attempts);
    EXPECT_EQ(exitStatuses, std::vector<int>{1});
    EXPECT_EQ(app.Enzyme()->GetCount(), 0) << "nothing of a refused file is held";
    EXPECT_EQ(app.VendorCount(), 0);
    // Builds the log line from the box: "enzyme.dat was broken!!", a line feed and "database disk
    // image is malformed" become "enzyme.dat was broken: database disk image is malformed". A
    // message without a line feed has no reason to carry over and uses the case's own log.
    const size_t reason = c.message.find('\n');
    const std::string logged =
        reason == std::string::npos ? c.log : "enzyme.dat was broken: " + c.message.substr(reason + 1);
    EXPECT_EQ(log.lines, std::vector<std::string>{logged});
    for (const std::string& text : log.lines) {
      EXPECT_EQ(text.find(key), std::string::npos);
      // The cast matters where char is signed: the UTF-8 bytes of an ellipsis, 0xE2 first, would
      // be negative and be counted as control characters.
      EXPECT_EQ(std::count_if(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }),
                0)
          << text;
    }
    EXPECT_EQ(c.message.find(key), std::string::npos);
  }
}

TEST_F(EnzymeData, ACatalogueWrittenWithoutAKeyOpensAtTheThirdAttempt) {
  fs::copy_file(ShippedCatalogue(), Target());
  // This first App loads the shipped catalogue so that its enzymes can be saved again without a
  // key. It stays alive to the end, as its count is the reference for the second App.
  App shipped;
  ASSERT_TRUE(Start(shipped));
  const fs::path plain = folder.Path() / "plain.dat";
  WritePlainDatabase(plain, shipped.Enzyme());
  // The copy is built under another name and takes the place of enzyme.dat only once it is
  // complete and closed.
  fs::remove(Target());
  fs::rename(plain, Target());

  App app;
  ASSERT_TRUE(Start(app));
  EXPECT_EQ(app.ConnectionAttempts(), kAllAttempts);
  EXPECT_EQ(app.Enzyme()->GetCount(), shipped.Enzyme()->GetCount());
  // Only the enzymes were saved, and the start above still succeeded: a missing vendor table means
  // no vendors, whereas a missing infoData table is refused in the test before.
  EXPECT_EQ(app.VendorCount(), 0) << "the copy holds no vendor table";
}

}  // namespace
