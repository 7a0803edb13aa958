// The list window as a window: opening a record, the search run, title and
// window numbers, the information line, cursor and selection, zoom and the
// wheel, sorting and hiding from the controls and the menu, and the search
// run that keeps its window while it yields.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include "app/documentread.h"
#include "app/menu.h"
#include "core/dnaseqloader.h"
#include "core/dnasequence.h"
#include "core/search_fixtures.h"
#include "framework/application.h"
#include "framework/bevelbutton.h"
#include "framework/folderitem.h"
#include "framework/fonts.h"
#include "framework/job.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "framework/statictext.h"
#include "framework/uirecorder.h"
#include "listfixture.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/enzymedrawer.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "listwindow/resultmapdrawer.h"
#include "support/yieldsweep.h"
#include "views/exscrollbar.h"
#include "views/graphiclist.h"

namespace {

bool shiftHeld = false;
int FakeModifiers() { return shiftHeld ? ListWindow::kShiftKey : 0; }

std::shared_ptr<DNASeqLoader> Loader(const std::string& file) {
  return testsupport::ReadDocument(std::string(ORVANE_TEST_DATA) + "/listwindow/" + file);
}

// EcoRI cuts the plasmid fixture twice, BamHI and PstI once, HindIII never.
// Every pixel of the image is the colour of the first one.
bool IsBlank(const QImage& image) {
  if (image.isNull()) return false;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(0, 0)) return false;
  return true;
}

class ListWindowTest : public searchtest::SearchTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    ListWindow::SetSearchCatalogue(listtest::SiteCatalogue());
    ListWindow::SetModifierSource(&FakeModifiers);
    shiftHeld = false;
  }
  void TearDown() override {
    for (rb::Window* w : rb::Window::Windows()) w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ListWindow::SetSearchCatalogue(nullptr);
    ListWindow::SetModifierSource(nullptr);
    rb::SetEventPump(nullptr);
  }
  ListWindow* OpenPlasmid() { return ListWindow_::Open_ListWindow(Loader("plw5386.gb"), 0, nullptr); }
  // The order of the shown rows by name.
  static std::string Rows(ListWindow& w) {
    std::string out;
    for (int r = 0; r < w.EnzymeDrawer()->GetRowCount(); ++r) out += (r ? " " : "") + w.EnzymeDrawer()->GetName(r);
    return out;
  }
  rb::UiRecorder ui;
};

TEST_F(ListWindowTest, OpeningARecordSearchesAndShowsTheMap) {
  ListWindow* w = OpenPlasmid();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Visible());
  EXPECT_EQ(w->Title(), "Map: pLW5386");
  EXPECT_EQ(w->GetName(), "pLW5386");
  EXPECT_EQ(w->GetSeqLength(), 5386);
  int32_t start = -1;
  int32_t end = -1;
  w->GetPrintRange(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5386);
  EXPECT_TRUE(w->IsCircular()) << "the stored topology, circular by default";
  // Map order by default: cut number, uncut last, then mean position.
  EXPECT_EQ(Rows(*w), "BamHI PstI EcoRI HindIII");
  EXPECT_EQ(w->EnzymeList()->GetRowCount(), 4);
  EXPECT_EQ(w->MapList()->GetRowCount(), 4);
  EXPECT_TRUE(w->MapCTitle()->Value());
  EXPECT_FALSE(w->EnzymeCTitle()->Value());
  ASSERT_NE(w->MapDrawer(), nullptr);
  EXPECT_EQ(w->MapDrawer()->GetPosition(2, 0), 100);
  EXPECT_EQ(w->MapDrawer()->GetPosition(2, 1), 3000);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ListWindowTest, ControlsFollowTheWindowEdgesTheyAreLockedTo) {
  auto* w = new ListWindow();
  EXPECT_EQ(w->Title(), "Untitled");
  EXPECT_EQ(w->Width(), 618);
  EXPECT_EQ(w->Height(), 278);
  EXPECT_FALSE(w->Visible());
  struct Bounds {
    const char* name;
    int left, top, width, height;
  };
  const auto check = [w](const Bounds& b) {
    SCOPED_TRACE(b.name);
    const rb::Control* c = w->FindControl(b.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Left(), b.left);
    EXPECT_EQ(c->Top(), b.top);
    EXPECT_EQ(c->Width(), b.width);
    EXPECT_EQ(c->Height(), b.height);
  };
  w->SetSize(718, 378);  // 100 wider, 100 taller
  const Bounds grown[] = {
      {"InfoPane", -1, -1, 705, 33},
      {"EnzymeCTitle", -1, 31, 89, 16},
      {"CountCTitle", 88, 31, 34, 16},
      {"MapCTitle", 126, 31, 578, 16},
      {"Placard1", 121, 31, 5, 348},
      {"MapListBase", 126, 47, 577, 316},
      {"EnzymeListBase", 0, 47, 121, 316},
      {"VerticalScrollbar", 703, -1, 16, 365},
      {"HorizontalScrollbar", 125, 363, 579, 16},
      {"ToSmallBtn", 89, 363, 16, 16},
      {"ToLargeBtn", 105, 363, 16, 16},
      {"CursorPositionText", 0, 363, 89, 16},
  };
  for (const Bounds& b : grown) check(b);
  EXPECT_FALSE(w->ScaleText()->Visible());
  w->SetSize(100, 100);
  EXPECT_EQ(w->Width(), 300) << "the minimum size";
  EXPECT_EQ(w->Height(), 200);
}

