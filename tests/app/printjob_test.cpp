// The print rules every window's printing keeps: a stored setup that asks
// for the printer's maximum resolution is read at 72 without opening a
// printer; page breaks only between drawn pages; a job without a page is
// aborted and leaves no output; a page too small says so; a page range
// past the last page prints what it holds of the printout or says how many
// pages there are; the page header's geometry at print scale; printouts of
// more pages than a 16-bit count holds; the progress window over the
// pages, where Escape and the close button stop the print between pages;
// and a PDF that cannot be written, which is told and leaves the file as it
// was, or is written in place where only the folder refuses it.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include "app/app.h"
#include "app/printjob.h"
#include "app/progresswindow.h"
#include "app/savefailuremessage.h"
#include "framework/job.h"
#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "framework/safesave.h"
#include "framework/scheduler.h"
#include "framework/uirecorder.h"
#include "support/childprocess.h"
#include "support/filebytes.h"
#include "support/ownnamespaces.h"
#include "support/pagecounter.h"
#include "support/pdftext.h"
#include "support/runningclock.h"
#include "support/scopedenv.h"
#include "support/whenshown.h"
#include "views/recordinggraphics.h"

namespace {

using testsupport::FileBytes;
using testsupport::PdfPages;
using testsupport::ShownDialog;

// Prints pageCount pages of one line each; `atPage` runs as each page is
// drawn. The job is made inside a job of no window, as a window's print is
// made inside its window's.
bool PrintLines(PrintJob& job, int pageCount, const std::function<void(int page)>& atPage = {}) {
  return job.PrintPages(pageCount, [&](int page) {
    job.Graphics()->DrawString("page " + std::to_string(page + 1), 10, 20);
    if (atPage) atPage(page);
  });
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
      const rb::Job command(nullptr);
      PrintCommand print(nullptr);
      PrintJob job(rb::OpenPrinter(setup), "Map: pBR322.fasta", print);
      ASSERT_NE(job.Graphics(), nullptr);
      // Measuring alone starts nothing.
      EXPECT_EQ(PrintJob::HeaderHeight(*job.Graphics(), 1.0) > 0, true);
      EXPECT_EQ(PrintLines(job, c.pages), c.pages > 0);
    }
    if (c.pages == 0) {
      EXPECT_FALSE(std::filesystem::exists(pdf));
      EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs);
    } else {
      EXPECT_EQ(PdfPages(pdf).size(), size_t(c.pages));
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
  const rb::Job command(nullptr);
  PrintCommand print(nullptr);
  PrintJob job(rb::OpenPrinter(setup), "Map: pBR322.fasta", print);
  job.RefuseSmallPage();
  EXPECT_EQ(job.Graphics(), nullptr);
  EXPECT_FALSE(PrintLines(job, 3));  // nothing left to print
  job.Finish();
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"Beep", "MsgBox: The page is too small to print."}));
}

// The layout of a printout, in a print job: it yields until the progress
// window shows, which it gives; null when it has not shown within 10 s.
ProgressWindow* LaidOutUntilTheProgressShows() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ShownDialog<ProgressWindow>() == nullptr && std::chrono::steady_clock::now() < until) rb::YieldToScheduler();
  return ShownDialog<ProgressWindow>();
}

// Records, besides every call, the messages shown while a progress window
// shows.
class MessagesUnderAProgress : public rb::UiRecorder {
 public:
  std::vector<std::string> underAProgress;
  void MsgBox(const std::string& text) override {
    rb::UiRecorder::MsgBox(text);
    if (ShownDialog<ProgressWindow>() != nullptr) underAProgress.push_back(text);
  }
};

