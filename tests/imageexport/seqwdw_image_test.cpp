// The sequence window's image: the stripes built from a page model made by
// hand (texts, underlines, cut lines, rulers, ticks and markers as a dump
// in grid units), the page breaks as a table, and whole images written and
// read back: blocks kept whole, a block taller than a page continued by
// rows, no row lost or shown twice.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/confirmdialog.h"
#include "app/progresswindow.h"
#include "framework/job.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "framework/uirecorder.h"
#include "imageexport/cseqwdw_image.h"
#include "imageexport/imagepage_.h"
#include "imagepagefixture.h"
#include "support/runningclock.h"
#include "support/whenshown.h"
#include "vector/clinerun.h"
#include "vector/cstringshape.h"
#include "vector/cstripedvg.h"
#include "vector/cvectorgraphics.h"
#include "views/stringdata.h"
#include "views/strpagedata.h"
#include "views/strrowdata.h"

namespace fs = std::filesystem;

namespace {

struct Item {
  std::string text;
  int x;
  int flags;
};

// Builds a page the way the sequence window lays it out.
class PageModel {
 public:
  // A row of items at `index`; distance above 0 for a label row.
  void Row(int index, const std::vector<Item>& items, int distance = 0) {
    auto row = std::make_unique<StrRowData>();
    row->SetDistance(distance);
    for (const Item& item : items) row->AddData(StringData(item.x + item.flags * 65536, nullptr, item.text));
    page.AddRow(index, std::move(row));
  }
  // The empty row that ends a line's block.
  void End(int index) { page.AddRow(index, std::make_unique<StrRowData>()); }
  // A sequence row of `width` bases starting at base `first`, numbered.
  void Sequence(int index, int first, int width, int lineWidth) {
    const std::string from = std::to_string(first);
    Row(index, {{std::string(size_t(width), 'A'), 15, StrFlagSequence},
                {from, 14 - int(from.size()), StrFlagPosition},
                {std::to_string(first + lineWidth - 1), lineWidth + 16, StrFlagPosition}});
  }