TEST_F(ListWindowTest, ControlsCarryTheirTextsFontsAndRowLooks) {
  auto* w = new ListWindow();
  struct Text {
    const char* name;
    int pixelSize;
  };
  // The column titles are made at System 12 and opened at 9.
  const Text fonts[] = {
      {"ScaleText", 9}, {"CursorPositionText", 9}, {"EnzymeCTitle", 9}, {"CountCTitle", 9}, {"MapCTitle", 9}};
  for (const Text& t : fonts) {
    SCOPED_TRACE(t.name);
    const auto* widget = dynamic_cast<const QWidget*>(w->FindControl(t.name));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->font().pixelSize(), t.pixelSize);
    EXPECT_EQ(widget->font().family(), rb::MakeFont("System", t.pixelSize).family());
  }
  EXPECT_EQ(w->ScaleText()->Text(), "100");
  EXPECT_EQ(w->CursorPositionText()->Text(), "");
  EXPECT_EQ(w->EnzymeCTitle()->text(), "Enzyme");
  EXPECT_EQ(w->CountCTitle()->text(), "CutNo");
  EXPECT_EQ(w->MapCTitle()->text(), "Map");
  const rb::Control* placard = w->FindControl("Placard2");
  ASSERT_NE(placard, nullptr);
  EXPECT_EQ(placard->Left(), -1);
  EXPECT_EQ(placard->Top(), 263);
  EXPECT_EQ(placard->Width(), 90);
  for (GraphicList* list : {w->EnzymeList(), w->MapList()}) {
    EXPECT_EQ(list->mRowHeight, 20);
    EXPECT_EQ(list->mBGColor[0], rb::RGB(255, 255, 255));
    EXPECT_EQ(list->mBGColor[1], rb::RGB(238, 238, 238)) << "odd rows striped";
    EXPECT_EQ(list->mDepth, 16);
    EXPECT_EQ(list->mWidth, list->Control::Width()) << "rows as wide as the list before any zoom";
  }
  // Each list takes the width of its base pane and the whole rows of its
  // height.
  EXPECT_EQ(w->MapList()->Control::Width(), 477);
  EXPECT_EQ(w->MapList()->Control::Height(), 216 / 20 * 20);
  EXPECT_EQ(w->EnzymeList()->Control::Width(), 121);
  // Before the first search the information pane stays empty.
  EXPECT_EQ(w->GetInfoString(), "");
  w->InfoPane()->RefreshNow();
  EXPECT_TRUE(IsBlank(w->InfoPane()->Image()));
}

