// Scrolling the information window's grid panes moves their pixels and
// paints only the cells the move uncovered: the fragment-length table a
// column at a time, the enzyme information a row and a column at a time.
// Every step must show what a full repaint shows, the texts of rows and
// columns next to the uncovered ones reaching into them included (glyphs of
// the font's full ascent, descenders). Scrolled to its end by the wheel,
// the enzyme information shows the last line of its last block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QWheelEvent>

#include "app/fakevendors.h"
#include "core/enzymearray.h"
#include "fakeowner.h"
#include "framework/uirecorder.h"
#include "infofixture.h"
#include "infowindow/enzymeinfoblock.h"
#include "infowindow/enzymeinfopane.h"
#include "infowindow/informationwdw.h"
#include "shippedcatalogue.h"
#include "views/cgridpane.h"
#include "views/exscrollbar.h"
#include "views/recordinggraphics.h"

namespace {

class InfoWindowScrolling : public ::testing::Test {
 protected:
  void TearDown() override {
    for (rb::Window* w : rb::Window::Windows()) w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InformationWdw::SetVendorCatalogue(nullptr);
  }
  // Moves the bars to each (column, row) in turn and compares the pane with
  // a full repaint after every move; -1 leaves a bar alone.
  static void ExpectScrollsAsRepaints(CGridPane* pane, HScrollbar* h, VScrollbar* v,
                                      const std::vector<std::pair<int, int>>& steps) {
    pane->RefreshNow();
    for (const auto& [column, row] : steps) {
      if (column >= 0) h->SetValue(column);
      if (row >= 0) v->SetValue(row);
      ASSERT_EQ(pane->GetXposition(), column >= 0 ? column : h->Value());
      ASSERT_EQ(pane->GetYposition(), row >= 0 ? row : v ? v->Value() : 0);
      pane->UpdateNow();
      const QImage scrolled = pane->Image().copy();
      pane->RefreshNow();
      EXPECT_EQ(scrolled, pane->Image()) << pane->Name() << " at column " << column << ", row " << row;
    }
  }