  StrPageData page;
};

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string Hex(rb::Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", unsigned(c.ToInteger()));
  return text;
}

// The stripe as lines of text: "T text x y colour" for a text and "L x1 y1
// x2 y2 colour width" for a line, in drawing order, in grid units.
std::vector<std::string> Dump(const CVectorGraphics& stripe) {
  std::vector<std::string> dump;
  for (int i = 0; i < stripe.Count(); ++i) {
    const rb::Object2D* member = stripe.Item(i).get();
    if (const auto* text = dynamic_cast<const CStringShape*>(member)) {
      dump.push_back("T " + text->Text() + " " + Num(text->X()) + " " + Num(text->Y()) + " " + Hex(text->FillColor()));
    } else if (const auto* run = dynamic_cast<const CLineRun*>(member)) {
      for (int l = 0; l < run->Count(); ++l) {
        const rb::LineRun::Line g = run->GridLine(l);
        dump.push_back("L " + Num(g.x1) + " " + Num(g.y1) + " " + Num(g.x2) + " " + Num(g.y2) + " " +
                       Hex(run->BorderColor()) + " " + Num(run->BorderWidth()));
      }
    } else {
      dump.push_back("? member " + std::to_string(i));
    }
  }
  return dump;
}

std::unique_ptr<CStripedVG> Stack(int lineWidth) {
  auto stack = std::make_unique<CStripedVG>();
  stack->SetUseOldRenderer(true);
  stack->SetXYgridWithFont("Monaco", 10, false, false, false);
  stack->SetWidth(lineWidth + 25);
  return stack;
}

// Two lines of 150 bases: a label row over the first (EcoRI, and a
// long-CC name), the complement under each.
TEST(SequenceImageStripes, ALineBlockIsDrawnAsTheWindowPaintsIt) {
  PageModel m;
  m.Row(1, {{"EcoRI", 20, StrFlagLabel}, {"XbaI/NEB", 40, StrFlagLabel | StrFlagLongCC}}, 1);
  m.Sequence(3, 1, 150, 150);
  m.Row(5, {{std::string(150, 'T'), 15, StrFlagComplement}});
  m.End(6);
  m.Sequence(7, 151, 150, 150);
  m.Row(9, {{std::string(150, 'T'), 15, StrFlagComplement}});
  m.End(10);

  CSeqWdw_Image image;
  rb::UiRecorder ui;
  // Out of order: 120 comes after a marker of the second line and is
  // passed over. Marker 0 stands on the left edge of base 1.
  image.SetResult(&m.page, 300, {0, 150, 1, 151, 120, 300}, 1);
  const auto stack = Stack(150);
  image.Build_SVG(*stack, false);

  ASSERT_EQ(stack->StripeCount(), 3);
  EXPECT_EQ(stack->NthVG(0).Height(), 6);
  EXPECT_EQ(stack->NthVG(1).Height(), 4);
  EXPECT_EQ(stack->NthVG(2).Height(), 1);
  EXPECT_EQ(stack->NthVG(2).Count(), 0);

  const double a = stack->NthVG(0).TextAscent();
  const std::string black = "000000 0.50";
  const std::string blue = "5555EE 0.50";
  const std::string line = "L ";
  std::vector<std::string> first = {
      "T EcoRI 20.00 1.00 000000",
      line + "24.00 " + Num(1 + a) + " 25.00 " + Num(1 + a) + " " + black,  // under its last character
      line + "25.00 " + Num(1 + a) + " 25.00 " + Num(2 + a) + " " + black,  // down to the cut
      "T XbaI/NEB 40.00 1.00 FF3300",
      line + "40.00 " + Num(1 + a) + " 48.00 " + Num(1 + a) + " " + black,  // under the whole name
      line + "48.00 " + Num(1 + a) + " 48.00 " + Num(2 + a) + " " + black,
      "T " + std::string(150, 'A') + " 15.00 3.00 000000",
      line + "14.50 " + Num(3.5 + a) + " 165.50 " + Num(3.5 + a) + " " + black,
  };
  for (int k = 1; k <= 14; ++k) {
    const double half = k == 10 ? 0.5 : 0.3;  // after base 100
    first.push_back(line + Num(15 + 10 * k) + " " + Num(3.5 + a - half) + " " + Num(15 + 10 * k) + " " +
                    Num(3.5 + a + half) + " " + black);
  }
  // Markers from the blank row over the line to the stripe's bottom.
  first.push_back(line + "15.00 2.00 15.00 6.00 " + blue);    // marker 0
  first.push_back(line + "165.00 2.00 165.00 6.00 " + blue);  // base 150
  first.push_back(line + "16.00 2.00 16.00 6.00 " + blue);    // base 1
  const std::vector<std::string> numbers = {"T 1 13.00 3.00 000000", "T 150 166.00 3.00 000000",
                                            "T " + std::string(150, 'T') + " 15.00 5.00 000000"};
  first.insert(first.end(), numbers.begin(), numbers.end());
  EXPECT_EQ(Dump(stack->NthVG(0)), first);

  const std::vector<std::string> second = Dump(stack->NthVG(1));
  std::vector<std::string> markers;
  std::vector<std::string> longTicks;
  for (const std::string& entry : second) {
    if (entry.find("5555EE") != std::string::npos) markers.push_back(entry);
    if (entry.find(Num(1.5 + a - 0.5)) != std::string::npos) longTicks.push_back(entry);
  }
  // A line without labels: its markers leave the block end row above it,
  // the first row of its stripe, to the block before.
  EXPECT_EQ(markers, (std::vector<std::string>{line + "16.00 1.00 16.00 4.00 " + blue,
                                               line + "165.00 1.00 165.00 4.00 " + blue}));
  // Base 200 is the fifth tick of the line starting at 151.
  EXPECT_EQ(longTicks, std::vector<std::string>{line + "65.00 " + Num(1.5 + a - 0.5) + " 65.00 " + Num(1.5 + a + 0.5) +
                                                " " + black});
}

TEST(SequenceImageStripes, TranslationRowsLengthenTheMarkersAndNoPageDrawsNothing) {
  PageModel m;
  m.Sequence(1, 1, 20, 20);
  m.Row(3, {{"KRL", 15, 0}});
  m.Row(4, {{"NGC", 16, 0}});
  m.Row(5, {{"TAS", 17, 0}});
  m.End(6);
  CSeqWdw_Image image;
  image.SetResult(&m.page, 20, {5}, 2);
  const auto stack = Stack(20);
  image.Build_SVG(*stack, false);
  bool found = false;
  for (const std::string& entry : Dump(stack->NthVG(0))) {
    if (entry.find("5555EE") == std::string::npos) continue;
    EXPECT_EQ(entry, "L 20.00 0.00 20.00 6.00 5555EE 0.50");
    found = true;
  }
  EXPECT_TRUE(found);

  image.SetResult(nullptr, 0, {}, 1);
  image.Build_SVG(*stack, false);
  EXPECT_EQ(stack->StripeCount(), 0);
  EXPECT_EQ(stack->Alignment(), 4);
}

TEST(SequenceImagePageBreaks, WholeBlocksAPageAndATallBlockCutByRows) {
  struct Case {
    const char* name;
    std::vector<int32_t> heights;
    int rowsPerPage;
    int rangeEnd;  // bases, 100 a line
    std::vector<int32_t> breaks;
  };
  const std::vector<Case> cases = {
      {"two blocks of 10 share 20 rows", {10, 10}, 19, 200, {0, 19}},
      {"the second block starts page 2", {10, 10}, 18, 200, {0, 9, 10, 19}},
      {"rowsPerPage + 1 rows still fit", {6}, 5, 100, {0, 5}},
      {"rowsPerPage + 2 rows are cut", {7}, 5, 100, {0, 4, 5, 6}},
      {"a block over two pages tall", {12}, 5, 100, {0, 4, 5, 9, 10, 11}},
      {"a tall block between short ones", {3, 12, 3}, 5, 300, {0, 2, 3, 7, 8, 12, 13, 17}},
      {"the trailing empty stripe is outside the range", {6, 4, 1}, 100, 200, {0, 9}},
      {"rows per page below 1 is 1", {3}, 0, 100, {0, 0, 1, 2}},
      {"no stripe", {}, 10, 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> breaks = {99};
    const int32_t pages = CSeqWdw_Image::Calc_PageBreak(c.heights, 100, c.rowsPerPage, 0, c.rangeEnd, breaks);
    EXPECT_EQ(breaks, c.breaks);
    EXPECT_EQ(pages, int32_t(c.breaks.size() / 2));
  }
}

}  // namespace

namespace {

// Lines of `lineWidth` bases, line i with labels[i] label rows over it
// (row k holding the text "L<i>.<k>"), its complement under it.
void Lines(PageModel& m, int lineWidth, const std::vector<int>& labels) {
  int row = 1;
  for (size_t i = 0; i < labels.size(); ++i) {
    for (int k = labels[i]; k >= 1; --k) {
      m.Row(row++, {{"L" + std::to_string(i) + "." + std::to_string(k), 20, StrFlagLabel}}, k);
    }
    if (labels[i] > 0) ++row;
    m.Sequence(row++, int(i) * lineWidth + 1, lineWidth, lineWidth);
    ++row;
    m.Row(row++, {{"C" + std::to_string(i), 15, StrFlagComplement}});
    m.End(row++);
  }
}

class SequenceImageFiles : public ::testing::Test {
 protected:
  fs::path Path(const std::string& name) const { return fs::path(dir.path().toStdString()) / name; }