TEST_F(ListWindowTest, RecordsOutsideTheFileOrWithoutBasesOpenNoWindow) {
  auto loader = Loader("two_records.fasta");
  ASSERT_EQ(loader->GetCount(), 2);
  EXPECT_EQ(ListWindow_::Open_ListWindow(loader, -1, nullptr), nullptr);
  EXPECT_EQ(ListWindow_::Open_ListWindow(loader, 2, nullptr), nullptr);
  EXPECT_EQ(ui.beeps, 0);
  EXPECT_TRUE(ui.messages.empty());

  ListWindow* first = ListWindow_::Open_ListWindow(loader, 0, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ListWindow_::Open_ListWindow(loader, 1, nullptr), nullptr);
  EXPECT_EQ(ui.beeps, 1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "ERROR: empty has zero sequence.");
  // No window was made for the empty record, so no number was taken.
  ListWindow* next = ListWindow_::Open_ListWindow(loader, 0, nullptr);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetWindowId(), first->GetWindowId() + 1);
}

// The message names the record without bases, a long name shortened as
// messages show names.
TEST_F(ListWindowTest, ARecordWithoutBasesIsNamedShortenedInTheMessage) {
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/long.fasta";
  std::ofstream(path) << ">" << std::string(100, 'r') << "\n>b\nACGT\n";
  auto loader = testsupport::ReadDocument(path);
  ASSERT_EQ(loader->GetCount(), 2);
  EXPECT_EQ(ListWindow_::Open_ListWindow(loader, 0, nullptr), nullptr);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"ERROR: " + std::string(30, 'r') + "\u2026" + std::string(29, 'r') +
                                                  " has zero sequence."});
}

TEST_F(ListWindowTest, WindowNumbersIncreaseAcrossClosedWindows) {
  ListWindow* a = OpenPlasmid();
  const int32_t first = a->GetWindowId();
  a->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ListWindow* b = OpenPlasmid();
  EXPECT_EQ(b->GetWindowId(), first + 1);
}

TEST_F(ListWindowTest, InformationLineOfALinearPlasmidOnA480PixelMap) {
  auto* w = new ListWindow();
  w->SetSize(ListWindow::kDesignWidth + 3, ListWindow::kDesignHeight);  // map list 480 wide
  w->Data().circular = false;
  std::string bases;
  {
    const rb::Job opening(nullptr);  // reading the record yields
    bases = Loader("plw5386.gb")->GetSequence(0);
  }
  w->setSequence(std::make_shared<DNASequence>(bases, "pLW5386"), nullptr);
  ASSERT_EQ(w->MapList()->mWidth, 480);
  EXPECT_EQ(w->GetInfoString(), "Sequence Length: 5,386 bp     Scale Size: 1,000 bp    (Linear)");
  w->InfoPane()->RefreshNow();
  EXPECT_FALSE(IsBlank(w->InfoPane()->Image())) << "the pane draws the line once there are results";
  for (int i = 0; i < 3; ++i) w->ToLargeBtn_Action();
  EXPECT_EQ(w->MapList()->mWidth, 3840);
  EXPECT_EQ(w->GetInfoString(), "Sequence Length: 5,386 bp     Scale Size: 100 bp    (Linear)");
}

TEST_F(ListWindowTest, CursorFollowsTheMouseAndShiftSelects) {
  ListWindow* w = OpenPlasmid();
  const int mWidth = w->MapList()->mWidth;
  w->Event_Deactivate();  // the window system may have activated it when its search ended
  w->mapListMouseMove(9, 5);
  EXPECT_EQ(w->CursorPositionText()->Text(), "") << "an inactive window ignores the mouse";
  w->Event_Activate();
  w->mapListMouseMove(9, 5);
  EXPECT_EQ(w->CursorPositionText()->Text(), "1");
  w->mapListMouseMove(mWidth - 1, 5);
  EXPECT_EQ(w->CursorPositionText()->Text(), "5386");

  // Shift from base 120 back to base 80.
  const auto xOf = [&](int base) { return 10 + (base * (mWidth - 20) + 5385) / 5386; };
  w->mapListMouseMove(xOf(120), 5);
  const int32_t anchor = rb::ToInteger(rb::Val(w->CursorPositionText()->Text()));
  shiftHeld = true;
  w->mapListMouseMove(xOf(80), 5);
  const int32_t cursor = rb::ToInteger(rb::Val(w->CursorPositionText()->Text()));
  EXPECT_EQ(w->SelectStart(), anchor);
  int32_t start = 0;
  int32_t end = 0;
  ASSERT_TRUE(w->GetSelectRange(start, end));
  EXPECT_EQ(start, cursor - 1);
  EXPECT_EQ(end, anchor);
  // Released Shift freezes the selection, cursor included.
  shiftHeld = false;
  w->mapListMouseMove(xOf(3000), 5);
  EXPECT_EQ(rb::ToInteger(rb::Val(w->CursorPositionText()->Text())), cursor);
  // A click on a map row ends it and selects the same enzyme row.
  w->MapList()->OnSelected(2);
  EXPECT_EQ(w->SelectStart(), -1);
  EXPECT_FALSE(w->GetSelectRange(start, end));
  EXPECT_EQ(w->EnzymeList()->GetSelectedRow(), 2);
  w->EnzymeList()->OnSelected(1);
  EXPECT_EQ(w->MapList()->GetSelectedRow(), 1);
}

