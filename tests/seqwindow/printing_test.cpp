// Printing the sequence window, driven as the user does: the range dialog
// (offered from the owner's map selection or the last range, asking first
// from 10,000 bases on), the print dialog (recorded, printing to a PDF read
// back with pdftotext), then the pages. Line blocks packed whole on
// numbered pages, a chosen page range and one past the last page, the
// copies and their collation, the line width narrowed to fit and the print
// width setting, paper beyond the grid's pixel range, the window's own
// width and scale afterwards, a page too small, the cancels, a print that
// throws half-way, page setup, and printing at the printer's resolution
// with the application running.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include "app/confirmdialog.h"
#include "app/printjob.h"
#include "app/progresswindow.h"
#include "app/rangeanswer.h"
#include "framework/eventpump.h"
#include "framework/job.h"
#include "framework/picture.h"
#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "framework/statictext.h"
#include "support/pagecounter.h"
#include "support/pagesanswer.h"
#include "support/pdftext.h"
#include "support/runningclock.h"
#include "support/timerturns.h"
#include "support/whenshown.h"
#include "views/cgridpane.h"
#include "views/gridgeometry.h"
#include "views/pagedisposal.h"
#include "views/strpagedata.h"
#include "windowfixture.h"

namespace {

using testsupport::AnswerRange;
using testsupport::PdfPages;
using testsupport::ShownDialog;

// The first base of every printed sequence line of a page: lines that begin
// with a number followed by a run of bases.
std::vector<int> LineStarts(const std::string& page) {
  std::vector<int> starts;
  std::istringstream lines(page);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string number, bases;
    if (!(words >> number >> bases) || bases.size() < 10) continue;
    bool numeric = !number.empty(), letters = true;
    for (char c : number) numeric = numeric && std::isdigit(static_cast<unsigned char>(c));
    for (char c : bases) letters = letters && std::string("ACGTN").find(c) != std::string::npos;
    if (numeric && letters) starts.push_back(std::stoi(number));
  }
  return starts;
}

std::vector<int> Every(int from, int to, int step) {
  std::vector<int> v;
  for (int k = from; k <= to; k += step) v.push_back(k);
  return v;
}

// Rasterises every page of `pdf` at 72 dpi with pdftoppm (`options` first)
// into prefix-1.png, prefix-2.png, ...; a missing pdftoppm fails the test.
void Rasterise(const std::string& pdf, const QString& prefix, QStringList options = {}) {
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  ASSERT_FALSE(pdftoppm.isEmpty()) << "pdftoppm is not installed (scripts/deps.sh installs it)";
  options += {"-r", "72", "-png", QString::fromStdString(pdf), prefix};
  ASSERT_EQ(QProcess::execute(pdftoppm, options), 0);
}

class SequencePrinting : public seqtest::SequenceWindowTest {
 protected:
  void SetUp() override {
    seqtest::SequenceWindowTest::SetUp();
    pdf = folder.filePath("sequence.pdf").toStdString();
    ui.printToFile = pdf;
  }
  void TearDown() override {
    rb::SetEventPump(nullptr);
    seqtest::SequenceWindowTest::TearDown();
  }
  // Where the rows of a page start at 72 dpi: on the first whole row under
  // the header band that leaves the pixel above it, which the glyph tops of
  // its text reach, under the band too.
  static int RowsTop(SequenceWdw* w) {
    double cellW = 0, cellH = 0;
    w->GridPane()->GetGridSize(cellW, cellH);
    rb::Picture probe(10, 10);
    return static_cast<int>(std::ceil((PrintJob::HeaderHeight(*probe.Graphics(), 1.0) + 1) / cellH) * cellH);
  }
  // Stores a page setup at 72 dpi without margins whose printable area is
  // `columns` grid columns wide and holds `rows` grid rows under the header.
  void StorePage(SequenceWdw* w, int columns, int rows) {
    double cellW = 0, cellH = 0;
    w->GridPane()->GetGridSize(cellW, cellH);
    const double width = (columns + 0.5) * cellW;
    const double height = RowsTop(w) + (rows + 0.5) * cellH;
    rb::PrinterSetup setup;
    setup.SetPageLayout(
        QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    Prefs()->SetPrintPageSetupString(setup.SetupString());
  }
  bool Print(SequenceWdw* w) { return w->HandleMenu("FilePrint", -1); }
  std::string Header(int page, int count) const {
    return "Sequence: pBR322 (" + std::to_string(page) + "/" + std::to_string(count) + ")";
  }

  QTemporaryDir folder;
  std::string pdf;
};

// 1,200 bases, EcoRI cutting in the first two lines: blocks of rows 0-5 and
// 7-11 (a label row each), then 13-15, 17-19, ... (sequence, blank,
// complement). Twelve rows a page: lines 1-2, 3-5, 6-8, 9-11 and 12.
TEST_F(SequencePrinting, LineBlocksPrintWholeOnPagesUnderNumberedHeaders) {
  SequenceWdw* w = Open(1200);
  StorePage(w, 127, 12);
  AnswerRange(true);
  EXPECT_TRUE(Print(w));
  const std::vector<std::string> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 5u);
  const std::vector<std::vector<int>> starts = {{1, 101}, {201, 301, 401}, {501, 601, 701}, {801, 901, 1001}, {1101}};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NE(pages[k].find(Header(k + 1, 5)), std::string::npos) << pages[k];
    EXPECT_EQ(LineStarts(pages[k]), starts[k]) << pages[k];
  }
  EXPECT_NE(pages[0].find("EcoRI"), std::string::npos);
  EXPECT_NE(pages[4].find("1200"), std::string::npos);
  EXPECT_EQ(testsupport::PdfInfo(pdf)["Title"], w->Title()) << "the job is named as its header";
  EXPECT_EQ(ui.calls, std::vector<std::string>{"PrintDialog"});
  EXPECT_EQ(w->LineWidth(), 100);
  EXPECT_FALSE(w->Printing());
}