// A page too small ends the print as its last page does: the progress goes
// before the job ends, so that what the end tells (here the failure of a
// job that had begun, its PDF's folder gone) and the refusal show alone,
// not under the progress window that shows while the printout is laid out.
TEST(PrintJobTest, APageTooSmallEndsTheProgressBeforeTheJob) {
  const testsupport::RunningClock clock;
  QTemporaryDir dir;
  MessagesUnderAProgress ui;
  rb::PrinterSetup setup;
  setup.SetOutputFile(dir.filePath("gone/printout.pdf").toStdString());
  {
    const rb::Job command(nullptr);
    PrintCommand print(nullptr);
    PrintJob job(rb::OpenPrinter(setup), "Map: pBR322.fasta", print);
    ASSERT_NE(LaidOutUntilTheProgressShows(), nullptr);
    job.Graphics()->DrawString("a row", 10, 20);
    job.RefuseSmallPage();
  }
  EXPECT_EQ(ui.calls,
            (std::vector<std::string>{"MsgBox: The file printout.pdf could not be saved.\nThe folder no longer exists.",
                                      "Beep", "MsgBox: The page is too small to print."}));
  EXPECT_EQ(ui.underAProgress, std::vector<std::string>{});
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
      const rb::Job command(nullptr);
      PrintCommand print(nullptr);
      PrintJob job(rb::OpenPrinterDialog(setup), "Map: pBR322", print);
      ASSERT_NE(job.Graphics(), nullptr);
      EXPECT_EQ(job.PrintPages(
                    c.pageCount,
                    [&](int page) { PrintJob::DrawHeader(*job.Graphics(), "Map: pBR322", page, c.pageCount, 1.0); }),
                !c.headers.empty());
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
    const std::vector<std::string> pages = PdfPages(pdf);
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
      const rb::Job command(nullptr);
      PrintCommand print(nullptr);
      PrintJob job(rb::OpenPrinterDialog(setup), "Map: NC_008253", print);
      ASSERT_NE(job.Graphics(), nullptr);
      job.PrintPages(kPages,
                     [&](int page) { PrintJob::DrawHeader(*job.Graphics(), "Map: NC_008253", page, kPages, 1.0); });
    }
    EXPECT_EQ(counting.Counted().pages, c.printed);
    EXPECT_TRUE(counting.LastPageShows(c.lastHeader));
    EXPECT_FALSE(std::filesystem::exists(ui.printToFile)) << "the pages were counted, not printed";
  }
}

// The user's ways to stop a print in its progress window, given as the user
// gives them: they reach the program at the job's next yield.
struct Stop {
  const char* name;
  std::function<void(ProgressWindow&)> give;
};
const Stop kStops[] = {
    {"Escape",
     [](ProgressWindow& progress) {
       QCoreApplication::postEvent(&progress, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
       QCoreApplication::postEvent(&progress, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
     }},
    {"its close box",
     [](ProgressWindow& progress) { QTimer::singleShot(0, &progress, [&progress] { progress.close(); }); }},
};

std::vector<std::string> FolderItems(const QTemporaryDir& dir) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(dir.path().toStdString()))
    names.push_back(item.path().filename().string());
  return names;
}

// A print that lasts shows the progress window, the pages printed of all,
// from its first page (the test's clock makes every moment last). A stop
// given there as a page prints, by Escape or by its close box, ends the
// print after that page, with no bell: no further page is drawn, and the
// file printed to is left as it was, none where there was none, and nothing
// else beside it.
TEST(PrintJobTest, TheProgressShowsAndAStopBetweenPagesLeavesTheFileAsItWas) {
  const testsupport::RunningClock clock;
  for (const Stop& stop : kStops) {
    for (const bool fileThere : {false, true}) {
      SCOPED_TRACE(std::string(stop.name) + (fileThere ? ", over a file" : ", to a new file"));
      QTemporaryDir dir;
      const std::filesystem::path pdf = dir.filePath("printout.pdf").toStdString();
      if (fileThere) std::ofstream(pdf) << "what was there";
      rb::UiRecorder ui;
      rb::PrinterSetup setup;
      setup.SetOutputFile(pdf);
      std::vector<std::string> shown;
      bool printed = true;
      {
        const rb::Job command(nullptr);
        PrintCommand print(nullptr);
        PrintJob job(rb::OpenPrinter(setup), "Sequence: NC_008253", print);
        printed = PrintLines(job, 5, [&](int page) {
          ProgressWindow* progress = ShownDialog<ProgressWindow>();
          shown.push_back(progress ? progress->Message()->Text() : "no progress window");
          if (page == 1 && progress) stop.give(*progress);
        });
      }
      EXPECT_FALSE(printed);
      EXPECT_EQ(shown, (std::vector<std::string>{"Printing... 0 of 5 pages", "Printing... 1 of 5 pages"}));
      EXPECT_EQ(ui.beeps, 0);
      if (fileThere) {
        EXPECT_EQ(FileBytes(pdf), "what was there");
        EXPECT_EQ(FolderItems(dir), std::vector<std::string>{"printout.pdf"});
      } else {
        EXPECT_TRUE(FolderItems(dir).empty());
      }
    }
  }
}