TEST_F(ListWindowTest, ShiftBeforeTheFirstMoveSelectsOneBase) {
  ListWindow* w = OpenPlasmid();
  w->Event_Activate();
  shiftHeld = true;
  w->mapListMouseMove(9, 5);
  EXPECT_EQ(w->SelectStart(), 1);
  int32_t start = 0;
  int32_t end = 0;
  ASSERT_TRUE(w->GetSelectRange(start, end));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 1);
}

TEST_F(ListWindowTest, OverlaysAreInvertedSoThatASecondPassRestoresTheRows) {
  ListWindow* w = OpenPlasmid();
  w->Event_Activate();
  w->MapList()->RefreshNow();
  const QImage before = w->MapList()->Image().copy();
  w->mapListMouseMove(200, 5);
  const QImage withCursor = w->MapList()->Image().copy();
  EXPECT_NE(before, withCursor);
  // Moving within the pixels of one base redraws nothing; the cursor line
  // is erased by inverting it again.
  w->MapList()->PaintHilite();
  EXPECT_EQ(w->MapList()->Image(), before);
  w->MapList()->PaintHilite();
  EXPECT_EQ(w->MapList()->Image(), withCursor);
}

// The columns of the map list image that differ between two images, and
// whether each of them differs over the whole height of the list.
std::vector<int> ChangedColumns(const QImage& a, const QImage& b, bool& wholeHeight) {
  std::vector<int> columns;
  wholeHeight = true;
  for (int x = 0; x < a.width(); ++x) {
    int changed = 0;
    for (int y = 0; y < a.height(); ++y) changed += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    if (changed == 0) continue;
    columns.push_back(x);
    wholeHeight = wholeHeight && changed == a.height();
  }
  return columns;
}

TEST_F(ListWindowTest, CursorAndOriginLinesStandAtTheirColumnsOverTheWholeList) {
  ListWindow* w = OpenPlasmid();
  w->Event_Activate();
  w->MapList()->RefreshNow();
  const QImage plain = w->MapList()->Image().copy();
  bool wholeHeight = false;

  // The cursor on base p: the right edge of the base, one pixel to the
  // left of where the spread alone puts it.
  w->mapListMouseMove(200, 5);
  const int32_t base = rb::ToInteger(rb::Val(w->CursorPositionText()->Text()));
  const int mWidth = w->MapList()->mWidth;
  const int cursorX = static_cast<int>(base * double(mWidth - 20) / 5386 + 10) - 1;
  EXPECT_EQ(ChangedColumns(plain, w->MapList()->Image(), wholeHeight), std::vector<int>{cursorX});
  EXPECT_TRUE(wholeHeight) << "the line runs below the last row too";
  w->MapList()->PaintHilite();  // erased

  // The origin line marks where the sequence as read began: after base
  // L - r, without the cursor's one pixel to the left.
  {
    const rb::Job turning(w);  // turning a sequence yields
    w->Data().sequence->SetOrigin(1000);
  }
  w->MapList()->RefreshNow();
  w->MapList()->PaintHilite();  // leave the cursor out of the comparison
  const int originX = static_cast<int>((5386 - 1000) * double(mWidth - 20) / 5386 + 10);
  EXPECT_EQ(ChangedColumns(plain, w->MapList()->Image(), wholeHeight), std::vector<int>{originX});
  EXPECT_TRUE(wholeHeight);
}

