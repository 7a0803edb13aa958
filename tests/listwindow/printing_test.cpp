// Printing a list window with the map, driven as a user does: the print
// range dialog, the print dialog (recorded, printing to a PDF), then the
// pages read back with pdftotext. Page count and "(k/N)" titles, a chosen
// page range, a range past the last page (what the printout has of it
// prints, or the user is told how many pages there are), an empty list, a
// page too small, the cancel paths, the zoom and range left afterwards, the
// information line of a printed range, and a second print with the stored
// setup opening no extra job.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QTimer>

#include "app/app.h"
#include "app/app_.h"
#include "app/menu.h"
#include "app/printjob.h"
#include "framework/application.h"
#include "framework/bevelbutton.h"
#include "framework/menuitem.h"
#include "framework/picture.h"
#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "framework/statictext.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "outputfixture.h"
#include "support/pagecounter.h"
#include "support/yieldsweep.h"
#include "views/graphiclist.h"

namespace {

using outputtest::AnswerRange;
using outputtest::PdfPages;
using testsupport::YieldSweep;

class PrintWithMap : public searchtest::SearchTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    pdf = folder.filePath("map.pdf").toStdString();
    ui.printToFile = pdf;
  }
  void TearDown() override {
    for (rb::Window* x : rb::Window::Windows()) x->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ListWindow::SetSearchCatalogue(nullptr);
  }
  // A window of `rows` enzyme rows over 300 bases, none cutting.
  ListWindow* OpenRows(int rows) {
    ListWindow::SetSearchCatalogue(outputtest::RowsCatalogue(rows));
    return outputtest::OpenWindow(std::string(300, 'A'), "rows", false);
  }
  // Stores a page setup 400 points wide whose row area holds `rows` rows at
  // 72 dpi (no margins), for the window and every later one.
  static void StorePageOfRows(ListWindow* w, int rows, int width = 400) {
    rb::Picture probe(10, 10);
    rb::Graphics& g = *probe.Graphics();
    const int band = PrintJob::HeaderHeight(g, 1.0);
    App_::SetTextFont(&g, "System");
    g.SetTextSize(10);
    const int height = band + g.TextHeight() + rows * 20 + 10;
    rb::PrinterSetup setup;
    setup.SetPageLayout(
        QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    w->Data().Preferences()->SetPrintPageSetupString(setup.SetupString());
  }
  bool Print(ListWindow* w) { return w->HandleMenu("FilePrint", -1); }

  QTemporaryDir folder;
  std::string pdf;
  rb::UiRecorder ui;
};

TEST_F(PrintWithMap, EveryRowPrintsOnNumberedPagesUnderTheTitleAndTheInformationLine) {
  ListWindow* w = OpenRows(12);
  StorePageOfRows(w, 5);
  AnswerRange(true);
  EXPECT_TRUE(Print(w));
  const std::vector<std::string> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NE(pages[k].find("Map: rows (" + std::to_string(k + 1) + "/3)"), std::string::npos) << pages[k];
    EXPECT_NE(pages[k].find("Sequence Length: 300 bp (1 - 300)"), std::string::npos);
  }
  // Rows 1-5, 6-10 and 11-12, in the window's order (all without cuts:
  // by id).
  EXPECT_NE(pages[0].find("Enz05"), std::string::npos);
  EXPECT_EQ(pages[0].find("Enz06"), std::string::npos);
  EXPECT_NE(pages[1].find("Enz06"), std::string::npos);
  EXPECT_NE(pages[1].find("Enz10"), std::string::npos);
  EXPECT_NE(pages[2].find("Enz12"), std::string::npos);
  EXPECT_EQ(pages[2].find("Enz10"), std::string::npos);
  EXPECT_EQ(testsupport::PdfInfo(pdf)["Title"], "Map: rows") << "the job is named as its header";
  // The confirmed print dialog stored the setup.
  EXPECT_EQ(ui.calls, std::vector<std::string>{"PrintDialog"});
  EXPECT_NE(w->Data().Preferences()->GetPrintPageSetupString(), "");
}