  rb::UiRecorder ui;
  infotest::FakeOwner owner;
};

TEST_F(InfoWindowScrolling, TheLengthTableShowsWhatAFullRepaintShows) {
  auto results = std::make_shared<FindResultArray>();
  std::vector<infotest::Cut> cuts;
  for (int p = 17; p < 1000; p += 23) cuts.push_back({p});
  results->data = {infotest::Result(infotest::Enz(1, "BglII"), cuts)};
  auto* w = new InformationWdw();
  w->SetListWindow(&owner);
  w->SetResult(results, "BglII");
  ASSERT_GT(w->InfoHorScrollbar()->Maximum(), 40);
  std::vector<std::pair<int, int>> steps;
  for (int column = 1; column <= 12; ++column) steps.emplace_back(column, -1);
  for (int column = 11; column >= 0; --column) steps.emplace_back(column, -1);
  for (int column : {7, 30, 29, 3}) steps.emplace_back(column, -1);
  ExpectScrollsAsRepaints(w->InfoPane(), w->InfoHorScrollbar(), nullptr, steps);
}

TEST_F(InfoWindowScrolling, TheEnzymeInformationShowsWhatAFullRepaintShows) {
  testsupport::FakeVendors vendors;
  for (int v : {0, 1, 2}) vendors.records[{1, v}] = testsupport::Record();
  InformationWdw::SetVendorCatalogue(&vendors);
  EnzymeArray catalogue;
  auto key = infotest::Enz(1, "BglII");
  key->SetHasIsoshizomers(true, true);
  auto member = infotest::Enz(2, "Bfl2I");
  member->SetHasIsoshizomers(true, false);
  key->AddIsoschizomer(member);
  catalogue.SetComment(*key, "Blocked by overlapping Dam methylation;\rbuffer jpqy gdb fl.");
  owner.catalogue = &catalogue;
  auto results = std::make_shared<FindResultArray>();
  results->data = {infotest::Result(key, {{100}, {400}})};
  auto* w = new InformationWdw();
  w->SetListWindow(&owner);
  w->SetResult(results, "BglII");
  w->SetSize(400, 160);
  ASSERT_GT(w->EInfoVerScrollbar()->Maximum(), 8);
  ASSERT_GT(w->EInfoHorScrollbar()->Maximum(), 8);
  std::vector<std::pair<int, int>> steps;
  for (int row = 1; row <= 8; ++row) steps.emplace_back(-1, row);
  for (int row = 7; row >= 0; --row) steps.emplace_back(-1, row);
  for (int column = 1; column <= 6; ++column) steps.emplace_back(column, -1);
  for (const auto& step : {std::pair{3, 5}, {8, 2}, {2, 9}, {0, 0}}) steps.push_back(step);
  ExpectScrollsAsRepaints(w->EnzymeInfo(), w->EInfoHorScrollbar(), w->EInfoVerScrollbar(), steps);
}

// A text the pane's paint drew and the row of the pane it stands in.
struct RowText {
  std::string text;
  double row;
};

// What the pane's paint draws on the canvas at its scroll position, in
// rows of the pane: its paint runs a second time on a recording Graphics.
std::vector<RowText> PaintedTexts(CGridPane* pane) {
  RecordingGraphics recorded;
  recorded.surfaceHeight = 100000;
  double cellWidth = 0, cellHeight = 0;
  pane->GetGridSize(cellWidth, cellHeight);
  const auto paint = pane->OnPaint;
  pane->OnPaint = [&](CDrawTool& tool, int x, int y, int w, int h) {
    rb::Graphics* canvas = tool.GetGraphics();
    tool.SetGraphics(&recorded);
    paint(tool, x, y, w, h);
    tool.SetGraphics(canvas);
    paint(tool, x, y, w, h);
  };
  pane->RefreshNow();
  pane->OnPaint = paint;
  std::vector<RowText> texts;
  for (const DrawCall& c : recorded.Only("text")) {
    texts.push_back({c.text, (c.y1 - (recorded.ascent - 1)) / cellHeight});
  }
  return texts;
}

// Turns the wheel down over the pane, a few notches at a time, until the
// pane moves no further (at most `turns` turns); the rows it ends at.
int WheelToTheEnd(CGridPane* pane, int turns) {
  const QPointF at(pane->width() / 2.0, pane->height() / 2.0);
  for (int turn = 0; turn < turns; ++turn) {
    const int before = pane->GetYposition();
    QWheelEvent wheel(at, pane->mapToGlobal(at), QPoint(), QPoint(0, -120 * 5), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &wheel);
    if (pane->GetYposition() == before) break;
  }
  return pane->GetYposition();
}

TEST_F(InfoWindowScrolling, TheWheelScrollsTheEnzymeInformationToTheLastLineOfItsLastBlock) {
  infotest::ShippedCatalogue shipped;
  ASSERT_NO_FATAL_FAILURE(infotest::LoadShippedCatalogue(shipped));
  InformationWdw::SetVendorCatalogue(&shipped.vendors);
  owner.catalogue = &shipped.enzymes;
  struct Case {
    const char* name;
    const char* enzyme;
    const char* comment;
    int width, height;  // 0: the window's own size
  };
  const Case cases[] = {
      {"Sau3AI, its last member Kzo9I, at 940 x 600", "Sau3AI", "", 940, 600},
      {"Sau3AI with a comment", "Sau3AI", "Blocked by overlapping CpG methylation\rnot by Dam", 940, 600},
      {"MboI and DpnII in the window's own size", "MboI", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EnzymePtr e = shipped.enzymes.GetData(std::string_view(c.enzyme));
    ASSERT_NE(e, nullptr);
    shipped.enzymes.SetComment(*e, c.comment);
    // The texts of the lowest row of the whole layout: the last block's
    // last line.
    RecordingGraphics whole;
    whole.surfaceHeight = 1000000;
    CGridDrawTool tool;
    tool.SetGraphics(&whole);
    tool.SetElemSize(6, 12);
    EnzymeInfoBlock block(shipped.vendors, &shipped.enzymes, 13.0 / 12.0);
    EnzymeInfoPane::Paint(*e, block, tool, CellArea{0, 0, EnzymeInfoPane::kPaperColumns, 100000});
    double lastRow = 0;
    for (const DrawCall& t : whole.Only("text")) lastRow = std::max(lastRow, (t.y1 - (whole.ascent - 1)) / 12.0);
    std::vector<std::string> lastLine;
    for (const DrawCall& t : whole.Only("text")) {
      if ((t.y1 - (whole.ascent - 1)) / 12.0 == lastRow) lastLine.push_back(t.text);
    }
    ASSERT_FALSE(lastLine.empty());

    auto results = std::make_shared<FindResultArray>();
    results->data = {infotest::Result(e, {{100}})};
    auto* w = new InformationWdw();
    w->SetListWindow(&owner);
    w->SetResult(results, c.enzyme);
    if (c.width > 0) w->SetSize(c.width, c.height);
    w->Show();
    CGridPane* pane = w->EnzymeInfo();
    const int top = WheelToTheEnd(pane, 100);
    ASSERT_GT(top, 0) << "the wheel scrolled";
    const int rowsInView = pane->GetViewYsize();
    std::vector<std::string> shown;
    for (const RowText& t : PaintedTexts(pane)) {
      if (std::abs(t.row - (lastRow - top)) < 0.25 && t.row + 1 <= rowsInView) shown.push_back(t.text);
    }
    EXPECT_EQ(shown, lastLine) << "row " << lastRow << " of the layout, " << top << " scrolled off, " << rowsInView
                               << " in view";
    w->Close();
  }
}

}  // namespace