TEST_F(ListWindowTest, ZoomStepsWithBeepsAtTheEnds) {
  ListWindow* w = OpenPlasmid();
  const int width = w->MapList()->Control::Width();
  for (const char* percent : {"200", "400", "800"}) {
    w->ToLargeBtn()->Push();
    EXPECT_EQ(w->ScaleText()->Text(), percent);
  }
  EXPECT_EQ(w->MapList()->mWidth, width * 8);
  w->ToLargeBtn()->Push();
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(w->ScaleText()->Text(), "800");
  for (const char* percent : {"400", "200", "100"}) {
    w->ToSmallBtn()->Push();
    EXPECT_EQ(w->ScaleText()->Text(), percent);
  }
  w->ToSmallBtn()->Push();
  EXPECT_EQ(ui.beeps, 2);
  EXPECT_EQ(w->MapList()->mWidth, width);
}

TEST_F(ListWindowTest, WheelPansAZoomedMapWhenTheRowsFit) {
  ListWindow* w = OpenPlasmid();
  EXPECT_TRUE(w->Event_MouseWheel(0, 0, 2, 0));
  EXPECT_EQ(w->MapList()->GetXposition(), 0) << "nothing to pan at 100 percent";
  w->ToLargeBtn_Action();
  EXPECT_TRUE(w->Event_MouseWheel(0, 0, 0, 2));
  EXPECT_EQ(w->MapList()->GetXposition(), 40) << "two units of 20 pixels";
  EXPECT_EQ(w->EnzymeList()->GetXposition(), 0);
  // Zooming out while scrolled leaves the map at offset 0.
  w->ToSmallBtn_Action();
  EXPECT_EQ(w->MapList()->GetXposition(), 0);
}

// Columns of the map list image, in one pixel row, darker than mid grey:
// the base line's ticks where the row has no cuts.
std::vector<int> InkColumns(const QImage& image, int y) {
  std::vector<int> columns;
  for (int x = 0; x < image.width(); ++x)
    if (qGray(image.pixel(x, y)) < 128) columns.push_back(x);
  return columns;
}