// Page 2 of the pages above holds rows 13-23: the lines at 201, 301 and 401,
// none with a label row. Above the first of them lies the block end row of
// the line before, on page 1; under the last, its own block end row, left
// for the next page. The markers on the first and last line of the page are
// printed within the page's rows, never up into the header or below.
TEST_F(SequencePrinting, AMarkerIsPrintedOnlyWithinItsPagesRows) {
  owner.markers = {205, 405};
  SequenceWdw* w = Open(1200);
  StorePage(w, 127, 12);
  AnswerRange(true);
  ui.printRange = {2, 2};
  EXPECT_TRUE(Print(w));
  const QString prefix = folder.filePath("page");
  ASSERT_NO_FATAL_FAILURE(Rasterise(pdf, prefix));
  const QImage page(prefix + "-1.png");
  ASSERT_FALSE(page.isNull());

  int top = page.height(), bottom = -1;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QRgb p = page.pixel(x, y);
      if (qBlue(p) > qRed(p) + 60 && qBlue(p) > qGreen(p) + 60) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  double cellW = 0, cellH = 0;
  w->GridPane()->GetGridSize(cellW, cellH);
  const int rowsTop = RowsTop(w);
  ASSERT_GE(bottom, 0) << "the markers are printed";
  // A pixel of give for the line's width on either edge.
  EXPECT_GE(top, rowsTop - 1) << "nothing above the page's first row";
  EXPECT_LE(bottom, rowsTop + int(11 * cellH)) << "nothing below the page's last row";
  EXPECT_GE(bottom, rowsTop + int(11 * cellH) - 2) << "down to the bottom of the last row";
}

// US Letter landscape with margins of 18 points, printed at 72 dpi to PDF
// and rasterised: sixty labels stacked over one cut make a line block
// taller than a page, which is split. The part on the first page has its
// label lines go on to the next page, the continuation pages start with
// label rows whose lines come down from the page before; no line or text
// may cross a margin or come up into the header, whose title's descenders
// end above the band's last pixel rows.
TEST_F(SequencePrinting, OnUSLetterLandscapeNothingCrossesAMarginOrTheHeader) {
  std::vector<seqtest::Hits> stacked;
  for (int k = 0; k < 60; ++k)
    stacked.push_back({seqtest::MakeEnzyme(10 + k, "Bgl" + std::to_string(k) + "fI", "AGATCT", 1, 4), {50, 260}});
  SequenceWdw* w = Open(500, stacked);
  constexpr int kMargin = 18;
  rb::PrinterSetup setup;
  setup.SetPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                  QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point));
  Prefs()->SetPrintPageSetupString(setup.SetupString());
  AnswerRange(true, "1", "500");
  EXPECT_TRUE(Print(w));
  const QString prefix = folder.filePath("letter");
  ASSERT_NO_FATAL_FAILURE(Rasterise(pdf, prefix, {"-aa", "no", "-aaVector", "no"}));
  const std::vector<std::string> texts = PdfPages(pdf);
  const int pages = static_cast<int>(texts.size());
  ASSERT_GE(pages, 4) << "two blocks, each over two pages";
  // A page holds the texts of its own rows only, none of the rows before or
  // after it, even hidden under its clip: each label once per cut.
  for (int k = 0; k < 60; ++k) {
    const std::string label = "Bgl" + std::to_string(k) + "fI";
    int printed = 0;
    for (const std::string& text : texts)
      for (size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) ++printed;
    EXPECT_EQ(printed, 2) << label;
  }

  // The header's title at 72 dpi: its ink ends at its baseline plus its
  // descent, above the band's end.
  rb::Picture probe(10, 10);
  rb::Graphics& g = *probe.Graphics();
  const int band = PrintJob::HeaderHeight(g, 1.0);
  const int line = PrintJob::HeaderLineHeight(g, 1.0);
  const int titleInkEnd = (band + line) / 2 + g.TextDescent();
  ASSERT_LT(titleInkEnd, band);
  for (int k = 1; k <= pages; ++k) {
    SCOPED_TRACE(k);
    QImage page(QString("%1-%2.png").arg(prefix).arg(k, pages >= 10 ? 2 : 1, 10, QChar('0')));
    ASSERT_FALSE(page.isNull());
    ASSERT_EQ(page.size(), QSize(792, 612));
    const QRect printable(kMargin, kMargin, 792 - 2 * kMargin, 612 - 2 * kMargin);
    int outside = 0, inGap = 0, inPrintable = 0;
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) {
        if (qGray(page.pixel(x, y)) > 160) continue;
        if (!printable.contains(x, y)) {
          ++outside;
        } else {
          ++inPrintable;
          if (y >= kMargin + titleInkEnd && y < kMargin + band) ++inGap;
        }
      }
    }
    EXPECT_GT(inPrintable, 0);
    EXPECT_EQ(outside, 0) << "ink in the margins";
    EXPECT_EQ(inGap, 0) << "ink between the title and the rows";
  }
}