  // The pages written at `name`: the file itself, or the page files of
  // the folder in order.
  std::vector<PictFile> Pages(const std::string& name) const {
    std::vector<PictFile> pages;
    if (fs::is_regular_file(Path(name))) {
      pages.push_back(imagetest::ReadPictFile(Path(name)));
      return pages;
    }
    for (int p = 1; fs::exists(Path(name) / ("P00" + std::to_string(p) + ".pct")); ++p) {
      pages.push_back(imagetest::ReadPictFile(Path(name) / ("P00" + std::to_string(p) + ".pct")));
    }
    return pages;
  }

  rb::UiRecorder ui;
  QTemporaryDir dir;
};

// How many times each text of the body (all but the title) appears over
// the pages; every one must lie below the header and above the page end.
std::map<std::string, int> BodyTexts(const std::vector<PictFile>& pages, int header) {
  std::map<std::string, int> seen;
  for (const PictFile& page : pages) {
    EXPECT_TRUE(page.ok()) << page.error;
    for (size_t t = 1; t < page.texts.size(); ++t) {
      ++seen[page.texts[t].macRoman];
      EXPECT_GT(page.texts[t].y, header) << page.texts[t].macRoman;
      EXPECT_LT(page.texts[t].y, page.frameHeight) << page.texts[t].macRoman;
    }
  }
  return seen;
}

TEST_F(SequenceImageFiles, PagesHoldWholeBlocksAndATallBlockGoesOnByRowsWithNoRowLostOrDoubled) {
  PageModel m;
  std::vector<int> labels(20, 1);
  labels[7] = 50;  // a block far taller than a page
  Lines(m, 20, labels);
  CSeqWdw_Image image;
  image.SetResult(&m.page, 400, {}, 1);
  const ImageSaveResult result =
      image.SaveImage(rb::FolderItem(Path("seq.pct")), 0x21, "Monaco", 10, 20, "Sequence: test", nullptr);
  ASSERT_EQ(result.outcome, ImageSaveResult::kSaved) << result.message;
  const std::vector<PictFile> pages = Pages("seq.pct");
  ASSERT_GE(pages.size(), 4u);
  std::shared_ptr<CStringShape> title, date;
  const int header = 2 * ImagePage_::ImagePage_Header("x", 100, 0, 1.0, title, date);
  const std::map<std::string, int> seen = BodyTexts(pages, header);
  for (size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen.at("C" + std::to_string(i)), 1);
    for (int k = 1; k <= labels[i]; ++k) EXPECT_EQ(seen.at("L" + std::to_string(i) + "." + std::to_string(k)), 1);
  }
  for (size_t p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(pages[p].texts.front().macRoman,
              "Sequence: test (" + std::to_string(p + 1) + "/" + std::to_string(pages.size()) + ")");
    EXPECT_EQ(pages[p].frameHeight, pages[0].frameWidth * 3 / 2);
  }
  // A block that fits is never split: a line's label and complement share
  // their page.
  for (const PictFile& page : pages) {
    for (const PictText& t : page.texts) {
      if (t.macRoman != "L3.1") continue;
      bool complement = false;
      for (const PictText& u : page.texts) complement = complement || u.macRoman == "C3";
      EXPECT_TRUE(complement);
    }
  }
}

TEST_F(SequenceImageFiles, AnImageOfOnePageIsAsTallAsItsHeaderAndStripes) {
  PageModel m;
  Lines(m, 20, {1, 0});
  CSeqWdw_Image image;
  image.SetResult(&m.page, 40, {}, 1);
  const auto stack = Stack(20);
  image.Build_SVG(*stack, false);
  std::shared_ptr<CStringShape> title, date;
  const int header = 2 * ImagePage_::ImagePage_Header("x", 100, 0, 1.0, title, date);
  for (int32_t word : {0x01, 0x21}) {
    SCOPED_TRACE(word);
    const std::string name = "one" + std::to_string(word) + ".pct";
    ASSERT_EQ(image.SaveImage(rb::FolderItem(Path(name)), word, "Monaco", 10, 20, "Sequence: test", nullptr).outcome,
              ImageSaveResult::kSaved);
    const std::vector<PictFile> pages = Pages(name);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].frameHeight, header + stack->HeightPixels());
    EXPECT_EQ(pages[0].frameWidth, stack->WidthPixels());
    EXPECT_EQ(pages[0].texts.front().macRoman, "Sequence: test");
  }
}