// At the right end of a zoomed map the arrow, the page area and the wheel
// have nowhere to go: offset and picture stay, the ticks stand where the
// information line's scale size puts them and the cursor follows the same
// arithmetic.
TEST_F(ListWindowTest, ScrollingPastTheRightEndOfAZoomedMapChangesNothing) {
  ListWindow* w = OpenPlasmid();
  w->Event_Activate();
  for (int i = 0; i < 3; ++i) w->ToLargeBtn_Action();
  EXPECT_EQ(w->GetInfoString(), "Sequence Length: 5,386 bp     Scale Size: 100 bp    (Circular)");
  HScrollbar* bar = w->HorizontalScrollbar();
  GraphicList* map = w->MapList();
  const int mWidth = map->mWidth;
  const int viewWidth = map->Control::Width();
  ASSERT_EQ(bar->Maximum(), mWidth - viewWidth);
  bar->SetValue(bar->Maximum());
  const int xOffset = map->GetXposition();
  ASSERT_EQ(xOffset, bar->Maximum());
  map->RefreshNow();
  const QImage atEnd = map->Image().copy();

  const auto expectUnmoved = [&](const char* what) {
    EXPECT_EQ(bar->Value(), xOffset) << what;
    EXPECT_EQ(map->GetXposition(), xOffset) << what;
    QCoreApplication::processEvents();
    EXPECT_EQ(map->Image(), atEnd) << what << ": the picture as it stands";
    map->RefreshNow();
    EXPECT_EQ(map->Image(), atEnd) << what << ": the picture repainted";
  };
  for (int i = 0; i < 3; ++i) {
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    expectUnmoved("right arrow");
  }
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  expectUnmoved("page area");
  w->Event_MouseWheel(0, 0, 3, 0);
  expectUnmoved("wheel");

  // Row 3 (HindIII) has no cuts: above its base line only the ticks, one
  // every 100 bases, at 10 + t * (mWidth - 20) / length less the offset,
  // in the column left of that edge as every line of the map.
  std::vector<int> ticks;
  for (int t = 0; t <= 5386; t += 100) {
    const int x = static_cast<int>(10 + t * double(mWidth - 20) / 5386) - 1 - xOffset;
    if (x >= 0 && x < viewWidth) ticks.push_back(x);
  }
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(InkColumns(atEnd, 3 * 20 + 10 - 2), ticks);

  // The pointer at the last column: the last base, its line one pixel left
  // of the end of the base line.
  w->mapListMouseMove(viewWidth - 1, 5);
  EXPECT_EQ(w->CursorPositionText()->Text(), "5386");
  bool wholeHeight = false;
  EXPECT_EQ(ChangedColumns(atEnd, map->Image(), wholeHeight), std::vector<int>{mWidth - 10 - 1 - xOffset});
  w->mapListMouseMove(viewWidth - 40, 5);
  const int32_t base = rb::ToInteger(rb::Val(w->CursorPositionText()->Text()));
  EXPECT_EQ(base, rb::ToInteger((viewWidth - 40 + xOffset - 10) * 5386.0 / (mWidth - 20)));
  const int cursorX = static_cast<int>(base * double(mWidth - 20) / 5386 + 10) - 1 - xOffset;
  EXPECT_EQ(ChangedColumns(atEnd, map->Image(), wholeHeight), std::vector<int>{cursorX});
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(ChangedColumns(atEnd, map->Image(), wholeHeight), std::vector<int>{cursorX})
      << "an arrow click leaves the cursor where it stood";
}

// Scrolling moves the lists' pixels and paints only what the move
// uncovered: every step must show what a full repaint shows, the map's
// cursor band and names of the font's full ascent ("BglII", "HhaI") among
// them.
TEST_F(ListWindowTest, ScrollingTheListsShowsWhatAFullRepaintShows) {
  ListWindow::SetSearchCatalogue(searchtest::Catalogue({{.id = 1, .name = "BglII", .site = "GATC", .cutPos = 1},
                                                        {.id = 2, .name = "HhaI", .site = "GCGC", .cutPos = 3},
                                                        {.id = 3, .name = "AluI", .site = "AGCT", .cutPos = 2},
                                                        {.id = 4, .name = "HaeIII", .site = "GGCC", .cutPos = 2},
                                                        {.id = 5, .name = "TaqI", .site = "TCGA", .cutPos = 1},
                                                        {.id = 6, .name = "BfaI", .site = "CTAG", .cutPos = 1},
                                                        {.id = 7, .name = "MseI", .site = "TTAA", .cutPos = 1},
                                                        {.id = 8, .name = "RsaI", .site = "GTAC", .cutPos = 2},
                                                        {.id = 9, .name = "HpaII", .site = "CCGG", .cutPos = 1},
                                                        {.id = 10, .name = "NlaIII", .site = "CATG", .cutPos = 4}}));
  ListWindow* w = OpenPlasmid();
  w->Event_Activate();
  w->SetSize(w->Width(), w->Height() - 120);  // fewer rows than the list holds
  for (int i = 0; i < 3; ++i) w->ToLargeBtn_Action();
  GraphicList* map = w->MapList();
  GraphicList* names = w->EnzymeList();
  ASSERT_GT(map->GetRowCount(), map->GetViewYsize() + 3);
  w->mapListMouseMove(150, 5);  // the cursor band
  ASSERT_FALSE(w->CursorPositionText()->Text().empty());
  map->RefreshNow();
  names->RefreshNow();

  std::vector<std::pair<int, int>> steps;  // (row, pixel column)
  for (int row = 1; row <= 4; ++row) steps.emplace_back(row, 0);
  for (int row = 3; row >= 0; --row) steps.emplace_back(row, 0);
  for (int x : {20, 37, 240, 200, 3}) steps.emplace_back(0, x);
  steps.emplace_back(2, 60);
  steps.emplace_back(1, 59);
  for (const auto& [row, x] : steps) {
    w->VerticalScrollbar()->SetValue(row);
    w->HorizontalScrollbar()->SetValue(x);
    ASSERT_EQ(map->GetYposition(), row);
    ASSERT_EQ(map->GetXposition(), x);
    for (GraphicList* list : {map, names}) {
      list->UpdateNow();
      const QImage scrolled = list->Image().copy();
      list->RefreshNow();
      EXPECT_EQ(scrolled, list->Image()) << list->Name() << " at row " << row << ", column " << x;
    }
  }
}