TEST_F(SequencePrinting, OnlyThePagesChosenInThePrintDialogPrint) {
  SequenceWdw* w = Open(1200);
  StorePage(w, 127, 12);
  ui.printRange = {2, 3};
  AnswerRange(true);
  EXPECT_TRUE(Print(w));
  const std::vector<std::string> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find(Header(2, 5)), std::string::npos) << pages[0];
  EXPECT_EQ(LineStarts(pages[0]), (std::vector<int>{201, 301, 401}));
  EXPECT_NE(pages[1].find(Header(3, 5)), std::string::npos) << pages[1];
}

// A printout of more pages than a 16-bit count holds: a page of two rows
// takes the first row of a line block (sequence, blank, complement), the
// next page the other two, so 16,200 lines of 30 bases take over 32,400
// pages. With all pages chosen in the print dialog every page prints, the
// last one under the header that counts them all. The pages are counted,
// not printed.
TEST_F(SequencePrinting, AllPagesOfMoreThan32000PrintToTheLast) {
  constexpr int kLines = 16200;
  SequenceWdw* w = Open(30 * kLines);
  StorePage(w, 55, 2);
  testsupport::CountedPrinting counting;
  testsupport::WhenShown<PrintSettingDialog>([](PrintSettingDialog& d) {
    testsupport::WhenShown<ConfirmDialog>([](ConfirmDialog& c) { c.OKBtn()->Push(); });
    d.OKBtn()->Push();
  });
  EXPECT_TRUE(Print(w));
  const int pages = counting.Counted().pages;
  EXPECT_GE(pages, 2 * kLines);
  EXPECT_TRUE(counting.LastPageShows(Header(pages, pages))) << "the last page is the printout's last";
}