using testsupport::RunningClock;

// Runs `act` once, at the first turn of the event loop where `ready` holds:
// the user acts once the save shows what is acted on.
void WhenReady(QObject& context, std::function<bool()> ready, std::function<void()> act) {
  auto* turns = new QTimer(&context);
  QObject::connect(turns, &QTimer::timeout, [turns, ready, act] {
    if (!ready()) return;
    turns->stop();
    turns->deleteLater();
    act();
  });
  turns->start(0);
}

// Whether the save's progress window shows, counting the pages: the save
// writes them, and stops between them when asked.
bool CountsPages(const ProgressWindow& progress) {
  return progress.Visible() && progress.Message()->Text().find(" of ") != std::string::npos;
}

// Lines of 20 bases whose blocks are more than half as tall as a page, so
// each one fills a page of an image saved as 0x21 at "Monaco" 10.
int LinesOfOnePageEach(PageModel& m, int lines) {
  const auto stack = Stack(20);
  std::shared_ptr<CStringShape> title, date;
  const int header = 2 * ImagePage_::ImagePage_Header("Sequence: test", stack->WidthPixels(), 0, 1.0, title, date);
  const int pageHeight = ImagePage_::ImagePage_PageHeight(0x21, stack->WidthPixels());
  const int rowsPerPage = rb::ToInteger((pageHeight - header) / stack->Ygrid() - 2);
  Lines(m, 20, std::vector<int>(size_t(lines), rowsPerPage / 2));
  return rowsPerPage;
}

// The entries of a folder and their bytes.
std::map<std::string, std::string> Entries(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string bytes;
    if (entry.is_regular_file()) bytes = imagetest::FileBytes(entry.path());
    entries[entry.path().filename().string()] = bytes;
  }
  return entries;
}

