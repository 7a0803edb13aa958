// "Print Without Map...": both dialogs every time, the two lists on paper in
// name order and in map order (read back with pdftotext), only the second
// of two pages, a range past the last page, the window's order and stored
// sort type while it prints and afterwards, cancel paths, and a page too
// small.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "app/app_.h"
#include "app/printjob.h"
#include "framework/bevelbutton.h"
#include "framework/picture.h"
#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "framework/scheduler.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"
#include "outputfixture.h"

namespace {

using outputtest::PdfPages;

// Where each text stands in `text`, in order; npos for one missing.
std::vector<size_t> PlacesOf(const std::string& text, const std::vector<std::string>& words, size_t from = 0) {
  std::vector<size_t> places;
  for (const std::string& w : words) {
    const size_t at = text.find(w, from);
    places.push_back(at);
    if (at != std::string::npos) from = at + w.size();
  }
  return places;
}

bool AllFound(const std::vector<size_t>& places) {
  for (size_t p : places)
    if (p == std::string::npos) return false;
  return true;
}

class PrintWithoutMap : public searchtest::SearchTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    pdf = folder.filePath("lists.pdf").toStdString();
    ui.printToFile = pdf;
    ListWindow::SetSearchCatalogue(outputtest::GoldenCatalogue());
    w = outputtest::OpenWindow(outputtest::GoldenSequence(), "golden", false);
    w->PackIsoschizomer(false, true);
  }
  void TearDown() override {
    for (rb::Window* x : rb::Window::Windows()) x->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ListWindow::SetSearchCatalogue(nullptr);
  }
  // A page whose columns hold `lines` lines of the fixed font.
  void StorePageOfLines(int lines) {
    rb::Picture probe(10, 10);
    rb::Graphics& g = *probe.Graphics();
    const int band = PrintJob::HeaderHeight(g, 1.0);
    App_::SetTextFont(&g, "Monaco");
    g.SetTextSize(9);
    const int height = band + lines * g.TextHeight() + g.TextHeight() / 2;
    rb::PrinterSetup setup;
    setup.SetPageLayout(QPageLayout(QPageSize(QSizeF(400, height), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    w->Data().Preferences()->SetPrintWithoutMapSetupString(setup.SetupString());
  }
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (const auto& r : w->Data().m_resultArray->data) names.push_back(r->info->GetName());
    return names;
  }
  void ExpectOrderOfTheWindow(int32_t type) {
    EXPECT_EQ(w->Data().sortType, type);
    EXPECT_EQ(w->Data().Preferences()->GetSortType(), type);
    EXPECT_EQ(w->CountCTitle()->Value(), type == 2);
    EXPECT_EQ(w->MapCTitle()->Value(), type == 3);
  }

  QTemporaryDir folder;
  std::string pdf;
  rb::UiRecorder ui;
  ListWindow* w = nullptr;
};

const std::vector<std::string> kNameOrder = {"BamHI",     "DpnII",   "DualL", "DualR",
                                             "EcoRI/New", "HindIII", "MboI",  "Sau3AI"};
const std::vector<std::string> kMapOrder = {"DualL", "DualR", "EcoRI/New", "Sau3AI",
                                            "MboI",  "DpnII", "BamHI",     "HindIII"};

TEST_F(PrintWithoutMap, BothListsPrintInTheirOrdersAndTheWindowKeepsItsOwn) {
  w->SortResult(2, true);
  const std::vector<std::string> before = RowNames();
  ASSERT_TRUE(w->HandleMenu("FilePrintWithoutMap", -1));
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"PageSetupDialog", "PrintDialog"}));
  EXPECT_NE(w->Data().Preferences()->GetPrintWithoutMapSetupString(), "");
  // The printout with the map keeps its own setup.
  EXPECT_EQ(w->Data().Preferences()->GetPrintPageSetupString(), "");

  const std::vector<std::string> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1u);
  const std::string& text = pages[0];
  EXPECT_NE(text.find("Map: golden (1/1)"), std::string::npos) << text;
  EXPECT_EQ(testsupport::PdfInfo(pdf)["Title"], "Map: golden") << "the job is named as its header";
  const size_t names = text.find("ENZYME ABC LIST");
  const size_t cuts = text.find("CLEAVAGE NUMBER LIST");
  ASSERT_NE(names, std::string::npos);
  ASSERT_NE(cuts, std::string::npos);
  EXPECT_TRUE(AllFound(PlacesOf(text.substr(names, cuts - names), kNameOrder))) << text;
  EXPECT_TRUE(AllFound(PlacesOf(text.substr(cuts), kMapOrder))) << text;
  // Cut number and rounded mean: DualL cuts the linear molecule once, at 9;
  // Sau3AI's mean is 87.5.
  EXPECT_TRUE(AllFound(
      PlacesOf(text.substr(cuts), {"DualL", "1", "(AV.9)", "EcoRI/New", "2", "(AV.46)", "Sau3AI", "2", "(AV.88)"})))
      << text;

  ExpectOrderOfTheWindow(2);
  EXPECT_EQ(RowNames(), before);
}