// A print whose printout takes a while to lay out shows the progress window
// as it is laid out (the layout's yields deliver it), with no page count
// yet; a stop given then stops the print before its first page.
TEST(PrintJobTest, AStopGivenAsThePrintoutIsLaidOutStopsItBeforeItsFirstPage) {
  const testsupport::RunningClock clock;
  for (const Stop& stop : kStops) {
    SCOPED_TRACE(stop.name);
    QTemporaryDir dir;
    const std::filesystem::path pdf = dir.filePath("printout.pdf").toStdString();
    rb::UiRecorder ui;
    rb::PrinterSetup setup;
    setup.SetOutputFile(pdf);
    int drawn = 0;
    bool printed = true;
    std::string shown;
    {
      const rb::Job command(nullptr);
      PrintCommand print(nullptr);
      PrintJob job(rb::OpenPrinter(setup), "Sequence: NC_008253", print);
      // The layout: it yields until the progress window shows, and a while
      // after the stop is given.
      ProgressWindow* progress = LaidOutUntilTheProgressShows();
      ASSERT_NE(progress, nullptr);
      shown = progress->Message()->Text();
      stop.give(*progress);
      for (int i = 0; i < 10; ++i) rb::YieldToScheduler();
      printed = PrintLines(job, 3, [&](int) { ++drawn; });
    }
    EXPECT_EQ(shown, "Printing...");
    EXPECT_FALSE(printed);
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_TRUE(FolderItems(dir).empty());
  }
}

