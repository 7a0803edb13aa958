// The print rules every window's printing keeps: a stored setup that asks
// for the printer's maximum resolution is read at 72 without opening a
// printer; page breaks only between drawn pages; a job without a page is
// aborted and leaves no output; a page too small says so; a page range
// past the last page prints what it holds of the printout or says how many
// pages there are; the page header's geometry at print scale; and
// printouts of more pages than a 16-bit count holds.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QProcess>
#include <QTemporaryDir>

#include "app/app.h"
#include "app/printjob.h"
#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "framework/uirecorder.h"
#include "support/pagecounter.h"
#include "support/pdftext.h"
#include "views/recordinggraphics.h"

namespace {

int PdfPages(const std::string& path) {
  QProcess info;
  info.start("pdfinfo", {QString::fromStdString(path)});
  if (!info.waitForFinished(20000)) return -1;
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

std::string StoredSetup(int maxResolution) {
  rb::PrinterSetup setup;
  setup.SetMaxHorizontalResolution(maxResolution);
  setup.SetMaxVerticalResolution(maxResolution);
  return setup.SetupString();
}

TEST(PrintJobTest, AStoredMaximumResolutionIsReadAt72WithoutOpeningAPrinter) {
  struct Case {
    const char* name;
    std::string stored;
    int resolution;
  };
  const Case cases[] = {
      {"nothing stored", "", 72},
      {"the printer's maximum", StoredSetup(-1), 72},
      {"a resolution of its own", StoredSetup(144), 144},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int jobs = rb::PrinterGraphics::JobsBegun();
    rb::PrinterSetup setup;
    PrintJob::TakeStoredSetup(setup, c.stored);
    EXPECT_EQ(setup.MaxHorizontalResolution(), c.resolution);
    EXPECT_EQ(setup.MaxVerticalResolution(), c.resolution);
    EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs);
  }
}

TEST(PrintJobTest, PagesBreakOnlyBetweenDrawnPagesAndAJobWithoutAPageLeavesNothing) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    int pages;
  };
  for (const Case& c : {Case{"no page", 0}, Case{"one page", 1}, Case{"three pages", 3}}) {
    SCOPED_TRACE(c.name);
    rb::UiRecorder ui;
    const std::string pdf = dir.filePath(QString("job%1.pdf").arg(c.pages)).toStdString();
    rb::PrinterSetup setup;
    setup.SetOutputFile(pdf);
    const int jobs = rb::PrinterGraphics::JobsBegun();
    {
      PrintJob job(rb::OpenPrinter(setup), "Map: pBR322.fasta");
      ASSERT_NE(job.Graphics(), nullptr);
      // Measuring alone starts nothing.
      EXPECT_EQ(PrintJob::HeaderHeight(*job.Graphics(), 1.0) > 0, true);
      for (int page = 0; page < c.pages; ++page) {
        job.StartPage();
        job.Graphics()->DrawString("page " + std::to_string(page + 1), 10, 20);
      }
    }
    if (c.pages == 0) {
      EXPECT_FALSE(std::filesystem::exists(pdf));
      EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs);
    } else {
      EXPECT_EQ(PdfPages(pdf), c.pages);
      EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs + 1);
    }
    EXPECT_TRUE(ui.calls.empty());
  }
}

TEST(PrintJobTest, APageTooSmallPrintsNothingBeepsAndSaysSo) {
  QTemporaryDir dir;
  const std::string pdf = dir.filePath("small.pdf").toStdString();
  rb::UiRecorder ui;
  rb::PrinterSetup setup;
  setup.SetOutputFile(pdf);
  PrintJob job(rb::OpenPrinter(setup), "Map: pBR322.fasta");
  job.RefuseSmallPage();
  EXPECT_EQ(job.Graphics(), nullptr);
  job.StartPage();  // nothing left to start
  job.Finish();
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"Beep", "MsgBox: The page is too small to print."}));
}