// A printout of more pages than a 16-bit count holds: 32,001 rows on pages
// of one row each. With all pages chosen in the print dialog every page
// prints, the last one under the header that counts them all and with the
// last row. The pages are counted, not printed.
TEST_F(PrintWithMap, AllPagesOfMoreThan32000PrintToTheLast) {
  constexpr int kRows = 32001;
  ListWindow* w = OpenRows(kRows);
  StorePageOfRows(w, 1);
  testsupport::CountedPrinting counting;
  AnswerRange(true);
  EXPECT_TRUE(Print(w));
  EXPECT_EQ(counting.Counted().pages, kRows);
  EXPECT_TRUE(counting.LastPageShows("Map: rows (32001/32001)"));
  EXPECT_TRUE(counting.LastPageShows("Enz32001"));
}

TEST_F(PrintWithMap, PagesTwoToThreeOfFivePrintWithoutABreakBeforeTheFirst) {
  ListWindow* w = OpenRows(25);
  StorePageOfRows(w, 5);
  ui.printRange = {2, 3};
  AnswerRange(true);
  EXPECT_TRUE(Print(w));
  const std::vector<std::string> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("Map: rows (2/5)"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("Enz06"), std::string::npos);
  EXPECT_NE(pages[1].find("Map: rows (3/5)"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("Enz15"), std::string::npos);
}

// A page range or a list of pages against a printout of three pages (12
// rows, 5 a page), printed to PDF. Wholly past the end, also with copies,
// no job reaches the printer and the user is told how many pages there
// are; otherwise the pages of it the printout has print in page order
// under their headers. An empty printout (no rows shown) left at all pages prints
// nothing and says nothing; a range typed for it is told there is none.
TEST_F(PrintWithMap, ARangePastTheLastPagePrintsThePagesItHoldsOrSaysHowManyThereAre) {
  struct Case {
    const char* name;
    bool hideAll;
    rb::PageRange range;
    // The header and the last row of each page printed.
    std::vector<std::pair<std::string, std::string>> pages;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"wholly past the end", false, {4, 9}, {}, {"The printout has 3 pages."}},
      {"from the first page after the end, two copies", false, {4, 4, 2, true}, {}, {"The printout has 3 pages."}},
      {"partly past the end", false, {2, 9}, {{"Map: rows (2/3)", "Enz10"}, {"Map: rows (3/3)", "Enz12"}}, {}},
      {"exactly the last page", false, {3, 3}, {{"Map: rows (3/3)", "Enz12"}}, {}},
      {"all pages of an empty printout", true, rb::PageRange(), {}, {}},
      {"typed for an empty printout", true, {1, 3}, {}, {"The printout has 0 pages."}},
      {"a list typed out of order",
       false,
       *rb::PageRange::FromText("3, 1"),
       {{"Map: rows (1/3)", "Enz05"}, {"Map: rows (3/3)", "Enz12"}},
       {}},
      {"a list partly past the end", false, *rb::PageRange::FromText("2, 5-9"), {{"Map: rows (2/3)", "Enz10"}}, {}},
      {"a list wholly past the end", false, *rb::PageRange::FromText("4, 6-9"), {}, {"The printout has 3 pages."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListWindow* w = OpenRows(12);
    StorePageOfRows(w, 5);
    if (c.hideAll) w->ShowHideZero(true);
    ui.printRange = c.range;
    ui.messages.clear();
    const int jobs = rb::PrinterGraphics::JobsBegun();
    AnswerRange(true);
    EXPECT_TRUE(Print(w));
    EXPECT_EQ(ui.messages, c.messages);
    if (c.pages.empty()) {
      EXPECT_FALSE(std::filesystem::exists(pdf));
      EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs) << "no job reached the printer";
    } else {
      EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs + 1);
      const std::vector<std::string> pages = PdfPages(pdf);
      ASSERT_EQ(pages.size(), c.pages.size());
      for (size_t k = 0; k < pages.size(); ++k) {
        EXPECT_NE(pages[k].find(c.pages[k].first), std::string::npos) << pages[k];
        EXPECT_NE(pages[k].find(c.pages[k].second), std::string::npos) << pages[k];
      }
    }
    w->Close();
    std::filesystem::remove(pdf);
  }
}