// More than 1,000 pages are asked about with their count before anything
// is drawn; Cancel writes nothing. 1,000 pages are not asked about (the
// save is stopped at its first page).
TEST_F(SequenceImageFiles, MoreThanAThousandPagesAreAskedAboutFirst) {
  for (const int lines : {1001, 1000}) {
    SCOPED_TRACE(lines);
    PageModel m;
    const int rowsPerPage = LinesOfOnePageEach(m, lines);
    CSeqWdw_Image image;
    image.SetResult(&m.page, lines * 20, {}, 1);
    {
      const auto stack = Stack(20);
      image.Build_SVG(*stack, false);
      std::vector<int32_t> heights;
      for (int i = 0; i < stack->StripeCount(); ++i) heights.push_back(stack->NthVG(i).Height());
      std::vector<int32_t> breaks;
      ASSERT_EQ(CSeqWdw_Image::Calc_PageBreak(heights, 20, rowsPerPage, 0, lines * 20, breaks), lines);
    }
    RunningClock clock;
    auto& progress = *new ProgressWindow(nullptr);  // closed below, as the command closes it
    progress.Open("Save Image...", 0);
    std::string question, title;
    WhenReady(
        progress, [&] { return testsupport::ShownDialog<ConfirmDialog>() || CountsPages(progress); },
        [&] {
          if (auto* asked = testsupport::ShownDialog<ConfirmDialog>()) {
            question = asked->MessageText()->Text();
            title = asked->Title();
            QTest::keyClick(asked, Qt::Key_Escape);
          } else {
            QTest::keyClick(&progress, Qt::Key_Escape);
          }
        });
    const std::string name = "many" + std::to_string(lines) + ".pct";
    // As the image command runs it.
    const rb::Job save(nullptr);
    const rb::Job::StopsWhenAsked stops;
    const ImageSaveResult result =
        image.SaveImage(rb::FolderItem(Path(name)), 0x21, "Monaco", 10, 20, "Sequence: test", &progress);
    EXPECT_EQ(result.outcome, ImageSaveResult::kDeclined);
    EXPECT_FALSE(fs::exists(Path(name)));
    EXPECT_EQ(question, lines > 1000 ? "You are saving an image of 1,001 pages.\nAre you sure?" : "");
    EXPECT_EQ(title, lines > 1000 ? "Save As Image" : "");
    EXPECT_EQ(ui.beeps, lines > 1000 ? 1 : 0);
    ui.beeps = 0;
    progress.Close();
  }
  EXPECT_EQ(Entries(Path("")), (std::map<std::string, std::string>{}));
}

// What a save of more than 1,000 pages did when the user typed Escape in
// its progress window at the pump's turn `stopAt` (the pump has a turn every
// 1,024 yields; 0: no Escape): Cancel answers its question. `waiting`: the
// Escape is typed then but no yield delivers it (this pump delivers
// nothing), as when the user types it after the pump's last turn before the
// question.
struct StoppedLayout {
  ImageSaveResult result;
  std::string shownAsGiven;
  int turnsAfterStop = 0;
  int turnsBeforeQuestion = 0;  // 0: no question asked
};

