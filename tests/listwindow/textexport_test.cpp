// The list window's text exports: byte-for-byte golden files (with and
// without the map, hide zero on and off, dual cutters near both ends of a
// linear and a circular molecule, an unpacked isoschizomer group, a TAB in
// a name), the save dialog's proposal, the window's order afterwards, and a
// save failing at each step.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "core/findresultarray.h"
#include "framework/bevelbutton.h"
#include "framework/folderitem.h"
#include "framework/safesave.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"
#include "listwindow/resulttext.h"
#include "outputfixture.h"
#include "support/filebytes.h"
#include "support/safesavesweep.h"

namespace {

std::string Golden(const std::string& name) { return std::string(ORVANE_TEST_DATA) + "/listwindow/" + name; }

using testsupport::FileBytes;

std::vector<std::string> Names(const ListWindow& w) {
  std::vector<std::string> names;
  for (const auto& r : w.Data().m_resultArray->data) names.push_back(r->info->GetName());
  return names;
}

TEST(ResultTextTest, CutsArePlacedAsTheSearchPlacesThem) {
  struct Case {
    const char* name;
    std::vector<int32_t> sites;
    bool dual;
    int32_t offset;
    int32_t length;
    bool circular;
    std::vector<int32_t> cuts;
  };
  const Case cases[] = {
      {"single cuts as stored", {31, 61}, false, 0, 120, false, {31, 61}},
      {"second cuts after the first", {100, 500}, true, 4, 1000, false, {100, 104, 500, 504}},
      {"second cuts before the first, sorted together", {100, 500}, true, -20, 1000, false, {80, 100, 480, 500}},
      {"second cut before base 1 of a linear molecule", {9}, true, -11, 120, false, {9}},
      {"second cut before base 1 of a circular molecule", {9}, true, -11, 120, true, {9, 118}},
      {"second cut past the end of a linear molecule", {113}, true, 9, 120, false, {113}},
      {"second cut past the end of a circular molecule", {113}, true, 9, 120, true, {2, 113}},
      {"no site", {}, true, 9, 120, true, {}},
  };
  std::vector<int32_t> cuts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = searchtest::ResultWith(searchtest::Named(1, "E"), c.sites, c.dual, c.offset);
    ResultText::PlacedCuts(*r, c.length, c.circular, cuts);
    EXPECT_EQ(cuts, c.cuts);
  }
}

class TextExports : public searchtest::SearchTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    ListWindow::SetSearchCatalogue(outputtest::GoldenCatalogue());
    target = std::filesystem::path(folder.path().toStdString()) / "out.txt";
  }
  void TearDown() override {
    rb::SetSafeSaveFailureCountdown(0);
    for (rb::Window* x : rb::Window::Windows()) x->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ListWindow::SetSearchCatalogue(nullptr);
  }
  ListWindow* Open(bool circular, bool hideZero, const std::string& name = "golden") {
    ListWindow* w = outputtest::OpenWindow(outputtest::GoldenSequence(), name, circular);
    w->PackIsoschizomer(false, true);
    w->ShowHideZero(hideZero);
    return w;
  }
  // Chooses `target` in the save dialog and runs the command.
  void Export(ListWindow* w, const char* command) {
    ui.fileAnswers.push_back(rb::FolderItem(target.string()));
    ASSERT_TRUE(w->HandleMenu(command, -1));
  }

  QTemporaryDir folder;
  std::filesystem::path target;
  rb::UiRecorder ui;
};