// The wheel moves the bar, which moves the map list and then the enzyme
// list. A resize the window manager delivers meanwhile, which lets every row
// show, leaves the bar and both lists at one row: an enzyme's name stands
// beside its own map row.
TEST_F(ListWindowTest, AResizeDeliveredWhileTheWheelScrollsLeavesTheListsInStep) {
  std::vector<searchtest::EnzymeFields> enzymes;
  for (const char* site : {"GATC", "GCGC", "AGCT", "GGCC", "TCGA", "CTAG", "TTAA", "GTAC", "CCGG", "CATG"})
    enzymes.push_back({.id = int32_t(enzymes.size()) + 1, .name = std::string("E") + site, .site = site, .cutPos = 1});
  ListWindow::SetSearchCatalogue(searchtest::Catalogue(enzymes));
  ListWindow* w = OpenPlasmid();
  w->Show();
  const QSize tall = w->size();
  w->SetSize(w->Width(), w->Height() - 120);  // fewer rows than the list holds
  VScrollbar* bar = w->VerticalScrollbar();
  ASSERT_GE(bar->Maximum(), 2);
  bar->SetValue(bar->Maximum() - 1);
  testsupport::YieldSweep sweep(w, {testsupport::YieldSweep::Resize(w, tall, tall)});
  testsupport::YieldSweep::Wheel(w->MapList(), 1).run();
  sweep.Stop();
  EXPECT_EQ(w->MapList()->GetYposition(), bar->Value());
  EXPECT_EQ(w->EnzymeList()->GetYposition(), bar->Value());
}

TEST_F(ListWindowTest, SortingFromTheTitlesAndTheMenu) {
  ListWindow* w = OpenPlasmid();
  w->EnzymeList()->SetSelectedRow(2);
  w->EnzymeCTitle()->Push();
  EXPECT_EQ(w->EnzymeList()->GetSelectedRow(), 2) << "the selection keeps its row, not its enzyme";
  EXPECT_EQ(Rows(*w), "BamHI EcoRI HindIII PstI");
  EXPECT_TRUE(w->EnzymeCTitle()->Value());
  EXPECT_FALSE(w->MapCTitle()->Value());
  EXPECT_EQ(w->Data().Preferences()->GetSortType(), 1);
  // The title already down changes nothing.
  w->EnzymeCTitle()->Push();
  EXPECT_TRUE(w->EnzymeCTitle()->Value());
  EXPECT_TRUE(w->HandleMenu("SortCount", -1));
  EXPECT_EQ(Rows(*w), "HindIII BamHI PstI EcoRI");
  EXPECT_TRUE(w->CountCTitle()->Value());
  EXPECT_FALSE(w->EnzymeCTitle()->Value());
  EXPECT_TRUE(w->HandleMenu("SortMap", -1));
  EXPECT_EQ(Rows(*w), "BamHI PstI EcoRI HindIII");
}

TEST_F(ListWindowTest, HideZeroShortensBothListsAndIsStored) {
  ListWindow* w = OpenPlasmid();
  w->HandleMenu("SortName", -1);
  w->EnzymeList()->SetSelectedRow(3);
  EXPECT_EQ(w->SelectedEnzymeRow(), 3);
  EXPECT_TRUE(w->HandleMenu("ViewHideZero", -1));
  EXPECT_EQ(w->EnzymeList()->GetRowCount(), 3);
  EXPECT_EQ(w->MapList()->GetRowCount(), 3);
  EXPECT_EQ(Rows(*w), "BamHI EcoRI PstI");
  EXPECT_TRUE(w->Data().Preferences()->GetHideZero());
  // The selected row now lies beyond the rows shown: it is no row.
  EXPECT_EQ(w->EnzymeList()->GetSelectedRow(), 3);
  EXPECT_EQ(w->SelectedEnzymeRow(), -1);
  EXPECT_TRUE(w->HandleMenu("ViewHideZero", -1));
  EXPECT_EQ(Rows(*w), "BamHI EcoRI HindIII PstI");
  EXPECT_FALSE(w->Data().Preferences()->GetHideZero());
}