StoppedLayout StopTheLayoutAt(int stopAt, const StrPageData& page, const std::string& path, bool waiting = false) {
  CSeqWdw_Image image;
  image.SetResult(&page, 1100 * 20, {}, 1);
  RunningClock clock;
  auto& progress = *new ProgressWindow(nullptr);  // closed below, as the command closes it
  progress.Open("Save Image...", 0);
  StoppedLayout done;
  int turns = 0;
  rb::SetEventPump(
      [&] {
        if (++turns != stopAt) {
          done.turnsAfterStop += stopAt > 0 && turns > stopAt ? 1 : 0;
          return;
        }
        progress.ShowWhenDue();
        done.shownAsGiven = progress.Visible() ? progress.Message()->Text() : "no progress window";
        if (waiting) {
          QCoreApplication::postEvent(&progress, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        } else {
          QTest::keyClick(&progress, Qt::Key_Escape);
        }
      },
      0);
  WhenReady(
      progress, [&] { return testsupport::ShownDialog<ConfirmDialog>() != nullptr; },
      [&] {
        done.turnsBeforeQuestion = turns;
        testsupport::ShownDialog<ConfirmDialog>()->CancelBtn_Action();
      });
  {
    // As the image command runs it.
    const rb::Job save(nullptr);
    const rb::Job::StopsWhenAsked stops;
    done.result = image.SaveImage(rb::FolderItem(path), 0x21, "Monaco", 10, 20, "Sequence: test", &progress);
  }
  rb::SetEventPump(nullptr);
  progress.Close();
  return done;
}

// Escape given in the progress window as it shows while the rows are laid
// out, before the save could stop between its pages, is kept: the layout
// ends at once (a genome's has hundreds of thousands of rows), and the save
// before it asks about its more than 1,000 pages, however late in the
// layout it was given: with no bell, nothing written.
TEST_F(SequenceImageFiles, AStopAskedAsTheRowsAreLaidOutEndsTheSaveBeforeItAsks) {
  PageModel m;
  LinesOfOnePageEach(m, 1100);
  const int lastTurn = StopTheLayoutAt(0, m.page, Path("asked.pct")).turnsBeforeQuestion;
  ASSERT_GE(lastTurn, 2) << "the layout took too few of the pump's turns";
  for (const int stopAt : {1, lastTurn}) {
    SCOPED_TRACE(stopAt == 1 ? "at the layout's first turn" : "at its last turn before the question");
    const int beeps = ui.beeps;
    const StoppedLayout stopped = StopTheLayoutAt(stopAt, m.page, Path("stopped.pct"));
    EXPECT_EQ(stopped.shownAsGiven, "Save Image...");
    EXPECT_LE(stopped.turnsAfterStop, 1) << "the layout went on after the stop";
    EXPECT_EQ(stopped.turnsBeforeQuestion, 0) << "the save asked after its stop";
    EXPECT_EQ(stopped.result.outcome, ImageSaveResult::kDeclined);
    EXPECT_FALSE(fs::exists(Path("stopped.pct")));
    EXPECT_EQ(ui.beeps, beeps);
  }
}

// An Escape the user typed as the rows were laid out, which no yield has
// delivered as the save is about to ask about its more than 1,000 pages,
// is the save's stop: read before the question's bell, it ends the save
// with no bell, no question and nothing written.
TEST_F(SequenceImageFiles, AnEscapeWaitingUnreadAsTheSaveIsAboutToAskStopsItBeforeTheBell) {
  PageModel m;
  LinesOfOnePageEach(m, 1100);
  const int beeps = ui.beeps;
  const StoppedLayout stopped = StopTheLayoutAt(1, m.page, Path("stopped.pct"), true);
  EXPECT_EQ(stopped.shownAsGiven, "Save Image...");
  EXPECT_EQ(stopped.turnsBeforeQuestion, 0) << "the save asked after its stop";
  EXPECT_EQ(stopped.result.outcome, ImageSaveResult::kDeclined);
  EXPECT_FALSE(fs::exists(Path("stopped.pct")));
  EXPECT_EQ(ui.beeps, beeps);
}

// Stopping the save (Escape on the progress window, or its close button)
// leaves the folder as it was: its old pages and other files, nothing half
// written, no staging folder; the progress window stays for its owner.
TEST_F(SequenceImageFiles, AStoppedSaveLeavesWhatWasThere) {
  const std::vector<std::pair<const char*, std::function<void(ProgressWindow&)>>> stops = {
      {"Escape", [](ProgressWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"close button", [](ProgressWindow& w) { w.close(); }},
  };
  for (const auto& [how, stop] : stops) {
    SCOPED_TRACE(how);
    const fs::path folder = Path(std::string("seq ") + how);
    fs::create_directories(folder);
    std::ofstream(folder / "P001.pct") << "old page";
    std::ofstream(folder / "notes.txt") << "kept";
    const std::map<std::string, std::string> before = Entries(folder);
    PageModel m;
    LinesOfOnePageEach(m, 6);
    CSeqWdw_Image image;
    image.SetResult(&m.page, 6 * 20, {}, 1);
    RunningClock clock;
    auto& progress = *new ProgressWindow(nullptr);  // closed below, as the command closes it
    progress.Open("Save Image...", 0);
    bool shown = false;
    WhenReady(
        progress, [&] { return CountsPages(progress); },
        [&] {
          shown = true;
          stop(progress);
        });
    // As the image command runs it.
    const rb::Job save(nullptr);
    const rb::Job::StopsWhenAsked stops;
    const ImageSaveResult result =
        image.SaveImage(rb::FolderItem(folder), 0x21, "Monaco", 10, 20, "Sequence: test", &progress);
    EXPECT_EQ(result.outcome, ImageSaveResult::kDeclined);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Entries(folder), before);
    for (const auto& [entry, bytes] : Entries(folder.parent_path())) EXPECT_NE(entry.front(), '.') << entry;
    EXPECT_TRUE(progress.Visible());
    progress.Close();
  }
}

}  // namespace