TEST_F(TextExports, FilesMatchTheGoldenOnesByteForByte) {
  struct Case {
    const char* name;
    bool circular;
    bool hideZero;
    const char* command;
    const char* golden;
    const char* proposed;
  };
  const Case cases[] = {
      {"with the map, linear", false, false, "FileSaveAsText", "export_map_linear.txt", "golden_Map.txt"},
      {"with the map, circular, hide zero", true, true, "FileSaveAsText", "export_map_circular_hidezero.txt",
       "golden_Map.txt"},
      {"without the map", false, false, "FileSaveAsTextWithoutMap", "export_nomap.txt", "golden_NoMap.txt"},
      {"without the map, hide zero", false, true, "FileSaveAsTextWithoutMap", "export_nomap_hidezero.txt",
       "golden_NoMap.txt"},
      {"without the map, circular, hide zero", true, true, "FileSaveAsTextWithoutMap",
       "export_nomap_circular_hidezero.txt", "golden_NoMap.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.calls.clear();
    ListWindow* w = Open(c.circular, c.hideZero);
    Export(w, c.command);
    EXPECT_EQ(FileBytes(target), FileBytes(Golden(c.golden)));
    EXPECT_EQ(ui.calls, std::vector<std::string>{std::string("SaveFileDialog: Save as | Text Files | ") + c.proposed});
    w->Close();
  }
}

TEST_F(TextExports, WithoutTheMapTheWindowEndsInItsOwnOrderAndTwoExportsAgree) {
  for (int32_t type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    ListWindow* w = Open(false, false);
    w->SortResult(type, true);
    const std::vector<std::string> before = Names(*w);
    Export(w, "FileSaveAsTextWithoutMap");
    const std::string first = FileBytes(target);
    Export(w, "FileSaveAsTextWithoutMap");
    EXPECT_EQ(FileBytes(target), first);
    EXPECT_EQ(first, FileBytes(Golden("export_nomap.txt")));
    EXPECT_EQ(Names(*w), before);
    EXPECT_EQ(w->Data().sortType, type);
    EXPECT_EQ(w->Data().Preferences()->GetSortType(), type);
    EXPECT_EQ(w->EnzymeCTitle()->Value(), type == 1);
    EXPECT_EQ(w->CountCTitle()->Value(), type == 2);
    EXPECT_EQ(w->MapCTitle()->Value(), type == 3);
    w->Close();
  }
}

TEST_F(TextExports, ASaveFailingAtAnyStepKeepsTheOldFileSaysSoAndRestoresTheOrder) {
  ListWindow* w = Open(false, false);
  w->SortResult(2, true);
  const std::vector<std::string> order = Names(*w);
  struct Case {
    const char* command;
    const char* golden;
  };
  for (const Case& c : {Case{"FileSaveAsText", "export_map_linear_by_count.txt"},
                        Case{"FileSaveAsTextWithoutMap", "export_nomap.txt"}}) {
    SCOPED_TRACE(c.command);
    const int failedSteps = SweepSaveFailures(
        rb::FolderItem(target.string()),
        [&] {
          ui.messages.clear();
          Export(w, c.command);
          EXPECT_EQ(Names(*w), order);
          EXPECT_EQ(w->Data().Preferences()->GetSortType(), 2);
          if (ui.messages.empty()) return true;
          EXPECT_EQ(ui.messages, std::vector<std::string>{"The file out.txt could not be saved.\nInput/output error."});
          return false;
        },
        FileBytes(Golden(c.golden)));
    EXPECT_GE(failedSteps, 3);  // the temporary file, the close, the rename at least
  }
}

// A name holding a NUL, an escape sequence and a byte of no UTF-8 reaches
// the file as text a spreadsheet opens whole and a terminal shows as it is:
// the controls become spaces, the byte U+FFFD (they were written raw).
TEST_F(TextExports, ControlsAndBytesOfNoUtf8InANameReachTheFileAsText) {
  auto catalogue = outputtest::GoldenCatalogue();
  catalogue->FindById(1)->SetCC(std::string("New") + '\0' + "England\x1b[31m\xFF");
  ListWindow::SetSearchCatalogue(catalogue);
  const auto golden = [](const char* name) {
    const std::string plain = "EcoRI/New England";
    const std::string written = plain + " [31m\xEF\xBF\xBD";
    std::string text = FileBytes(Golden(name));
    for (size_t at = 0; (at = text.find(plain, at)) != std::string::npos; at += written.size())
      text.replace(at, plain.size(), written);
    return text;
  };
  for (const auto& [command, file] : {std::pair{"FileSaveAsText", "export_map_linear.txt"},
                                      std::pair{"FileSaveAsTextWithoutMap", "export_nomap.txt"}}) {
    SCOPED_TRACE(command);
    ListWindow* w = Open(false, false);
    Export(w, command);
    EXPECT_EQ(FileBytes(target), golden(file));
    w->Close();
  }
}

TEST_F(TextExports, CancellingTheDialogWritesNothingAndAProposedNameIsMadeFitForAFile) {
  ListWindow* w = Open(false, false, "pBR:322/a");
  EXPECT_TRUE(w->HandleMenu("FileSaveAsTextWithoutMap", -1));
  EXPECT_EQ(ui.calls, std::vector<std::string>{"SaveFileDialog: Save as | Text Files | pBR_322_a_NoMap.txt"});
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(std::filesystem::is_empty(target.parent_path()));
}

// A circle of 60 bases whose cuts at the origin are stored as 0 by some
// enzymes and as 60 by others: one GAATTC site across the origin, read from
// a key triplet before it (Before) and after it (After); a dual cutter whose
// second cut is the origin (Dual: 21 and 0); a pair whose forward strand cuts
// at the origin and whose reverse strand cuts after base 9 (Pair); one cut
// after base 45 (Late) and two after 29 and 37 (Two); a dual cutter of the
// GAATTC site whose cuts lie an odd distance apart across the origin (Odd:
// 56 and 63, that is 3). Every text gives each cut at the origin as 0 in its
// positions, and a single cut there as 0 in its mean; Dual's mean takes its
// second cut beside its first, as 60 (21 and 60: 40.5), Odd's mean lies half
// a base before the origin and is written as 0, never as 60, and the map
// order sorts by those means, Odd's with the origin.
TEST_F(TextExports, ACutAtTheOriginIsZeroInEveryTextAndInTheMapOrder) {
  using searchtest::EnzymeFields;
  std::shared_ptr<EnzymeArray> catalogue = searchtest::Catalogue({
      {.id = 1, .name = "Before", .site = "GAATTC", .cutPos = 1},
      {.id = 2, .name = "After", .site = "GAATTC", .cutPos = 1, .keyPos = 2},
      {.id = 3, .name = "Late", .site = "CCGG", .cutPos = 1},
      {.id = 4, .name = "Dual", .site = "CTCGAG", .cutPos = 1, .dual = true, .cutPos2 = 40},
      {.id = 5, .name = "Pair", .site = "GGATGA", .cutPos = 11, .pairId = 6},
      {.id = 6, .name = "Pair", .site = "TCATCC", .cutPos = 0, .pairId = 5},
      {.id = 7, .name = "Two", .site = "GTAC", .cutPos = 2},
      {.id = 8, .name = "Odd", .site = "GAATTC", .cutPos = -3, .dual = true, .cutPos2 = 4},
  });
  ListWindow::SetSearchCatalogue(catalogue);
  std::string circle(60, 'A');
  for (const auto& [first, site] : std::vector<std::pair<size_t, std::string>>{{1, "AATTC"},
                                                                               {10, "TCATCC"},
                                                                               {21, "CTCGAG"},
                                                                               {28, "GTAC"},
                                                                               {36, "GTAC"},
                                                                               {45, "CCGG"},
                                                                               {50, "GGATGA"},
                                                                               {60, "G"}}) {
    circle.replace(first - 1, site.size(), site);
  }
  ListWindow* w = outputtest::OpenWindow(circle, "origin", true);
  w->SortResult(3, true);
  EXPECT_EQ(Names(*w), (std::vector<std::string>{"Before", "After", "Late", "Odd", "Pair", "Two", "Dual"}));

  Export(w, "FileSaveAsTextWithoutMap");
  EXPECT_EQ(FileBytes(target),
            "ENZYME ABC LIST\nName\tCutNo\tAverage\n"
            "After\t1\t0\nBefore\t1\t0\nDual\t2\t41\nLate\t1\t45\nOdd\t2\t0\nPair\t2\t5\nTwo\t2\t33\n"
            "\nCLEAVAGE NUMBER LIST\nName\tCutNo\tAverage\n"
            "Before\t1\t0\nAfter\t1\t0\nLate\t1\t45\nOdd\t2\t0\nPair\t2\t5\nTwo\t2\t33\nDual\t2\t41\n");
  Export(w, "FileSaveAsText");
  EXPECT_EQ(FileBytes(target),
            "Name\tCutNo\nBefore\t1\t0\nAfter\t1\t0\nLate\t1\t45\nOdd\t2\t3\t56\nPair\t2\t0\t9\n"
            "Two\t2\t29\t37\nDual\t2\t0\t21\n");
  w->Close();
}

}  // namespace