// A page range or a list of pages typed in the print dialog, printed as
// every window prints (the pages chosen, under their headers, once the job
// knows the printout's page count) to PDF: the pages of it that the
// printout has print, in page order; pages wholly past the last page open
// no job, also with copies, and the user is told how many pages there are,
// once. Left at all pages, an empty printout prints nothing and says
// nothing.
TEST(PrintJobTest, ARangePastTheLastPagePrintsThePagesItHoldsOrSaysHowManyThereAre) {
  App app;  // the header's date
  struct Case {
    const char* name;
    int pageCount;
    rb::PageRange range;
    std::vector<std::string> headers;  // of the pages printed
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"wholly past the end", 5, {7, 9}, {}, {"MsgBox: The printout has 5 pages."}},
      {"from one past the end, three collated copies", 5, {6, 6, 3, true}, {}, {"MsgBox: The printout has 5 pages."}},
      {"the genome's printout", 27863, {35000, 35010}, {}, {"MsgBox: The printout has 27,863 pages."}},
      {"past a printout of one page", 1, {2, 3}, {}, {"MsgBox: The printout has 1 page."}},
      {"typed for an empty printout", 0, {1, 3}, {}, {"MsgBox: The printout has 0 pages."}},
      {"from page 0 for an empty printout", 0, {0, 3}, {}, {"MsgBox: The printout has 0 pages."}},
      {"all pages of an empty printout", 0, rb::PageRange(), {}, {}},
      {"partly past the end", 5, {4, 9}, {"(4/5)", "(5/5)"}, {}},
      {"partly past the end, two copies", 5, {5, 6, 2, false}, {"(5/5)"}, {}},
      {"exactly the last page", 5, {5, 5}, {"(5/5)"}, {}},
      {"a list typed out of order", 5, *rb::PageRange::FromText("4, 1-2"), {"(1/5)", "(2/5)", "(4/5)"}, {}},
      {"a list partly past the end", 5, *rb::PageRange::FromText("2, 5-9, 12"), {"(2/5)", "(5/5)"}, {}},
      {"a list wholly past the end", 5, *rb::PageRange::FromText("7, 9-12"), {}, {"MsgBox: The printout has 5 pages."}},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rb::UiRecorder ui;
    const std::string pdf = dir.filePath(QString("range%1.pdf").arg(&c - cases)).toStdString();
    ui.printToFile = pdf;
    ui.printRange = c.range;
    const int jobs = rb::PrinterGraphics::JobsBegun();
    rb::PrinterSetup setup;
    {
      PrintJob job(rb::OpenPrinterDialog(setup), "Map: pBR322");
      ASSERT_NE(job.Graphics(), nullptr);
      EXPECT_EQ(job.HasChosenPages(c.pageCount), !c.headers.empty());
      for (int page = 0; page < c.pageCount; ++page) {
        if (!job.IsChosen(page)) continue;
        job.StartPage();
        PrintJob::DrawHeader(*job.Graphics(), "Map: pBR322", page, c.pageCount, 1.0);
      }
    }
    std::vector<std::string> calls = {"PrintDialog"};
    calls.insert(calls.end(), c.messages.begin(), c.messages.end());
    EXPECT_EQ(ui.calls, calls);
    if (c.headers.empty()) {
      EXPECT_FALSE(std::filesystem::exists(pdf));
      EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs) << "no job reached the printer";
      continue;
    }
    EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs + 1);
    const std::vector<std::string> pages = testsupport::PdfPages(pdf);
    ASSERT_EQ(pages.size(), c.headers.size());
    for (size_t k = 0; k < pages.size(); ++k) {
      EXPECT_NE(pages[k].find("Map: pBR322 " + c.headers[k]), std::string::npos) << pages[k];
    }
  }
}

// Logs the font size each text is drawn in.
class SizedRecorder : public RecordingGraphics {
 public:
  std::vector<int> sizes;
  void DrawString(std::string_view s, int x, int y) override {
    RecordingGraphics::DrawString(s, x, y);
    sizes.push_back(TextSize());
  }
};

TEST(PrintJobTest, TheHeaderCentresTheTitleAndEndsTheDateOneSlashShortOfTheRightEdge) {
  App app;  // the date comes from the application
  SizedRecorder g;
  g.surfaceWidth = 2400;
  // Metrics of the recorder: every character 6 wide, lines 14 high.
  EXPECT_EQ(PrintJob::HeaderHeight(g, 4.0), 28);
  PrintJob::DrawHeader(g, "Map: pBR", 1, 5, 4.0);
  const std::vector<DrawCall> texts = g.Only("text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Map: pBR (2/5)");
  EXPECT_EQ(texts[0].x1, (2400 - 6 * 14) / 2);
  EXPECT_EQ(texts[0].y1, (28 + 14) / 2);
  const std::string date = app.PrintDateString();
  EXPECT_EQ(texts[1].text, date);
  EXPECT_EQ(texts[1].x1, 2400 - 6 * static_cast<int>(date.size() + 1));
  EXPECT_EQ(texts[1].y1, 14);
  EXPECT_EQ(g.sizes, (std::vector<int>{48, 40}));
}

// A printout of more pages than a 16-bit count holds, printed as every
// window prints: each page whose number lies in the print dialog's range,
// under its header. Leaving the dialog at all pages prints to the last one;
// a range or a list typed beyond 32,000 prints as typed.
TEST(PrintJobTest, AllPagesOfAPrintoutPast32000ReachItsLastAndATypedRangePrintsAsGiven) {
  constexpr int kPages = 39758;
  struct Case {
    const char* name;
    rb::PageRange range;
    int printed;
    std::string lastHeader;
  };
  const Case cases[] = {
      {"all pages", rb::PageRange(), kPages, "(39758/39758)"},
      {"a range typed past 32,000", {35000, kPages}, kPages - 35000 + 1, "(39758/39758)"},
      {"a range across 32,000", {31990, 32010}, 21, "(32010/39758)"},
      {"a list across 32,000 to the last page", *rb::PageRange::FromText("2, 31999-32001, 39758"), 5, "(39758/39758)"},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rb::UiRecorder ui;
    ui.printToFile = dir.filePath("long.pdf").toStdString();
    ui.printRange = c.range;
    testsupport::CountedPrinting counting;
    rb::PrinterSetup setup;
    {
      PrintJob job(rb::OpenPrinterDialog(setup), "Map: NC_008253");
      ASSERT_NE(job.Graphics(), nullptr);
      for (int page = 0; page < kPages; ++page) {
        if (!job.IsChosen(page)) continue;
        job.StartPage();
        PrintJob::DrawHeader(*job.Graphics(), "Map: NC_008253", page, kPages, 1.0);
      }
    }
    EXPECT_EQ(counting.Counted().pages, c.printed);
    EXPECT_TRUE(counting.LastPageShows(c.lastHeader));
    EXPECT_FALSE(std::filesystem::exists(ui.printToFile)) << "the pages were counted, not printed";
  }
}

}  // namespace