TEST_F(ListWindowTest, MenuEnablingFollowsTheFrontWindowsState) {
  auto* empty = new ListWindow();
  rb::Application::Instance()->UpdateMenuItems(empty, Menu::Shared());
  EXPECT_TRUE(Menu::Item("FileClose")->Enabled());
  EXPECT_FALSE(Menu::Item("SortName")->Enabled()) << "no results, nothing but Close";
  EXPECT_FALSE(Menu::Item("ViewSort")->Enabled());
  EXPECT_FALSE(Menu::Item("ViewHideZero")->Enabled());

  ListWindow* w = OpenPlasmid();
  w->HandleMenu("SortCount", -1);
  rb::Application::Instance()->UpdateMenuItems(w, Menu::Shared());
  EXPECT_TRUE(Menu::Item("ViewSort")->Enabled());
  EXPECT_TRUE(Menu::Item("SortName")->Enabled());
  EXPECT_FALSE(Menu::Item("SortName")->Checked());
  EXPECT_TRUE(Menu::Item("SortCount")->Checked());
  EXPECT_FALSE(Menu::Item("SortMap")->Checked());
  EXPECT_TRUE(Menu::Item("ViewPackIsoschizomers")->Checked());
  EXPECT_FALSE(Menu::Item("ViewHideZero")->Checked());

  w->Data().Preferences()->SetSortType(7);
  w->SortResultLocal(7, true);
  rb::Application::Instance()->UpdateMenuItems(w, Menu::Shared());
  EXPECT_FALSE(Menu::Item("SortName")->Checked());
  EXPECT_FALSE(Menu::Item("SortCount")->Checked());
  EXPECT_FALSE(Menu::Item("SortMap")->Checked()) << "a stored type outside 1 to 3 marks none";
  EXPECT_TRUE(w->MapCTitle()->Value());
}

TEST_F(ListWindowTest, ASearchKeepsItsWindowAndRefusesNewJobsWhileItYields) {
  ListWindow* w = OpenPlasmid();
  QPointer<ListWindow> guard(w);
  int pumped = 0;
  // The user closes the window (its close box, Ctrl+W), clicks the CutNo
  // column title and chooses two commands meanwhile.
  rb::SetEventPump(
      [&] {
        if (!guard || pumped++ > 0) return;
        guard->close();
        QTest::keyClick(guard, Qt::Key_W, Qt::ControlModifier);
        QTest::mouseClick(guard->CountCTitle(), Qt::LeftButton);
        rb::Application::Instance()->Choose(Menu::Item("SequenceReverse"), guard);
        rb::Application::Instance()->Choose(Menu::Item("ViewHideZero"), guard);
      },
      0);
  // Long enough for the search to yield many times.
  std::string bases(1200000, 'A');
  uint32_t state = 7;
  for (char& c : bases) {
    state = state * 1103515245u + 12345u;
    c = "ACGT"[(state >> 16) & 3];
  }
  w->setSequence(std::make_shared<DNASequence>(bases, "random"), nullptr);
  rb::SetEventPump(nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(guard) << "the window closed under its own search";
  EXPECT_GT(pumped, 0);
  EXPECT_EQ(ui.beeps, 5);
  EXPECT_FALSE(w->Data().sequence->IsReversed()) << "the sequence is not changed under its search";
  EXPECT_FALSE(w->Data().hideZero);
  EXPECT_EQ(w->GetName(), "random") << "the search that was running finished";
  EXPECT_EQ(w->Data().sortType, 3);
  EXPECT_FALSE(w->InJob());
  w->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(guard) << "closes once the search is over";
}

}  // namespace
