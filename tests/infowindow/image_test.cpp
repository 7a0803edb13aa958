// What the information window's image reads of it (the current group, its
// fragment-length table and its map row) and its "Save As Image..." of
// each tab, from the menu command to the file.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/enzymearray.h"
#include "fakeowner.h"
#include "framework/exceptions.h"
#include "framework/pushbutton.h"
#include "framework/radiobutton.h"
#include "framework/tabpanel.h"
#include "framework/uirecorder.h"
#include "imageexport/imagetypeselectdialog.h"
#include "infofixture.h"
#include "infowindow/informationwdw.h"
#include "support/pictreader.h"
#include "support/whenshown.h"

namespace fs = std::filesystem;

namespace {

using infotest::Enz;
using infotest::Result;

// The fixture opens an information window on three results fed by a fake owner; each test builds
// the current group with AppendData, or leaves it empty, then reads the window back. One path goes
// through the iwi and mrd accessors, which answer from the group's table. The other goes through
// the menu command, with the recorder answering the file dialog, and ends at the PICT file read
// from disk.
class InfoImage : public ::testing::Test {
 protected:
  void SetUp() override {
    auto results = std::make_shared<FindResultArray>();
    // BamHI's cuts are stored out of order, 400 before 100, so the ascending positions the tests
    // expect cannot come from the stored order.
    results->data = {Result(Enz(1, "EcoRI"), {{100}}), Result(Enz(2, "BamHI"), {{400}, {100}}),
                     Result(Enz(3, "SmaI"), {})};
    // Only EcoRI gets a comment, so the other enzymes show what an enzyme without one answers.
    catalogue.SetComment(*results->data[0]->info, "a comment");
    catalogue.SetIsEnglish(true);
    owner.catalogue = &catalogue;
    w = new InformationWdw();
    w->SetListWindow(&owner);
    w->SetResult(results, "");
  }
  void TearDown() override {
    // The window was given pointers to owner and catalogue, so it has to go while those members
    // still exist. Qt runs deferred deletions from the event loop, which does not turn between
    // tests, hence the explicit flush.
    for (rb::Window* window : rb::Window::Windows()) window->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  rb::UiRecorder ui;
  EnzymeArray catalogue;
  infotest::FakeOwner owner;
  InformationWdw* w = nullptr;
};

// A linear molecule of 1000 bases; EcoRI cuts at 100, BamHI at 100 and 400.
TEST_F(InfoImage, TheDataAreTheCurrentGroupAndItsTable) {
  ASSERT_TRUE(w->AppendData("EcoRI"));
  ASSERT_TRUE(w->AppendData("BamHI"));
  EXPECT_EQ(w->iwiCount(), 2);
  EXPECT_EQ(w->iwiEnzyme(1).GetName(), "BamHI");
  // Compares addresses: the enzyme returned is the result's own object, not a copy.
  EXPECT_EQ(&w->iwiEnzyme(0), w->iwiResult(0).info.get());
  EXPECT_EQ(w->iwiEnzymeComment(0), "a comment");
  EXPECT_EQ(w->iwiEnzymeComment(1), "");
  EXPECT_TRUE(w->iwiIsEnglish());
  EXPECT_FALSE(w->iwiIsCircular());
  ASSERT_EQ(w->iwiLengthCount(), 2);
  EXPECT_EQ(w->iwiLength(0), 100);
  EXPECT_EQ(w->iwiLength(1), 400);
  // Two cuts of a linear molecule leave three fragments: 100 - 0, 400 - 100 and 1000 - 400. Sizes
  // therefore have one more valid index than positions.
  EXPECT_EQ((std::vector<int32_t>{w->iwiSize(0), w->iwiSize(1), w->iwiSize(2)}), (std::vector<int32_t>{100, 300, 600}));
  EXPECT_EQ(w->iwiSortedSize(0), 600);
  EXPECT_EQ(w->iwiLengthStr(0), "ab") << "two enzymes at one position, the first one's mark first";
  EXPECT_EQ(w->iwiLengthStr(1), "b");

  // The map row: the cuts, then the molecule's end for every later index.
  EXPECT_EQ(w->mrdCount(0), 2);
  EXPECT_EQ((std::vector<int>{w->mrdPosition(0, 0), w->mrdPosition(0, 1), w->mrdPosition(0, 2), w->mrdPosition(0, 7)}),
            (std::vector<int>{100, 400, 1000, 1000}));
  EXPECT_EQ(w->mrdInfo(0, 0), "ab");
  EXPECT_FALSE(w->mrdIsMethylation(0, 1));
  EXPECT_TRUE(w->mrdWithInfo());
  // Any other row is no row.
  EXPECT_EQ(w->mrdCount(1), -1);
  EXPECT_EQ(w->mrdPosition(1, 0), -1);
  EXPECT_EQ(w->mrdInfo(1, 0), "");
  EXPECT_FALSE(w->mrdIsMethylation(1, 0));

  // The first index past each end throws, unlike the map row above, which answers the molecule's
  // end or -1.
  EXPECT_THROW(w->iwiEnzyme(2), rb::OutOfBoundsException);
  EXPECT_THROW(w->iwiLength(2), rb::OutOfBoundsException);
  EXPECT_THROW(w->iwiSize(3), rb::OutOfBoundsException);
}

TEST_F(InfoImage, AnEmptyGroupHasNoPositionAndItsMapEndsAtTheMoleculesEnd) {
  EXPECT_EQ(w->iwiCount(), 0);
  EXPECT_EQ(w->iwiLengthCount(), 0);
  EXPECT_EQ(w->mrdCount(0), 0);
  // With no cuts, index 0 is already past the last one and gives the length, 1000.
  EXPECT_EQ(w->mrdPosition(0, 0), 1000);
  EXPECT_TRUE(w->mrdWithInfo());
}

// The command proposes the owner's name with the shown tab's suffix and
// writes the tab's image into the chosen file.
TEST_F(InfoImage, SaveAsImageWritesTheShownTabsImage) {
  ASSERT_TRUE(w->AppendData("EcoRI"));
  ASSERT_TRUE(w->AppendData("BamHI"));
  struct Case {
    int tab;
    std::string name;
    std::string shows;  // a text only that tab's image has
  };
  QTemporaryDir dir;
  for (const Case& c : {Case{0, "pBR322_Info.pct", "Recognition"}, Case{1, "pBR322_Length.pct", "Band Size"},
                        Case{2, "pBR322_InfoMap.pct", "a.EcoRI "}}) {
    SCOPED_TRACE(c.name);
    // The tab is set before the command because both the proposed name and the image depend on it.
    w->TabPanel1()->SetValue(c.tab);
    const fs::path path = fs::path(dir.path().toStdString()) / c.name;
    // Emptied on each pass, so the search below finds this pass's dialog and not an earlier one.
    ui.calls.clear();
    ui.fileAnswers.push_back(rb::FolderItem(path));
    // Registered before HandleMenu, since the type dialog appears while the command is running and
    // must be answered there.
    testsupport::WhenShown<ImageTypeSelectDialog>([](ImageTypeSelectDialog& d) {
      d.VectorRBtn()->SetValue(true);
      d.OKBtn()->Push();
    });
    // False is the expected return even though the command does its work, as the checks on the
    // dialog and the file show.
    EXPECT_FALSE(w->HandleMenu("FileSaveAsImage", 0));
    EXPECT_NE(
        std::find(ui.calls.begin(), ui.calls.end(), "SaveFileDialog: Save as | PICT Images, saved as .pct | " + c.name),
        ui.calls.end());
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_TRUE(fs::is_regular_file(path));
    const PictFile pict = ReadPict([&path] {
      std::ifstream in(path, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    ASSERT_TRUE(pict.ok()) << pict.error;
    std::vector<std::string> texts;
    for (const PictText& t : pict.texts) texts.push_back(t.macRoman);
    // Also guards the texts.front() below, which is undefined on an empty vector.
    ASSERT_FALSE(texts.empty()) << "a vector picture";
    EXPECT_EQ(texts.front(), "Information: pBR322");
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.shows), texts.end());
  }
}

}  // namespace