// The printing yields, and a paint there shows the window's rows, a click
// there picks one: they keep the window's own order all along.
TEST_F(PrintWithoutMap, TheWindowKeepsItsOrderWhileItPrints) {
  ListWindow::SetSearchCatalogue(outputtest::RowsCatalogue(600));
  w = outputtest::OpenWindow(std::string(300, 'A'), "rows", false);
  w->SortResult(2, true);
  const std::vector<std::string> before = RowNames();
  std::vector<std::vector<std::string>> atYields;
  rb::SetEventPump([&] { atYields.push_back(RowNames()); }, 0);
  ASSERT_TRUE(w->HandleMenu("FilePrintWithoutMap", -1));
  rb::SetEventPump(nullptr);
  ASSERT_GE(atYields.size(), 2u) << "the printing yielded too seldom";
  for (const std::vector<std::string>& shown : atYields) EXPECT_EQ(shown, before);
}

TEST_F(PrintWithoutMap, OnlyTheSecondOfTwoPagesStartsOnTheFirstSheetInMapOrder) {
  // 8 results make 21 lines; 11 lines a column, one column a page: lines
  // 11 to 20, the map-order list, are page 2.
  StorePageOfLines(11);
  ui.printRange = {2, 2};
  ASSERT_TRUE(w->HandleMenu("FilePrintWithoutMap", -1));
  const std::vector<std::string> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1u);
  const std::string& text = pages[0];
  EXPECT_NE(text.find("Map: golden (2/2)"), std::string::npos) << text;
  EXPECT_EQ(text.find("ENZYME ABC LIST"), std::string::npos);
  const size_t cuts = text.find("CLEAVAGE NUMBER LIST");
  ASSERT_NE(cuts, std::string::npos) << text;
  EXPECT_TRUE(AllFound(PlacesOf(text.substr(cuts), kMapOrder))) << text;
  ExpectOrderOfTheWindow(3);
}

// The two pages above (or three, on pages of 7 lines), against a range
// or a list of pages: wholly past the last page no job reaches the printer
// and the user is told how many pages there are; otherwise the pages of it
// the printout has print in page order.
TEST_F(PrintWithoutMap, ARangePastTheLastPagePrintsThePagesItHoldsOrSaysHowManyThereAre) {
  struct Case {
    const char* name;
    int linesAPage;
    rb::PageRange range;
    std::vector<std::string> headers;  // of the pages printed
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"wholly past the end", 11, {3, 5}, {}, {"The printout has 2 pages."}},
      {"partly past the end", 11, {2, 5}, {"Map: golden (2/2)"}, {}},
      {"a list typed out of order",
       7,
       *rb::PageRange::FromText("3, 1"),
       {"Map: golden (1/3)", "Map: golden (3/3)"},
       {}},
      {"a list partly past the end", 7, *rb::PageRange::FromText("2, 4-9"), {"Map: golden (2/3)"}, {}},
      {"a list wholly past the end", 7, *rb::PageRange::FromText("4, 6"), {}, {"The printout has 3 pages."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StorePageOfLines(c.linesAPage);
    ui.printRange = c.range;
    ui.messages.clear();
    const int jobs = rb::PrinterGraphics::JobsBegun();
    ASSERT_TRUE(w->HandleMenu("FilePrintWithoutMap", -1));
    EXPECT_EQ(ui.messages, c.messages);
    EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs + (c.headers.empty() ? 0 : 1));
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), c.headers.size());
    for (size_t k = 0; k < pages.size(); ++k) EXPECT_NE(pages[k].find(c.headers[k]), std::string::npos) << pages[k];
    std::filesystem::remove(pdf);
  }
}

TEST_F(PrintWithoutMap, CancellingEitherDialogPrintsAndStoresNothing) {
  w->SortResult(1, true);
  ui.acceptPageSetup = false;
  w->HandleMenu("FilePrintWithoutMap", -1);
  EXPECT_EQ(ui.calls, std::vector<std::string>{"PageSetupDialog"});

  ui.calls.clear();
  ui.acceptPageSetup = true;
  ui.acceptPrint = false;
  w->HandleMenu("FilePrintWithoutMap", -1);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"PageSetupDialog", "PrintDialog"}));
  EXPECT_EQ(w->Data().Preferences()->GetPrintWithoutMapSetupString(), "");
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(w->Data().sortType, 1);
}

TEST_F(PrintWithoutMap, APageTooSmallForOneLinePrintsNothingAndSaysSo) {
  StorePageOfLines(0);
  w->HandleMenu("FilePrintWithoutMap", -1);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"PageSetupDialog", "PrintDialog", "Beep",
                                                "MsgBox: The page is too small to print."}));
  EXPECT_FALSE(std::filesystem::exists(pdf));
  ExpectOrderOfTheWindow(3);
}

}  // namespace
