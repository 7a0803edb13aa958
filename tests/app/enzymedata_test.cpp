// Opening enzyme.dat beside the program: the three connection attempts in
// their order, the two messages, and what a loaded catalogue provides.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/apptestsupport.h"
#include "app/enzymeinfocolumns.h"
#include "core/enzymearray.h"
#include "framework/exceptions.h"
#include "framework/folderitem.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/realsqldatabase.h"
#include "framework/tempfolder.h"
#include "views/cgriddrawtool.h"
#include "views/viewenvironment.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kAllAttempts{"older format", "SQL with key", "SQL without key"};

fs::path ShippedCatalogue() { return rb::FolderItem::ApplicationFolder().Child("enzyme.dat").Path(); }

// A database without a key holding `copyOf`'s catalogue, or only a table
// of something else.
void WritePlainDatabase(const fs::path& file, const EnzymeArray* copyOf) {
  auto db = std::make_shared<rb::REALSQLDatabase>();
  db->SetDatabaseFile(file);
  ASSERT_TRUE(db->CreateDatabaseFile());
  if (copyOf != nullptr)
    ASSERT_TRUE(copyOf->Save(db));
  else
    db->SQLExecute("CREATE TABLE notes (id integer, text varchar)");
  db->Close();
}

class EnzymeData : public ::testing::Test {
 protected:
  void SetUp() override {
    BindPluginOrFail();
    ASSERT_TRUE(folder.IsValid());
  }
  fs::path Target() const { return folder.Path() / "enzyme.dat"; }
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
  EXPECT_EQ(app.ConnectionAttempts(), (std::vector<std::string>{"older format", "SQL with key"}));
  EXPECT_GT(app.Enzyme()->GetCount(), 0);
  EXPECT_GT(app.VendorCount(), 0);
  EXPECT_EQ(app.Vendor_BufferTypeCount(0), static_cast<int32_t>(app.Vendor_BufferType(0).size()));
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
  ViewEnvironment::Install({});
}

// A vendor's short name heads its block of the enzyme information, in the
// pane's fixed font, and must end two columns before "Supplied Buffer", as
// every label of the block does.
TEST_F(EnzymeData, EveryShippedVendorNameFitsBeforeSuppliedBuffer) {
  fs::copy_file(ShippedCatalogue(), Target());
  App app;
  ASSERT_TRUE(Start(app));
  ASSERT_GT(app.VendorCount(), 0);
  const std::string font = app.GetDefaultInfoFixedFont();
  const int size = app.GetDefaultInfoFixedFontSize();
  CGridDrawTool grid;
  ASSERT_TRUE(grid.SetElemSizeWithFont(font, size));
  const double column = grid.GetElemSizeX();
  ASSERT_GT(column, 0.0);
  const double room = (EnzymeInfoColumns::kSuppliedBuffer - EnzymeInfoColumns::kVendorName - 2) * column;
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

TEST_F(EnzymeData, FailuresShowTheirMessageAfterTheAttemptsAndEndTheProgram) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* message;
    std::vector<std::string> attempts;
  };
  const std::vector<Case> cases = {
      {"no file", [](const fs::path&) {}, "enzyme.dat could not found!!", {}},
      {"not a database", [](const fs::path& f) { std::ofstream(f) << "not a database, only a few words of text\n"; },
       "enzyme.dat was broken!!", kAllAttempts},
      {"a database without a catalogue", [](const fs::path& f) { WritePlainDatabase(f, nullptr); },
       "enzyme.dat was broken!!", kAllAttempts},
      {"a pair that is not mutual",
       [](const fs::path& f) {
         EnzymeArray oneWay;
         oneWay.AddData(std::make_shared<Enzyme>(1, -1, "EcoRI", "GAATTC", 1));
         oneWay.AddData(std::make_shared<Enzyme>(2, 3, "BsaI", "GGTCTC", 7));
         oneWay.AddData(std::make_shared<Enzyme>(3, 1, "BsaI", "GAGACC", -5), true);
         WritePlainDatabase(f, &oneWay);
       },
       "enzyme.dat was broken!!", kAllAttempts},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Target());
    c.make(Target());
    ui.messages.clear();
    exitStatuses.clear();
    App app;
    EXPECT_FALSE(Start(app));
    EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(app.ConnectionAttempts(), c.attempts);
    EXPECT_EQ(exitStatuses, std::vector<int>{1});
  }
}

TEST_F(EnzymeData, ACatalogueWrittenWithoutAKeyOpensAtTheThirdAttempt) {
  fs::copy_file(ShippedCatalogue(), Target());
  App shipped;
  ASSERT_TRUE(Start(shipped));
  const fs::path plain = folder.Path() / "plain.dat";
  WritePlainDatabase(plain, shipped.Enzyme());
  fs::remove(Target());
  fs::rename(plain, Target());

  App app;
  ASSERT_TRUE(Start(app));
  EXPECT_EQ(app.ConnectionAttempts(), kAllAttempts);
  EXPECT_EQ(app.Enzyme()->GetCount(), shipped.Enzyme()->GetCount());
  EXPECT_EQ(app.VendorCount(), 0) << "the copy holds no vendor table";
}

}  // namespace