TEST_F(PrintWithMap, APageTooSmallForOneRowPrintsNothingAndSaysSo) {
  struct Case {
    const char* name;
    int rows;
    int width;
  };
  for (const Case& c : {Case{"too low for one row", 0, 400}, Case{"narrower than the enzyme list", 5, 100}}) {
    SCOPED_TRACE(c.name);
    rb::UiRecorder local;
    local.printToFile = pdf;
    ListWindow* w = OpenRows(3);
    StorePageOfRows(w, c.rows, c.width);
    AnswerRange(true);
    Print(w);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(local.calls,
              (std::vector<std::string>{"PrintDialog", "Beep", "MsgBox: The page is too small to print."}));
    w->Close();
  }
}

TEST_F(PrintWithMap, CancellingPrintsNothingAndKeepsWhatEachDialogLeaves) {
  ListWindow* w = OpenRows(3);
  StorePageOfRows(w, 5);
  const std::string stored = w->Data().Preferences()->GetPrintPageSetupString();

  // Cancel in the range dialog: no print dialog, range and setup unchanged.
  AnswerRange(false);
  EXPECT_FALSE(Print(w));
  EXPECT_TRUE(ui.calls.empty());
  int32_t start = -1, end = -1;
  w->GetPrintRange(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 300);

  // Cancel in the print dialog: the confirmed range stays for the next job,
  // the setup is not stored.
  ui.acceptPrint = false;
  AnswerRange(true, "101", "200");
  EXPECT_FALSE(Print(w));
  EXPECT_EQ(ui.calls, std::vector<std::string>{"PrintDialog"});
  w->GetPrintRange(start, end);
  EXPECT_EQ(start, 100);
  EXPECT_EQ(end, 200);
  EXPECT_EQ(w->Data().Preferences()->GetPrintPageSetupString(), stored);
  EXPECT_FALSE(std::filesystem::exists(pdf));

  std::string shown;
  AnswerRange(false, "", "", &shown);
  Print(w);
  EXPECT_EQ(shown, "101-200");
}

TEST_F(PrintWithMap, AZoomedWindowPrintsAtFullWidthAndKeepsItsZoom) {
  ListWindow* w = OpenRows(3);
  StorePageOfRows(w, 5);
  w->ToLargeBtn_Action();
  w->ToLargeBtn_Action();
  ASSERT_EQ(w->ScaleText()->Text(), "400");
  const int zoomedWidth = w->MapList()->mWidth;
  AnswerRange(true);
  EXPECT_TRUE(Print(w));
  EXPECT_EQ(w->ScaleText()->Text(), "400");
  EXPECT_EQ(w->MapList()->mWidth, zoomedWidth);
  ASSERT_EQ(PdfPages(pdf).size(), 1u);
}

// The pages yield, and the events delivered there resize the window; the
// screen zooms too (a click of the user's no longer reaches a window that
// prints, the zoom's own code still can): the screen's map takes other
// widths, the printed map keeps the page's.
TEST_F(PrintWithMap, ResizingOrZoomingTheWindowWhileItPrintsChangesNoPage) {
  ListWindow* w = OpenRows(60);
  StorePageOfRows(w, 3);
  AnswerRange(true);
  ASSERT_TRUE(Print(w));
  const std::string alone = testsupport::PdfWithoutDate(pdf);
  ASSERT_FALSE(alone.empty());
  const QSize size = w->size();
  YieldSweep sweep(w, {YieldSweep::Resize(w, size + QSize(300, 0), size),
                       YieldSweep::Move{"zoom in", [w] { w->ToLargeBtn_Action(); }}});
  sweep.Stop();
  AnswerRange(true);
  QTimer::singleShot(0, [&sweep] { sweep.Resume(); });
  ASSERT_TRUE(Print(w));
  sweep.Stop();
  EXPECT_GE(sweep.MovesMade(), 2);
  EXPECT_NE(w->ScaleText()->Text(), "100") << "the screen did not zoom";
  EXPECT_TRUE(testsupport::PdfWithoutDate(pdf) == alone) << "the moves changed the pages";
}