// An Escape the user typed in the shown progress window as the printout was
// laid out, which no yield has delivered yet as the print is about to say
// why it prints nothing (a page too small, pages chosen past the end), is
// the print's stop: read before that, it ends the print with no bell and no
// message.
TEST(PrintJobTest, AnEscapeWaitingUnreadAsThePrintIsAboutToSayWhyItPrintsNothingEndsItSilently) {
  const testsupport::RunningClock clock;
  const struct {
    const char* name;
    rb::PageRange range;
    std::function<void(PrintJob&)> end;
  } cases[] = {
      {"a page too small", {}, [](PrintJob& job) { job.RefuseSmallPage(); }},
      {"pages chosen past the end", {7, 9}, [](PrintJob& job) { EXPECT_FALSE(PrintLines(job, 5)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    rb::UiRecorder ui;
    ui.printToFile = dir.filePath("printout.pdf").toStdString();
    ui.printRange = c.range;
    rb::PrinterSetup setup;
    {
      const rb::Job command(nullptr);
      PrintCommand print(nullptr);
      PrintJob job(rb::OpenPrinterDialog(setup), "Map: pBR322", print);
      ProgressWindow* progress = LaidOutUntilTheProgressShows();
      ASSERT_NE(progress, nullptr);
      QCoreApplication::postEvent(progress, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
      c.end(job);
    }
    EXPECT_EQ(ui.calls, std::vector<std::string>{"PrintDialog"});
    EXPECT_TRUE(FolderItems(dir).empty());
  }
}

// Once the last page is drawn the print is done: a stop given then, as the
// job yields after it, is refused with one bell, and the whole printout is
// kept.
TEST(PrintJobTest, AStopGivenOnceTheLastPageIsDrawnIsRefusedWithABell) {
  const testsupport::RunningClock clock;
  for (const Stop& stop : kStops) {
    SCOPED_TRACE(stop.name);
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("printout.pdf").toStdString();
    rb::UiRecorder ui;
    rb::PrinterSetup setup;
    setup.SetOutputFile(pdf);
    bool printed = false;
    {
      const rb::Job command(nullptr);
      PrintCommand print(nullptr);
      PrintJob job(rb::OpenPrinter(setup), "Map: NC_008253", print);
      printed = PrintLines(job, 3, [&](int page) {
        ProgressWindow* progress = ShownDialog<ProgressWindow>();
        ASSERT_NE(progress, nullptr);
        if (page == 2) stop.give(*progress);
      });
    }
    EXPECT_TRUE(printed);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(PdfPages(pdf).size(), 3u);
  }
}

// A stop aborts the job after the page it was given on: a queue is told
// of no page after it (the counted job stands for a printer's, which this
// machine has none of).
TEST(PrintJobTest, AStopAbortsTheJob) {
  const testsupport::RunningClock clock;
  QTemporaryDir dir;
  for (const Stop& stop : kStops) {
    SCOPED_TRACE(stop.name);
    rb::UiRecorder ui;
    ui.printToFile = dir.filePath("counted.pdf").toStdString();
    testsupport::CountedPrinting counting;
    rb::PrinterSetup setup;
    {
      const rb::Job command(nullptr);
      PrintCommand print(nullptr);
      PrintJob job(rb::OpenPrinterDialog(setup), "Information: NC_008253", print);
      PrintLines(job, 5, [&](int page) {
        if (ProgressWindow* progress = ShownDialog<ProgressWindow>(); page == 1 && progress) stop.give(*progress);
      });
    }
    EXPECT_EQ(counting.Counted().pages, 2);
    EXPECT_TRUE(counting.Counted().aborted);
  }
}

// The print yields to the event pump after each page: what waits (a timer,
// a close the window manager relays) is delivered as the pages print. A
// close of another window then is refused with one bell, as in every job,
// and the print goes on to its last page.
TEST(PrintJobTest, ACloseOfAnotherWindowAsThePagesPrintRingsOnceAndThePrintGoesOn) {
  const testsupport::RunningClock clock;
  QTemporaryDir dir;
  const std::string pdf = dir.filePath("printout.pdf").toStdString();
  rb::UiRecorder ui;
  rb::Window other(200, 100, "Map: pBR322");
  other.Show();
  rb::PrinterSetup setup;
  setup.SetOutputFile(pdf);
  int drawn = 0;
  int drawnWhenRefused = -1;
  bool printed = false;
  {
    const rb::Job command(nullptr);
    PrintCommand print(nullptr);
    PrintJob job(rb::OpenPrinter(setup), "Map: NC_008253", print);
    printed = PrintLines(job, 4, [&](int page) {
      ++drawn;
      if (page != 1) return;
      QTimer::singleShot(0, &other, [&] {
        other.close();
        drawnWhenRefused = drawn;
      });
    });
  }
  EXPECT_EQ(drawnWhenRefused, 2) << "the close is delivered at the yield after the page it was given on";
  EXPECT_TRUE(printed);
  EXPECT_FALSE(other.IsClosing());
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(PdfPages(pdf).size(), 4u);
}

// Prints `pages` pages of one line each to the PDF file `pdf`, as every
// window prints (inside its job, under its progress window); counts the
// pages drawn in `drawn`.
bool PrintedTo(const std::filesystem::path& pdf, int pages, int* drawn = nullptr) {
  rb::PrinterSetup setup;
  setup.SetOutputFile(pdf.string());
  const rb::Job command(nullptr);
  PrintCommand print(nullptr);
  PrintJob job(rb::OpenPrinter(setup), "Map: pBR322", print);
  return job.Graphics() != nullptr && PrintLines(job, pages, [drawn](int) {
           if (drawn) ++*drawn;
         });
}

// The file's identity on its disk: the same file, written in place, keeps it.
ino_t FileNumber(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A print to PDF whose file steps fail, each in turn (the disk full as the
// file beside is made, written, closed or put in place): the print says why
// as a failed save does, and leaves the file that was there as it was, with
// nothing beside it. The print that meets no failure writes its pages.
TEST(PrintJobTest, APrintWhoseFileCannotBeWrittenSaysWhyAndLeavesTheFileAsItWas) {
  QTemporaryDir dir;
  const std::filesystem::path pdf = dir.filePath("printout.pdf").toStdString();
  for (int n = 1; n < 100; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    std::ofstream(pdf) << "what was there";
    rb::UiRecorder ui;
    rb::SetSafeSaveFailureCountdown(n, ENOSPC);
    const bool printed = PrintedTo(pdf, 2);
    const bool fired = rb::SafeSaveFailureFired();
    rb::SetSafeSaveFailureCountdown(0);
    EXPECT_EQ(FolderItems(dir), std::vector<std::string>{"printout.pdf"});
    if (!fired) {
      EXPECT_TRUE(printed);
      EXPECT_EQ(PdfPages(pdf).size(), 2u);
      EXPECT_EQ(ui.calls, std::vector<std::string>{});
      return;
    }
    EXPECT_FALSE(printed);
    EXPECT_EQ(ui.calls, std::vector<std::string>{
                            "MsgBox: The file printout.pdf could not be saved.\nThere is no space left on the disk."});
    EXPECT_EQ(FileBytes(pdf), "what was there");
  }
  FAIL() << "the print never succeeded";
}

// A print to a folder that takes no new file says why: a folder gone, one
// that refuses a new file; it ends at its first page, where the file is
// found to take none. Where the folder refuses a new file but the file
// there may be written, the PDF is written over it in place: the same file,
// now the printout, and nothing beside it; also where TMPDIR names a folder
// that is gone, through /tmp then. (Root may write into any folder: the
// refusal is the one the folder would give another user.)
TEST(PrintJobTest, APrintToAFolderThatTakesNoFileSaysWhyOrWritesTheFileInPlace) {
  struct Case {
    const char* name;
    const char* file;
    bool fileThere;
    int refusal;  // the folder's, at the file made beside; 0 for none
    std::vector<std::string> calls;
    bool temporaryFolderGone = false;  // the one TMPDIR names
  };
  const Case cases[] = {
      {"a folder that is gone",
       "gone/printout.pdf",
       false,
       0,
       {"MsgBox: The file printout.pdf could not be saved.\nThe folder no longer exists."}},
      {"a folder that refuses a new file",
       "printout.pdf",
       false,
       EACCES,
       {"MsgBox: The file printout.pdf could not be saved.\nPermission denied."}},
      {"a folder that refuses a new file, over a file that may be written", "printout.pdf", true, EACCES, {}},
      {"the same, with a TMPDIR that names a folder gone", "printout.pdf", true, EACCES, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const std::filesystem::path pdf = dir.filePath(c.file).toStdString();
    if (c.fileThere) std::ofstream(pdf) << "what was there";
    const ino_t before = FileNumber(pdf);
    std::optional<testsupport::ScopedEnv> temporaryFolder;
    if (c.temporaryFolderGone) temporaryFolder.emplace("TMPDIR", dir.filePath("gone").toStdString().c_str());
    rb::UiRecorder ui;
    rb::SetSafeSaveFailureCountdown(c.refusal > 0 ? 1 : 0, c.refusal);
    int drawn = 0;
    const bool printed = PrintedTo(pdf, 3, &drawn);
    rb::SetSafeSaveFailureCountdown(0);
    EXPECT_EQ(ui.calls, c.calls);
    EXPECT_EQ(printed, c.calls.empty());
    if (!c.calls.empty()) {
      EXPECT_EQ(drawn, 1);
      EXPECT_FALSE(std::filesystem::exists(pdf));
      continue;
    }
    EXPECT_EQ(PdfPages(pdf).size(), 3u);
    EXPECT_EQ(FileNumber(pdf), before) << "the file was replaced, not written in place";
    EXPECT_EQ(FolderItems(dir), std::vector<std::string>{"printout.pdf"});
  }
}

// Said of a failure in the temporary folder a print in place is written
// through (PrintedPage), before that folder.
constexpr std::string_view kInTheTemporaryFolder = " in the temporary folder ";

// Prints one page to `pdf` as a job of the printer alone (no window, no
// yield), for a child process: "" when the job ended with its PDF written,
// else the reason it failed, and kInTheTemporaryFolder and the folder after
// it where the step that failed was there.
std::string PrintedPage(const std::filesystem::path& pdf) {
  rb::PrinterSetup setup;
  setup.SetOutputFile(pdf.string());
  std::unique_ptr<rb::PrinterGraphics> printer = rb::OpenPrinter(setup);
  if (!printer) return "no job";
  printer->DrawString("page 1", 10, 20);
  if (printer->End()) return "";
  const std::filesystem::path& folder = printer->FailedFolder();
  const std::string where = folder.empty() ? "" : std::string(kInTheTemporaryFolder) + folder.string();
  return (printer->Failure() ? printer->Failure()->message() : "no reason") + where;
}

// Why a child has no file system of its own (FullFileSystemOver).
constexpr std::string_view kNoFileSystem = "no file system of its own: ";

// In a child: a file system of 64 KiB of the child's own over `folder`, of
// `mode`, gone with the child, holding what `first` writes, then filled up.
// "" when it is there, else kNoFileSystem and why.
std::string FullFileSystemOver(const std::filesystem::path& folder, const std::string& mode,
                               const std::function<void()>& first = {}) {
  if (const std::string refused = testsupport::EnterOwnNamespaces(CLONE_NEWNS); !refused.empty())
    return std::string(kNoFileSystem) + refused;
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=64k,mode=" + mode).c_str()) != 0)
    return std::string(kNoFileSystem) + std::strerror(errno);
  if (first) first();
  std::ofstream filler(folder / "filler");
  for (int k = 0; k < 64 && filler; ++k) filler << std::string(1024, 'f') << std::flush;
  return "";
}

// A folder that refuses every user but root a new file (mode 555) while
// this lives; its mode 755 comes back after, whatever ends the test, so the
// temporary folder can be removed.
class FolderTakingNoFile {
 public:
  explicit FolderTakingNoFile(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::permissions(folder_, std::filesystem::perms(0555));
  }
  ~FolderTakingNoFile() {
    std::error_code ignored;
    std::filesystem::permissions(folder_, std::filesystem::perms(0755), ignored);
  }
  FolderTakingNoFile(const FolderTakingNoFile&) = delete;
  FolderTakingNoFile& operator=(const FolderTakingNoFile&) = delete;

 private:
  std::filesystem::path folder_;
};

// As a user other than root, a folder that refuses him a new file holding a
// PDF of his, longer than the new one: no file can be made beside it, but
// the file may be written, and the print writes it in place, the user's
// file where it was, cut to the new PDF's length. Failing its steps in turn:
// the file made beside, the spool in the temporary folder, its write, the
// room reserved on the disk, the copy over the file, the file's new length
// and its sync. Each failure is the print's, the spool's two named as the
// temporary folder's; the file is as it was until the copy has written it. Without a file there, the folder's refusal
// is the print's failure.
TEST(PrintJobTest, AUsersFileInAFolderOfAnothersIsPrintedInPlace) {
  QTemporaryDir dir;
  const std::filesystem::path folder = dir.path().toStdString();
  const std::filesystem::path pdf = folder / "printout.pdf";
  const std::string old(200000, 'o');
  std::ofstream(pdf) << old;
  ASSERT_TRUE(testsupport::OwnedByTheUnprivilegedUser(pdf));
  const ino_t before = FileNumber(pdf);

  std::optional<FolderTakingNoFile> takingNoFile(folder);
  const testsupport::ChildAnswer steps = testsupport::InChildUnprivileged(folder, [&]() -> std::string {
    // The folder must refuse this user a new file, or the case shows nothing.
    if (const int probe = ::open((folder / "probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644); probe >= 0) {
      ::close(probe);
      ::unlink((folder / "probe").c_str());
      return "the folder took a new file";
    }
    std::string kept;
    for (int n = 1; n < 100; ++n) {
      std::ofstream(pdf, std::ios::trunc) << old;
      rb::SetSafeSaveFailureCountdown(n);
      const std::string failure = PrintedPage(pdf);
      const bool fired = rb::SafeSaveFailureFired();
      rb::SetSafeSaveFailureCountdown(0);
      if (!fired) return failure.empty() ? kept : "not written: " + failure;
      if (failure.empty()) return "written although step " + std::to_string(n) + " failed";
      kept += FileBytes(pdf) == old ? "kept" : "changed";
      if (failure.find(kInTheTemporaryFolder) != std::string::npos) kept += " (the temporary folder's)";
      kept += " ";
    }
    return "never written";
  });
  takingNoFile.reset();
  if (!steps.text) GTEST_SKIP() << steps.notRun;
  EXPECT_EQ(*steps.text, "kept kept (the temporary folder's) kept (the temporary folder's) kept kept changed changed ");
  EXPECT_EQ(PdfPages(pdf).size(), 1u);
  const std::string written = FileBytes(pdf);
  EXPECT_LT(written.size(), old.size());
  EXPECT_EQ(written.substr(written.size() - 6), "%%EOF\n") << "the old file's end is left";
  EXPECT_EQ(FileNumber(pdf), before);
  EXPECT_EQ(FolderItems(dir), std::vector<std::string>{"printout.pdf"});

  std::filesystem::remove(pdf);
  takingNoFile.emplace(folder);
  const testsupport::ChildAnswer refused = testsupport::InChildUnprivileged(folder, [&] { return PrintedPage(pdf); });
  takingNoFile.reset();
  ASSERT_TRUE(refused.text) << refused.notRun;
  EXPECT_EQ(*refused.text, std::make_error_code(std::errc::permission_denied).message());
  EXPECT_EQ(FolderItems(dir), std::vector<std::string>{});
}

// As a user other than root, over a PDF of the user's that is read-only
// (mode 444) in the user's own folder: the print replaces it, as a save
// replaces a read-only file, and the new file keeps the old one's mode.
TEST(PrintJobTest, AReadOnlyPdfOfTheUsersIsPrintedOver) {
  QTemporaryDir dir;
  const std::filesystem::path folder = dir.path().toStdString();
  const std::filesystem::path pdf = folder / "printout.pdf";
  std::ofstream(pdf) << "what was there";
  ASSERT_TRUE(testsupport::OwnedByTheUnprivilegedUser(folder));
  ASSERT_TRUE(testsupport::OwnedByTheUnprivilegedUser(pdf));
  std::filesystem::permissions(pdf, std::filesystem::perms(0444));
  const testsupport::ChildAnswer printed = testsupport::InChildUnprivileged(folder, [&] { return PrintedPage(pdf); });
  if (!printed.text) GTEST_SKIP() << printed.notRun;
  EXPECT_EQ(*printed.text, "");
  EXPECT_EQ(PdfPages(pdf).size(), 1u);
  EXPECT_EQ(std::filesystem::status(pdf).permissions(), std::filesystem::perms(0444));
  EXPECT_EQ(FolderItems(dir), std::vector<std::string>{"printout.pdf"});
}

// On a disk too full for the new PDF (a small file system, filled up), a
// print in place fails before the file changes: the room the PDF takes is
// reserved before a byte of the file is written, and the disk's refusal is
// the print's failure.
TEST(PrintJobTest, APrintInPlaceOnADiskTooFullLeavesTheFileAsItWas) {
  QTemporaryDir dir;
  const std::filesystem::path folder = dir.path().toStdString();
  const std::filesystem::path pdf = folder / "printout.pdf";
  std::filesystem::permissions(folder, std::filesystem::perms(0755));
  const std::string answer = testsupport::InChild([&]() -> std::string {
    const std::string old = "what was there";
    bool given = false;
    const std::string none = FullFileSystemOver(folder, "755", [&] {
      std::ofstream(pdf) << old;
      given = testsupport::OwnedByTheUnprivilegedUser(pdf);
    });
    if (!none.empty()) return none;
    if (!given) return "not given to the user";
    const testsupport::ChildAnswer printed = testsupport::InChildUnprivileged(folder, [&] { return PrintedPage(pdf); });
    if (!printed.text) return "not run: " + printed.notRun;
    return *printed.text + (FileBytes(pdf) == old ? "" : ", and the file changed");
  });
  if (answer.starts_with(kNoFileSystem)) GTEST_SKIP() << answer;
  EXPECT_EQ(answer, std::make_error_code(std::errc::no_space_on_device).message());
  EXPECT_EQ(FolderItems(dir), std::vector<std::string>{});
}

// As a user other than root, a print in place (a PDF of his in a folder that
// refuses him a new file) whose temporary folder fails him: one that takes no
// new file, one on a disk too full for the PDF (a small file system, filled
// up). The step that fails is the temporary folder's, not the file's, whose
// disk has room and which he may write; the file stays as it was. The print
// says so as a failed save does, naming that folder as a message names
// every name, shortened when long (a long TMPDIR). The child prints as a job
// of the printer alone; the print's job, with its window and yields, tells
// the same failure in the test program, where the save countdown makes the
// temporary folder's write fail with that error.
TEST(PrintJobTest, APrintInPlaceWhoseTemporaryFolderFailsNamesThatFolder) {
  struct Case {
    const char* name;
    bool fullDisk;
    int error;
    const char* reason;
  };
  const Case cases[] = {
      {"a temporary folder that takes no new file", false, EACCES, "Permission denied."},
      {"a temporary folder on a full disk", true, ENOSPC, "There is no space left on the disk."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    const std::filesystem::path pdf = folder / "his.pdf";
    const std::filesystem::path temporary = folder / "temporary";
    std::filesystem::create_directory(temporary);
    const std::string old = "what was there";
    std::ofstream(pdf) << old;
    ASSERT_TRUE(testsupport::OwnedByTheUnprivilegedUser(pdf));
    std::optional<FolderTakingNoFile> temporaryTakingNoFile;
    if (!c.fullDisk) temporaryTakingNoFile.emplace(temporary);
    std::optional<FolderTakingNoFile> takingNoFile(folder);
    const std::string failure = testsupport::InChild([&]() -> std::string {
      if (c.fullDisk)
        if (std::string none = FullFileSystemOver(temporary, "1777"); !none.empty()) return none;
      const testsupport::ChildAnswer printed = testsupport::InChildUnprivileged(folder, [&] {
        ::setenv("TMPDIR", temporary.c_str(), 1);
        return PrintedPage(pdf);
      });
      if (!printed.text) return "not run: " + printed.notRun;
      return *printed.text + (FileBytes(pdf) == old ? "" : ", and the file changed");
    });
    takingNoFile.reset();
    temporaryTakingNoFile.reset();
    // The case that needs a file system of its own comes last: where none
    // can be had, the cases before it have run.
    if (failure.starts_with(kNoFileSystem) || failure.starts_with("not run: ")) GTEST_SKIP() << failure;
    EXPECT_EQ(failure, std::make_error_code(std::errc(c.error)).message() + std::string(kInTheTemporaryFolder) +
                           temporary.string());

    const testsupport::ScopedEnv temporaryFolder("TMPDIR", temporary.c_str());
    rb::UiRecorder ui;
    // The folder refuses the file made beside his (the print goes in place),
    // then the temporary folder's write fails.
    rb::SetSafeSaveFailureCountdown(1, EACCES);
    {
      rb::PrinterSetup setup;
      setup.SetOutputFile(pdf);
      const rb::Job command(nullptr);
      PrintCommand print(nullptr);
      PrintJob job(rb::OpenPrinter(setup), "Sequence: his", print);
      PrintLines(job, 1, [&](int) { rb::SetSafeSaveFailureCountdown(1, c.error); });
    }
    const bool fired = rb::SafeSaveFailureFired();
    rb::SetSafeSaveFailureCountdown(0);
    EXPECT_TRUE(fired);
    EXPECT_EQ(ui.calls,
              std::vector<std::string>{"MsgBox: The file his.pdf could not be saved.\nThe temporary folder " +
                                       ShownName(temporary.string()) + " could not be written.\n" + c.reason});
    EXPECT_EQ(FileBytes(pdf), old);
    std::vector<std::string> items = FolderItems(dir);
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string>{"his.pdf", "temporary"}));
    EXPECT_TRUE(std::filesystem::is_empty(temporary));
  }
}

}  // namespace