// The genome's case, a page range or a list of pages typed for a printout
// of over 32,400 pages (counted, not printed): wholly past the end, also
// from the first page after it with copies, no page prints, the job is
// aborted and the user is told once how many pages the printout has;
// otherwise the pages of it that the printout has print in page order
// under headers that count them all; the last page alone prints alone.
TEST_F(SequencePrinting, ARangePastTheLastPagePrintsThePagesItHoldsOrSaysHowManyThereAre) {
  using Spans = std::vector<rb::PageRange::Span>;
  constexpr int kLines = 16200;
  SequenceWdw* w = Open(30 * kLines);
  StorePage(w, 55, 2);
  testsupport::CountedPrinting counting;
  const auto print = [&](const rb::PageRange& range) {
    ui.messages.clear();
    ui.printRange = range;
    testsupport::WhenShown<PrintSettingDialog>([](PrintSettingDialog& d) {
      testsupport::WhenShown<ConfirmDialog>([](ConfirmDialog& c) { c.OKBtn()->Push(); });
      d.OKBtn()->Push();
    });
    EXPECT_TRUE(Print(w));
  };
  // The page count, as the first page's header gives it.
  print({1, 1});
  ASSERT_EQ(counting.Counted().pages, 1);
  const std::string first = "Sequence: pBR322 (1/";
  int count = 0;
  for (const testsupport::CountedText& t : counting.Counted().texts) {
    if (t.text.rfind(first, 0) == 0) count = std::stoi(t.text.substr(first.size()));
  }
  ASSERT_GE(count, 2 * kLines);

  struct Case {
    const char* name;
    rb::PageRange range;
    std::vector<int> pages;  // printed, by number
  };
  const Case cases[] = {
      {"wholly past the end", {count + 1000, count + 1010}, {}},
      {"from the first page after the end, three copies", {count + 1, count + 1, 3, true}, {}},
      {"partly past the end", {count - 1, count + 10}, {count - 1, count}},
      {"exactly the last page", {count, count}, {count}},
      {"a list typed out of order", rb::PageRange(Spans{{27000, 27002}, {2, 2}}), {2, 27000, 27001, 27002}},
      {"a list partly past the end", rb::PageRange(Spans{{count - 1, count - 1}, {count + 5, count + 9}}), {count - 1}},
      {"a list wholly past the end", rb::PageRange(Spans{{count + 1, count + 1}, {count + 5, count + 9}}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    print(c.range);
    ASSERT_EQ(counting.Counted().pages, static_cast<int>(c.pages.size()));
    for (size_t k = 0; k < c.pages.size(); ++k) {
      bool headed = false;
      for (const testsupport::CountedText& t : counting.Counted().texts) {
        headed = headed || (t.page == int(k) + 1 && t.text == Header(c.pages[k], count));
      }
      EXPECT_TRUE(headed) << Header(c.pages[k], count);
    }
    if (c.pages.empty()) {
      EXPECT_TRUE(counting.Counted().aborted) << "no page reached the printer";
      EXPECT_EQ(ui.messages, std::vector<std::string>{"The printout has " + rb::GroupedNumber(count) + " pages."});
    } else {
      EXPECT_FALSE(counting.Counted().aborted);
      EXPECT_TRUE(ui.messages.empty());
    }
  }
}

// The genome's case through Qt's own print dialog: "Pages" chosen in it,
// "2, 27000-27002" typed and Print clicked, four pages of a printout of
// over 32,400 print (counted, not printed), each under its own header.
TEST_F(SequencePrinting, PagesTypedInThePrintDialogPrintUnderTheirOwnHeaders) {
  constexpr int kLines = 16200;
  SequenceWdw* w = Open(30 * kLines);
  StorePage(w, 55, 2);
  testsupport::CountedPrinting counting;
  testsupport::QtPrintDialogRecorder dialog;
  dialog.printToFile = pdf;
  dialog.pagesTyped = {"2, 27000-27002"};
  testsupport::WhenShown<PrintSettingDialog>([](PrintSettingDialog& d) {
    testsupport::WhenShown<ConfirmDialog>([](ConfirmDialog& c) { c.OKBtn()->Push(); });
    d.OKBtn()->Push();
  });
  EXPECT_TRUE(Print(w));
  EXPECT_EQ(std::count(dialog.calls.begin(), dialog.calls.end(), "PrintDialog"), 1);
  EXPECT_TRUE(dialog.messages.empty());
  ASSERT_EQ(counting.Counted().pages, 4);
  EXPECT_FALSE(counting.Counted().aborted);
  std::vector<std::string> headers;
  for (const testsupport::CountedText& t : counting.Counted().texts) {
    if (t.text.rfind("Sequence: pBR322 (", 0) == 0) headers.push_back(std::to_string(t.page) + ": " + t.text);
  }
  ASSERT_FALSE(headers.empty());
  const std::string opening = "1: Sequence: pBR322 (2/";
  ASSERT_EQ(headers[0].rfind(opening, 0), 0u) << headers[0];
  const int count = std::stoi(headers[0].substr(opening.size()));
  ASSERT_GE(count, 2 * kLines);
  EXPECT_EQ(headers, (std::vector<std::string>{"1: " + Header(2, count), "2: " + Header(27000, count),
                                               "3: " + Header(27001, count), "4: " + Header(27002, count)}));
}

// The copies chosen in the print dialog, and whether a copy's pages come
// out together, are what the job's printer is told.
TEST_F(SequencePrinting, TheCopiesAndTheirCollationReachThePrinter) {
  struct Case {
    const char* name;
    rb::PageRange range;
  };
  const Case cases[] = {
      {"one copy", {1, rb::PageRange::kEveryPage, 1, false}},
      {"three collated copies", {1, rb::PageRange::kEveryPage, 3, true}},
      {"three copies, each page's together", {1, rb::PageRange::kEveryPage, 3, false}},
      {"two collated copies of pages 2 to 3", {2, 3, 2, true}},
  };
  SequenceWdw* w = Open(1200);
  StorePage(w, 127, 12);
  testsupport::CountedPrinting counting;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.printRange = c.range;
    AnswerRange(true);
    EXPECT_TRUE(Print(w));
    EXPECT_GE(counting.Counted().pages, 2);
    EXPECT_EQ(counting.Counted().copies, c.range.copies);
    EXPECT_EQ(counting.Counted().collate, c.range.collate);
  }
}

// Paper 120 inches tall at the printer's resolution (300 dpi to PDF) is
// 36,000 pixels, beyond the 16-bit pixel range of the grid: a page's rows
// end within that range and the rest go to the next page, so no two rows of
// a page print at one height and every line prints once. 300 lines of 30
// bases take two such pages.
TEST_F(SequencePrinting, OnPaperBeyondTheGridsPixelRangeNoRowsPileUp) {
  ASSERT_TRUE(app.Initialize());
  SequenceWdw* w = Open(9000);
  // Lines of 30 bases across: 55 columns.
  double cellW = 0, cellH = 0;
  w->GridPane()->GetGridSize(cellW, cellH);
  rb::PrinterSetup setup;
  setup.SetPageLayout(
      QPageLayout(QPageSize(QSizeF((55 + 0.5) * cellW, 120 * 72), QPageSize::Point, QString(), QPageSize::ExactMatch),
                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  Prefs()->SetPrintPageSetupString(setup.SetupString());
  testsupport::CountedPrinting counting;
  AnswerRange(true);
  EXPECT_TRUE(Print(w));
  ASSERT_GE(counting.Counted().pages, 2);

  setup.SetMaxHorizontalResolution(-1);
  setup.SetOutputFile(pdf);
  ASSERT_GT(rb::PrinterGraphics(setup, rb::PageRange{1, 1}).Height(), GridGeometry::kLargestPixel)
      << "the paper reaches past the range";
  // Rows of bases (sequence and complement) by page and height.
  std::map<std::pair<int, int>, int> rows;
  int bases = 0;
  for (const testsupport::CountedText& t : counting.Counted().texts) {
    if (t.text.size() < 10 || t.text.find_first_not_of("ACGTN") != std::string::npos) continue;
    ++rows[{t.page, t.baseline}];
    bases += static_cast<int>(t.text.size());
  }
  for (const auto& [place, count] : rows) {
    EXPECT_EQ(count, 1) << "page " << place.first << ", baseline " << place.second;
  }
  EXPECT_EQ(bases, 2 * 9000) << "every line once, both strands";
}

// Lines of 300 bases (the widest print line width) at 64 points, printed at
// the printer's resolution (300 dpi to PDF), are wider than the 16-bit pixel
// range of the grid, and the paper is wide enough for them. The lines are
// narrowed until they end within the range: no text of a row is drawn over
// another one (the numbers after the bases are not pushed back onto them),
// and every base prints once.
TEST_F(SequencePrinting, OnPaperWiderThanTheGridsPixelRangeLinesEndWithinIt) {
  ASSERT_TRUE(app.Initialize());
  Prefs()->SetFixedFont(Prefs()->GetFixedFont(), 64);
  Prefs()->SetPLineWidth(300, true);
  SequenceWdw* w = Open(9000);
  rb::PrinterSetup setup;
  setup.SetMaxHorizontalResolution(-1);
  setup.SetOutputFile(pdf);
  // The cells the print lays out in: the font's at the print's scale.
  const double scale = setup.HorizontalResolution() / 72.0;
  w->GridPane()->SetScale(scale);
  double cellW = 0, cellH = 0;
  w->GridPane()->GetGridSize(cellW, cellH);
  w->GridPane()->SetScale(1.0);
  // A line of 300 bases and its 25 columns of numbers.
  const double line = (300 + 25) * cellW;
  ASSERT_GT(line, GridGeometry::kLargestPixel + 1.0) << "a line reaches past the range";
  setup.SetPageLayout(QPageLayout(QPageSize(QSizeF((line + cellW / 2) / scale, 20 * cellH / scale), QPageSize::Point,
                                            QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  ASSERT_GE(rb::PrinterGraphics(setup, rb::PageRange{1, 1}).Width(), line) << "the paper is wide enough for it";
  Prefs()->SetPrintPageSetupString(setup.SetupString());
  testsupport::CountedPrinting counting;
  AnswerRange(true);
  EXPECT_TRUE(Print(w));
  ASSERT_GE(counting.Counted().pages, 1);

  // Texts by page and baseline, left to right.
  std::map<std::pair<int, int>, std::map<int, std::string>> rows;
  int bases = 0;
  for (const testsupport::CountedText& t : counting.Counted().texts) {
    rows[{t.page, t.baseline}][t.x] = t.text;
    if (t.text.size() >= 10 && t.text.find_first_not_of("ACGTN") == std::string::npos) {
      bases += static_cast<int>(t.text.size());
    }
  }
  for (const auto& [place, texts] : rows) {
    int end = GridGeometry::kSmallestPixel;
    for (const auto& [x, text] : texts) {
      EXPECT_GE(x, end) << "page " << place.first << ", baseline " << place.second << ": " << text;
      end = x + static_cast<int>(static_cast<double>(text.size()) * cellW);
    }
  }
  EXPECT_EQ(bases, 2 * 9000) << "every line once, both strands";
}

TEST_F(SequencePrinting, LinesOfTheRangePrintWholeAndTheRangeIsKeptAtTheScreenWidth) {
  SequenceWdw* w = Open(1200);
  StorePage(w, 127, 60);
  std::string offered;
  AnswerRange(true, "150", "250", &offered);
  EXPECT_TRUE(Print(w));
  EXPECT_EQ(offered, "1-1200");
  const std::vector<std::string> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(LineStarts(pages[0]), (std::vector<int>{101, 201}));
  int32_t start = 0, end = 0;
  w->GetPrintRange(start, end);
  EXPECT_EQ(start, 149);
  EXPECT_EQ(end, 250);

  // The next print offers that range again, or the owner's map selection.
  AnswerRange(false, "", "", &offered);
  EXPECT_FALSE(Print(w));
  EXPECT_EQ(offered, "150-250");
  owner.selection = {99, 300};
  AnswerRange(false, "", "", &offered);
  EXPECT_FALSE(Print(w));
  EXPECT_EQ(offered, "100-300");
}

TEST_F(SequencePrinting, ANarrowPagePrintsNarrowerLinesAndTheWindowKeepsItsOwn) {
  SequenceWdw* w = Open(1200);
  double cellW = 0, cellH = 0;
  w->GridPane()->GetGridSize(cellW, cellH);
  const int columns = w->GridPane()->GetXsize();
  StorePage(w, 65, 200);  // 100 + 25 columns do not fit: 90, 80, ... 40
  AnswerRange(true, "1", "300");
  EXPECT_TRUE(Print(w));
  const std::vector<std::string> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(LineStarts(pages[0]), Every(1, 281, 40));
  // Afterwards: the window's own width, scale and setting; a print at
  // another width leaves the whole sequence as the range.
  EXPECT_EQ(w->LineWidth(), 100);
  EXPECT_EQ(Prefs()->GetLineWidth(), 100);
  EXPECT_EQ(w->GridPane()->GetXsize(), columns);
  double afterW = 0, afterH = 0;
  w->GridPane()->GetGridSize(afterW, afterH);
  EXPECT_EQ(afterW, cellW);
  EXPECT_EQ(afterH, cellH);
  int32_t start = -1, end = -1;
  w->GetPrintRange(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 1200);
}

TEST_F(SequencePrinting, ThePrintWidthSettingPrintsAtItsOwnWidth) {
  Prefs()->SetPLineWidth(50, true);
  SequenceWdw* w = Open(1200);
  StorePage(w, 127, 200);
  AnswerRange(true, "1", "200");
  EXPECT_TRUE(Print(w));
  const std::vector<std::string> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(LineStarts(pages[0]), Every(1, 151, 50));
  EXPECT_EQ(w->LineWidth(), 100);
}

TEST_F(SequencePrinting, TenThousandBasesAskFirstAndNineThousandNineHundredNinetyNineDoNot) {
  SequenceWdw* w = Open(10000);
  std::string question, title;
  bool stayedOpen = false;
  testsupport::WhenShown<PrintSettingDialog>([&](PrintSettingDialog& d) {
    testsupport::WhenShown<ConfirmDialog>([&](ConfirmDialog& c) {
      question = c.MessageText()->Text();
      title = c.Title();
      c.CancelBtn()->Push();
    });
    d.OKBtn()->Push();
    stayedOpen = d.Visible();
    d.CancelBtn()->Push();
  });
  EXPECT_FALSE(Print(w));
  EXPECT_EQ(question, "You are printing more than 10kb sequnence.\nAre you sure?");
  EXPECT_EQ(title, "Print");
  EXPECT_TRUE(stayedOpen) << "Cancel in the question leaves the range dialog open";
  EXPECT_TRUE(ui.calls.empty() || ui.calls == std::vector<std::string>{"Beep"}) << "no print dialog";

  ui.beeps = 0;
  ui.acceptPrint = false;
  AnswerRange(true, "1", "9999");
  EXPECT_FALSE(Print(w));
  EXPECT_EQ(ui.beeps, 0) << "no question";
  int32_t start = -1, end = -1;
  w->GetPrintRange(start, end);
  EXPECT_EQ(end, 9999) << "the range chosen before the print dialog was cancelled stays";
}

TEST_F(SequencePrinting, CancelsPrintNothingAndStoreNothing) {
  SequenceWdw* w = Open(1200);
  const int jobs = rb::PrinterGraphics::JobsBegun();
  AnswerRange(false);
  EXPECT_FALSE(Print(w));
  EXPECT_TRUE(ui.calls.empty()) << "no print dialog after a cancelled range";
  int32_t start = -1, end = -1;
  w->GetPrintRange(start, end);
  EXPECT_EQ(end, 1200);

  ui.acceptPrint = false;
  AnswerRange(true, "1", "100");
  EXPECT_FALSE(Print(w));
  EXPECT_EQ(Prefs()->GetPrintPageSetupString(), "") << "a cancelled print dialog stores no setup";
  EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_FALSE(w->Printing());
}

TEST_F(SequencePrinting, APageTooSmallPrintsNothingAndSaysSo) {
  struct Case {
    const char* name;
    int columns, rows;
  };
  for (const Case& c : {Case{"one row under the header", 127, 1}, Case{"not one column", 0, 40}}) {
    SCOPED_TRACE(c.name);
    SequenceWdw* w = Open(1200);
    StorePage(w, c.columns, c.rows);
    const int jobs = rb::PrinterGraphics::JobsBegun();
    ui.messages.clear();
    ui.beeps = 0;
    AnswerRange(true);
    EXPECT_TRUE(Print(w));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"The page is too small to print."});
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(w->LineWidth(), 100);
    w->Close();
  }
}

// What the screen shows of a window, to compare before and after a print.
struct ViewState {
  int32_t lineWidth, storedWidth, rows, columns;
  double cellW, cellH;
  bool printing;
  bool operator==(const ViewState&) const = default;
};

ViewState StateOf(SequenceWdw* w, CSequenceWdwPref& prefs) {
  ViewState s{w->LineWidth(), prefs.GetLineWidth(), w->Data()->GetCount(), w->GridPane()->GetXsize(), 0, 0,
              w->Printing()};
  w->GridPane()->GetGridSize(s.cellW, s.cellH);
  return s;
}

TEST_F(SequencePrinting, APrintThatThrowsWhileLayingOutGivesTheScreenItsViewBack) {
  Prefs()->SetPLineWidth(50, true);
  SequenceWdw* w = Open(20000);
  StorePage(w, 127, 40);
  const ViewState before = StateOf(w, *Prefs());
  const int jobs = rb::PrinterGraphics::JobsBegun();
  // The page is laid out again at 50 bases a line while printing, which
  // yields: the yield fails there, before the job draws.
  rb::SetEventPump(
      [&] {
        if (w->Printing() && rb::PrinterGraphics::JobsBegun() == jobs) throw std::runtime_error("pump");
      },
      0);
  AnswerRange(true, "1", "9000");
  EXPECT_THROW(w->DoPrint(), std::runtime_error);
  rb::SetEventPump(nullptr);
  EXPECT_EQ(StateOf(w, *Prefs()), before);
}

TEST_F(SequencePrinting, APrintThatThrowsWhileDrawingGivesTheScreenItsViewBack) {
  SequenceWdw* w = Open(20000);
  StorePage(w, 127, 40);
  const ViewState before = StateOf(w, *Prefs());
  const int jobs = rb::PrinterGraphics::JobsBegun();
  bool thrown = false;
  // The drawing of the pages yields; the yield fails once the job prints.
  rb::SetEventPump(
      [&] {
        if (!thrown && w->Printing() && rb::PrinterGraphics::JobsBegun() > jobs) {
          thrown = true;
          throw std::runtime_error("pump");
        }
      },
      0);
  AnswerRange(true, "1", "9000");
  EXPECT_THROW(w->DoPrint(), std::runtime_error);
  rb::SetEventPump(nullptr);
  ASSERT_TRUE(thrown);
  EXPECT_EQ(StateOf(w, *Prefs()), before);
  // The screen paints again, in the screen's cells.
  w->GridPane()->RefreshNow();
  const QImage image = w->GridPane()->Image().convertToFormat(QImage::Format_RGB32);
  bool dark = false;
  for (int y = 0; y < image.height() && !dark; ++y)
    for (int x = 0; x < image.width() && !dark; ++x) dark = qGray(image.pixel(x, y)) < 128;
  EXPECT_TRUE(dark);
}

// A print at another line width lays out a page of its own before its
// first page, which for a genome takes seconds. An Escape given to the
// window meanwhile stops the print there: nothing more is done with the
// print's page (its layout, markers or pages), no page prints, no page
// chosen past the end of what was laid out is told, and the screen has its
// view back.
TEST_F(SequencePrinting, AnEscapeAsThePrintLaysItsPageOutStopsItThere) {
  owner.markers = {500, 150000};
  SequenceWdw* w = Open(400000);
  StorePage(w, 65, 200);  // lines of 40 bases
  const ViewState before = StateOf(w, *Prefs());
  // Given some way into the layout, where the lines laid out so far take
  // several turns to walk.
  constexpr int kTurnOfTheEscape = 10;
  int turns = 0;
  int turnsAfter = 0;
  rb::SetEventPump(
      [&] {
        if (turns == kTurnOfTheEscape) {
          ++turnsAfter;
        } else if (w->Printing() && ++turns == kTurnOfTheEscape) {
          QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
          QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
        }
        rb::DeliverPendingEvents();
      },
      0);
  const int beeps = ui.beeps;
  ui.printRange = {2, 3};
  AnswerRange(true, "1", "9999");
  EXPECT_TRUE(Print(w));
  rb::SetEventPump(nullptr);
  ASSERT_EQ(turns, kTurnOfTheEscape) << "the print laid its page out too quickly to be stopped";
  EXPECT_LE(turnsAfter, 1) << "the print went on with its page after the stop";
  EXPECT_FALSE(std::filesystem::exists(pdf)) << "the print went on to its pages";
  EXPECT_EQ(ui.messages, std::vector<std::string>());
  EXPECT_EQ(ui.beeps, beeps);
  EXPECT_EQ(StateOf(w, *Prefs()), before);
}

// After a print at another line width the screen's page is back at once,
// as it was, its selection and markers with it: once the print's progress
// window goes, nothing is laid out again or freed while the window's job
// refuses the user's input (the job yields no more); the print's page is
// freed on the event loop after the job. Markers the owner changed as the
// pages printed are laid out then, as the print kept its own, under a
// progress window of their own.
TEST_F(SequencePrinting, AfterAPrintAtAnotherWidthTheScreensPageIsBackAtOnce) {
  struct Case {
    const char* name;
    bool markerAdded;
  };
  for (const Case& c : {Case{"the markers as they were", false}, Case{"a marker added as it printed", true}}) {
    SCOPED_TRACE(c.name);
    owner.markers = {500, 150000};
    SequenceWdw* w = Open(400000);
    StorePage(w, 65, 200);  // lines of 40 bases
    w->SelectEnzymeAll("EcoRI");
    const HiliteList selected = w->Hilite();
    const HiliteList markers = w->Markers();
    ASSERT_FALSE(selected.empty());
    ASSERT_EQ(markers.size(), 2u);
    const ViewState before = StateOf(w, *Prefs());
    const StrPageData* screensPage = w->Data();
    int32_t printsRows = 0;
    int64_t waitingAsTheJobEnded = -1;
    bool printing = false;
    int turnsAfterThePrint = 0;
    std::string layingOutShown;
    rb::SetEventPump(
        [&] {
          if (w->Printing()) {
            if (!printing) rb::Job::WhenNoneRuns([&] { waitingAsTheJobEnded = PageDisposal::RowsWaiting(); });
            printing = true;
            if (w->Data() && w->Data() != screensPage) printsRows = w->Data()->GetCount();
            if (c.markerAdded && owner.markers.size() == 2) {
              owner.markers.push_back(300000);
              w->SetupMarker(true);
            }
          } else if (printing && rb::Job::RunsFor(w)) {
            ++turnsAfterThePrint;
            if (layingOutShown.empty() && ProcessTimerTurns()) {
              if (ProgressWindow* progress = ShownDialog<ProgressWindow>())
                layingOutShown = progress->Message()->Text();
            }
          }
        },
        0);
    AnswerRange(true, "1", "9000");
    {
      const testsupport::RunningClock clock;  // a progress window shows at its timer's first turn
      EXPECT_TRUE(Print(w));
    }
    rb::SetEventPump(nullptr);
    ASSERT_TRUE(printing) << "the print never yielded";
    EXPECT_GE(PdfPages(pdf).size(), 2u);
    EXPECT_EQ(w->Data(), screensPage);
    ASSERT_GT(printsRows, 0) << "the print laid out no page of its own";
    if (!c.markerAdded) {
      EXPECT_EQ(turnsAfterThePrint, 0) << "the screen's page was laid out again after the print";
      // The print's page is freed after its job, between the user's input
      // (the events that waited are delivered as the job ends: one turn's
      // rows may go there).
      EXPECT_GE(waitingAsTheJobEnded, printsRows - PageDisposal::kRowsATurn)
          << "the print's rows were freed in its job";
    } else {
      EXPECT_EQ(layingOutShown, "Laying out...") << "the markers were laid out after the print with nothing shown";
    }
    for (int turn = 0; turn < 1000 && PageDisposal::RowsWaiting() > 0; ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(PageDisposal::RowsWaiting(), 0);
    EXPECT_EQ(StateOf(w, *Prefs()), before);
    EXPECT_TRUE(w->Hilite() == selected) << "the selection went";
    ASSERT_EQ(w->Markers().size(), c.markerAdded ? 3u : 2u);
    EXPECT_TRUE(std::equal(markers.begin(), markers.end(), w->Markers().begin())) << "the markers moved";
    w->Close();
    std::filesystem::remove(pdf);
  }
}

// A resize as a print at the printer's resolution runs fits the pane's
// cells at the print's scale; as the print ends the pane fits them at the
// screen's scale again, as an update of its own would.
TEST_F(SequencePrinting, AResizeAsThePrintRunsLeavesThePaneFittedToTheScreen) {
  ASSERT_TRUE(app.Initialize());
  SequenceWdw* w = Open(20000);
  bool resized = false;
  rb::SetEventPump(
      [&] {
        if (w->Printing() && !resized) {
          resized = true;
          w->resize(w->width() + 40, w->height() + 40);
        }
        rb::DeliverPendingEvents();
      },
      0);
  AnswerRange(true, "1", "9000");
  EXPECT_TRUE(Print(w));
  rb::SetEventPump(nullptr);
  ASSERT_TRUE(resized) << "the print never yielded";
  CGridPane* pane = w->GridPane();
  const int columns = pane->GetViewXsize();
  const int rows = pane->GetViewYsize();
  pane->Update(false);
  EXPECT_EQ(pane->GetViewXsize(), columns);
  EXPECT_EQ(pane->GetViewYsize(), rows);
}

TEST_F(SequencePrinting, PageSetupIsStoredOnlyWhenConfirmed) {
  SequenceWdw* w = Open(1200);
  ui.acceptPageSetup = false;
  EXPECT_FALSE(w->HandleMenu("FilePageSetup", -1));
  EXPECT_EQ(Prefs()->GetPrintPageSetupString(), "");
  ui.acceptPageSetup = true;
  EXPECT_TRUE(w->HandleMenu("FilePageSetup", -1));
  EXPECT_NE(Prefs()->GetPrintPageSetupString(), "");
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"PageSetupDialog", "PageSetupDialog"}));
}

TEST_F(SequencePrinting, BeforeTheWindowHasAnOwnerPageSetupAndPrintDoNothing) {
  auto* w = new SequenceWdw();
  EXPECT_FALSE(w->HandleMenu("FilePageSetup", -1));
  EXPECT_FALSE(w->HandleMenu("FilePrint", -1));
  EXPECT_TRUE(ui.calls.empty());
  EXPECT_EQ(Prefs()->GetPrintPageSetupString(), "");
}

// With the application running, pages print at the printer's resolution
// (300 dpi to PDF) on the default page, the setup asks for the maximum
// resolution, and the next print with that stored setup opens no printer
// beyond its own job.
TEST_F(SequencePrinting, AtThePrintersResolutionEveryLinePrintsOnce) {
  ASSERT_TRUE(app.Initialize());
  SequenceWdw* w = Open(1200);
  int jobs = rb::PrinterGraphics::JobsBegun();
  AnswerRange(true);
  EXPECT_TRUE(Print(w));
  EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs + 1);
  const std::vector<std::string> pages = PdfPages(pdf);
  ASSERT_FALSE(pages.empty());
  std::vector<int> starts;
  for (size_t k = 0; k < pages.size(); ++k) {
    EXPECT_NE(pages[k].find(Header(int(k) + 1, int(pages.size()))), std::string::npos) << pages[k];
    EXPECT_NE(pages[k].find(app.PrintDateString()), std::string::npos);
    for (int s : LineStarts(pages[k])) starts.push_back(s);
  }
  // Every line once, in order, at one width: the default page narrows the
  // lines until one fits across.
  ASSERT_GE(starts.size(), 2u);
  const int width = starts[1] - starts[0];
  EXPECT_TRUE(width <= 100 && width % 10 == 0) << width;
  EXPECT_EQ(starts, Every(1, 1200, width));
  rb::PrinterSetup stored;
  stored.SetSetupString(Prefs()->GetPrintPageSetupString());
  EXPECT_EQ(stored.MaxHorizontalResolution(), -1);

  std::filesystem::remove(pdf);
  jobs = rb::PrinterGraphics::JobsBegun();
  AnswerRange(true);
  EXPECT_TRUE(Print(w));
  EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs + 1);
  EXPECT_EQ(PdfPages(pdf), pages);
}

}  // namespace