TEST_F(PrintWithMap, TheInformationLineShowsThePrintedRangeAndItsTickSpacing) {
  ListWindow::SetSearchCatalogue(outputtest::RowsCatalogue(2));
  ListWindow* w = outputtest::OpenWindow(std::string(5386, 'A'), "pLW", true);
  struct Case {
    int32_t start, end;
    int width;
    const char* line;
  };
  const Case cases[] = {
      {0, 5386, 480, "Sequence Length: 5,386 bp (1 - 5386)     Scale Size: 100 bp    (Circular)"},
      {0, 5386, 100, "Sequence Length: 5,386 bp (1 - 5386)     Scale Size: 1,000 bp    (Circular)"},
      {4000, 4100, 480, "Sequence Length: 5,386 bp (4001 - 4100)     Scale Size: 1 bp    (Circular)"},
  };
  for (const Case& c : cases) {
    w->SetPrintRange(c.start, c.end);
    EXPECT_EQ(w->GetInfoStringForPrint(c.width, 1.0), c.line);
  }
}

TEST_F(PrintWithMap, PageSetupStoresTheSetupOnlyWhenConfirmedAndThePrintUsesIt) {
  ListWindow* w = OpenRows(12);
  ui.acceptPageSetup = false;
  EXPECT_FALSE(w->HandleMenu("FilePageSetup", -1));
  EXPECT_EQ(w->Data().Preferences()->GetPrintPageSetupString(), "");
  // A confirmed page setup is stored as the dialog left it; the next print
  // takes it: 5 rows a page make 3 pages.
  StorePageOfRows(w, 5);
  rb::PrinterSetup expected;
  expected.SetSetupString(w->Data().Preferences()->GetPrintPageSetupString());
  ui.acceptPageSetup = true;
  EXPECT_TRUE(w->HandleMenu("FilePageSetup", -1));
  EXPECT_EQ(w->Data().Preferences()->GetPrintPageSetupString(), expected.SetupString());
  AnswerRange(true);
  EXPECT_TRUE(Print(w));
  EXPECT_EQ(PdfPages(pdf).size(), 3u);
}

TEST_F(PrintWithMap, TheOutputCommandsAreEnabledOnceTheWindowHasResults) {
  const char* const commands[] = {
      "FilePageSetup",   "FilePrint",      "FilePrintWithoutMap",      "SequenceSearchSelection",
      "FileSaveAsImage", "FileSaveAsText", "FileSaveAsTextWithoutMap", "ViewPackIsoschizomers"};
  auto* empty = new ListWindow();
  rb::Application::Instance()->UpdateMenuItems(empty, Menu::Shared());
  for (const char* name : commands) EXPECT_FALSE(Menu::Item(name)->Enabled()) << name;
  ListWindow* w = OpenRows(3);
  rb::Application::Instance()->UpdateMenuItems(w, Menu::Shared());
  for (const char* name : commands) EXPECT_TRUE(Menu::Item(name)->Enabled()) << name;
}

// With the application running, printing asks for the printer's maximum
// resolution and stores that request; the next print reads it at 72 and
// opens no printer for it.
class PrintWithTheApplication : public PrintWithMap {
 protected:
  void SetUp() override {
    PrintWithMap::SetUp();
    app = std::make_unique<App>();
    app->SetPreferenceClasses({std::make_shared<CListWindowPref>()});
    app->registerAllClasses();
    app->PreferencesFile().Delete();
    app->loadPreferences();
    ASSERT_TRUE(app->Initialize());
  }
  void TearDown() override {
    PrintWithMap::TearDown();
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::unique_ptr<App> app;
};

TEST_F(PrintWithTheApplication, ASecondPrintWithTheStoredSetupOpensNoExtraJob) {
  ListWindow* w = OpenRows(3);
  int jobs = rb::PrinterGraphics::JobsBegun();
  AnswerRange(true);
  EXPECT_TRUE(Print(w));
  EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs + 1);
  rb::PrinterSetup stored;
  stored.SetSetupString(w->Data().Preferences()->GetPrintPageSetupString());
  EXPECT_EQ(stored.MaxHorizontalResolution(), -1);
  const std::vector<std::string> first = PdfPages(pdf);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NE(first[0].find(app->PrintDateString()), std::string::npos);

  std::filesystem::remove(pdf);
  jobs = rb::PrinterGraphics::JobsBegun();
  AnswerRange(true);
  EXPECT_TRUE(Print(w));
  EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs + 1);
  EXPECT_EQ(PdfPages(pdf), first);
}

}  // namespace
