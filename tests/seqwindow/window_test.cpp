// The sequence window as its list window drives it: opening with the shared
// settings (repaired where they cannot be used), the title, the page and
// the pane's paper, markers, centring a base, show-mode and line-width
// changes, a click on a label, closing, scrolling against a full repaint;
// and one look at real pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "app/app.h"
#include "foundation/cmultiobject.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/scheduler.h"
#include "framework/variant.h"
#include "seqfixture.h"
#include "seqwindow/csequencewdwpref.h"
#include "seqwindow/sequenceviewsettings.h"
#include "seqwindow/sequencewdw.h"
#include "seqwindow/strandrows.h"
#include "views/cgridpane.h"
#include "views/exscrollbar.h"
#include "views/viewenvironment.h"
#include "windowfixture.h"

namespace {

using seqtest::SequenceWindowTest;

TEST_F(SequenceWindowTest, OpensWithTheSharedSettingsAndIsFedByItsOwner) {
  Prefs()->SetShowMode(ShowModeAminoAcid);
  owner.markers = {100};
  SequenceWdw* w = Open();
  EXPECT_EQ(w->Title(), "Sequence: pBR322");
  EXPECT_EQ(w->ShowMode(), ShowModeAminoAcid);
  EXPECT_EQ(w->LineWidth(), 100);
  EXPECT_EQ(w->GridPane()->GetXsize(), 125);
  EXPECT_EQ(w->GridPane()->GetYsize(),
            1 + 3 * 6 + 2 * 2);  // row 0, blocks of 6 rows, two with a label row and a blank row
  EXPECT_EQ(w->Width(), SequenceWdw::kDesignWidth);
  int32_t start = -1, end = -1;
  w->GetPrintRange(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 250);
  ASSERT_EQ(w->Markers().size(), 1u);
  EXPECT_EQ(w->Markers()[0], HiliteData(2, 115, 7, true));
}

TEST_F(SequenceWindowTest, ClosingStoresTheSizeWritesThePreferencesAndTellsTheOwner) {
  SequenceWdw* w = Open();
  w->SetSize(500, 300);
  w->Close();
  EXPECT_EQ(owner.closedReports, std::vector<rb::Window*>{w});
  int32_t width = 0, height = 0;
  EXPECT_TRUE(Prefs()->GetInt("Width", width));
  EXPECT_TRUE(Prefs()->GetInt("Height", height));
  EXPECT_EQ(width, 500);
  EXPECT_EQ(height, 300);
  EXPECT_TRUE(std::filesystem::exists(app.PreferencesFile().Path()));

  SequenceWdw* next = Open();
  EXPECT_EQ(next->Width(), 500);
  EXPECT_EQ(next->Height(), 300);
}

TEST_F(SequenceWindowTest, StoredSizesAreKeptOnTheScreenAndAboveTheMinimum) {
  const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
  Prefs()->SetData("Width", rb::Variant(int32_t{32000}));
  Prefs()->SetData("Height", rb::Variant(int32_t{-5}));
  SequenceWdw* w = Open();
  EXPECT_LE(w->Width(), room.width());
  EXPECT_EQ(w->Height(), 100);
}

TEST_F(SequenceWindowTest, ASettingsEntryOfAnotherClassIsReplaced) {
  auto foreign = std::make_shared<CMultiObject>();
  foreign->Initialize();
  app.GetPreferences()->SetData("SequenceWindow", rb::Variant(foreign));
  SequenceWdw* w = Open();
  ASSERT_NE(w->Preferences(), nullptr);
  EXPECT_EQ(Prefs().get(), w->Preferences());
}

TEST(SequenceViewSettingsTest, ValuesTheWindowCannotUseAreRepairedAndTheStoreKeepsThem) {
  struct Case {
    const char* name;
    int32_t lineWidth, pLineWidth, showMode;
    const char* font;
    int32_t size;
    int32_t expectedLineWidth, expectedPLineWidth, expectedShowMode;
    bool defaultFont;
    int32_t expectedSize;
  };
  const Case cases[] = {
      {"usable values", 30, 300, 4, "Installed Mono", 64, 30, 300, 4, false, 64},
      {"widths below the range", 29, 0, 2, "Installed Mono", 6, 100, 100, 2, false, 6},
      {"widths above the range", 301, 100000, 1, "Installed Mono", 9, 100, 100, 1, false, 9},
      {"show mode 3", 100, 100, 3, "Installed Mono", 9, 100, 100, 1, false, 9},
      {"show mode 0", 100, 100, 0, "Installed Mono", 9, 100, 100, 1, false, 9},
      {"font not installed", 100, 100, 1, "No Such Font", 9, 100, 100, 1, true, 9},
      {"size 5 and 65", 100, 100, 1, "Installed Mono", 5, 100, 100, 1, false, -1},
      {"size 65", 100, 100, 1, "Installed Mono", 65, 100, 100, 1, false, -1},
  };
  for (const Case& c : cases) {
    CSequenceWdwPref prefs;
    prefs.Initialize();
    prefs.SetLineWidth(c.lineWidth);
    prefs.SetPLineWidth(c.pLineWidth, true);
    prefs.SetShowMode(c.showMode);
    prefs.SetFixedFont(c.font, c.size);
    const SequenceViewSettings s =
        SequenceViewSettings::Read(prefs, [](const std::string& name) { return name == "Installed Mono"; });
    EXPECT_EQ(s.lineWidth, c.expectedLineWidth) << c.name;
    EXPECT_EQ(s.pLineWidth, c.expectedPLineWidth) << c.name;
    EXPECT_TRUE(s.usePLineWidth) << c.name;
    EXPECT_EQ(s.showMode, c.expectedShowMode) << c.name;
    EXPECT_EQ(s.fontName, c.defaultFont ? ViewEnvironment::FixedFont() : std::string(c.font)) << c.name;
    EXPECT_EQ(s.fontSize, c.expectedSize < 0 ? ViewEnvironment::FixedFontSize() : c.expectedSize) << c.name;
    EXPECT_EQ(prefs.GetLineWidth(), c.lineWidth) << c.name << ": the store keeps what it holds";
    EXPECT_EQ(prefs.GetShowMode(), c.showMode) << c.name;
  }
}

TEST(SequenceWdwPrefTest, GettersFallBackToTheirDefaultsOnMissingOrForeignEntries) {
  CSequenceWdwPref prefs;
  prefs.Initialize();
  bool usePrint = true;
  EXPECT_EQ(prefs.GetPrintPageSetupString(), "");
  EXPECT_EQ(prefs.GetLineWidth(), 100);
  EXPECT_EQ(prefs.GetPLineWidth(usePrint), 100);
  EXPECT_FALSE(usePrint);
  EXPECT_EQ(prefs.GetShowMode(), 1);
  EXPECT_EQ(prefs.GetFixedFont(), "Monaco");
  EXPECT_EQ(prefs.GetFixedFontSize(), 9);

  prefs.SetData("LineWidth", rb::Variant(std::string("60")));
  prefs.SetData("usePValue", rb::Variant(true));
  prefs.SetData("FixedFont", rb::Variant(int32_t{3}));
  prefs.SetData("FixedFontSize", rb::Variant(std::string("12")));
  prefs.SetData("ShowMode", rb::Variant(2.0));
  EXPECT_EQ(prefs.GetLineWidth(), 100);
  EXPECT_EQ(prefs.GetPLineWidth(usePrint), 100);
  EXPECT_TRUE(usePrint);
  EXPECT_EQ(prefs.GetFixedFont(), "Monaco");
  EXPECT_EQ(prefs.GetFixedFontSize(), 9);
  EXPECT_EQ(prefs.GetShowMode(), 1);

  prefs.SetPLineWidth(120, false);
  prefs.SetFixedFont("DejaVu Sans Mono", 12);
  EXPECT_EQ(prefs.GetPLineWidth(usePrint), 120);
  EXPECT_FALSE(usePrint);
  EXPECT_EQ(prefs.GetFixedFont(), "DejaVu Sans Mono");
  EXPECT_EQ(prefs.GetFixedFontSize(), 12);
}

TEST_F(SequenceWindowTest, ShowPositionCentresABase) {
  SequenceWdw* w = Open(5000);
  const int viewX = w->GridPane()->GetViewXsize();
  const int viewY = w->GridPane()->GetViewYsize();
  // Base 1950 lies on the twentieth line (bases 1901 to 2000), in column 64.
  int32_t sequenceRow = -1;
  {
    const rb::YieldHold reading;  // the page is read here, with no event between
    for (int32_t r = 0, lines = 0; r < w->Data()->GetCount(); ++r) {
      const StrRowData* row = w->Data()->GetRow(r);
      if (row != nullptr && row->FindDataIndex(0, StrFlagSequence) >= 0 && ++lines == 20) sequenceRow = r;
    }
  }
  w->ShowPosition(1950);
  ASSERT_GT(sequenceRow, viewY);
  EXPECT_EQ(w->VerticalScrollbar()->Value(), static_cast<int>(sequenceRow - viewY / 2.0));
  EXPECT_EQ(w->HorizontalScrollbar()->Value(), std::max(0, static_cast<int>(64 - viewX / 2.0)));
  EXPECT_EQ(w->GridPane()->GetYposition(), w->VerticalScrollbar()->Value());

  w->ShowPosition(0);
  EXPECT_EQ(w->VerticalScrollbar()->Value(), 0);
  w->VerticalScrollbar()->SetValue(5);
  w->ShowPosition(5001);
  EXPECT_EQ(w->VerticalScrollbar()->Value(), 5) << "past the end nothing scrolls";
}

TEST_F(SequenceWindowTest, ShowModeAndLineWidthChangesLayTheViewOutAgain) {
  owner.markers = {150};
  SequenceWdw* w = Open();
  const int32_t rows = w->GridPane()->GetYsize();
  w->GridPane_MouseDown(50.5, 1.5);  // the label of the cut at 40
  EXPECT_FALSE(w->Hilite().empty());

  const HiliteList before = w->Hilite();
  w->setShowMode(ShowModeTwoChain);
  EXPECT_EQ(w->Hilite(), before) << "the mode in force changes nothing";

  w->setShowMode(ShowModeORF);
  EXPECT_TRUE(w->Hilite().empty());
  EXPECT_EQ(w->GridPane()->GetYsize(), rows + 6);
  ASSERT_EQ(w->Markers().size(), 1u);
  EXPECT_EQ(w->Markers()[0].length, 7);
  EXPECT_EQ(Prefs()->GetShowMode(), 1) << "the commands store the mode, not the switch";

  w->GridPane_MouseDown(50.5, 1.5);
  w->SetLineWidth(60);
  EXPECT_TRUE(w->Hilite().empty());
  EXPECT_EQ(w->LineWidth(), 60);
  EXPECT_EQ(Prefs()->GetLineWidth(), 60);
  EXPECT_EQ(w->GridPane()->GetXsize(), 85);
  ASSERT_EQ(w->Markers().size(), 1u);
  EXPECT_EQ(w->Markers()[0].x, 150 - 121 + 16);  // base 150 lies on the third line of 60
}

// A page laid out anew (at another line width) frees the page before it
// row by row, with yields, so that the windows repaint while a genome's
// million rows go (StrPageData::Cleanup): laying a page out over one
// of N rows turns the pump about N / 1024 times more than laying the same
// page out where there was none (the pump runs at every 1024th yield).
TEST_F(SequenceWindowTest, APageLaidOutAnewFreesTheOneBeforeWithYields) {
  int turns = 0;
  rb::SetEventPump([&] { ++turns; }, 0);
  SequenceWdw* w = Open(400000);
  const int first = turns;
  const int32_t rows = w->Data()->GetCount();
  ASSERT_GE(rows, 8 * 1024) << "too few rows to tell the yields apart";
  turns = 0;
  {
    const rb::Job job(w);
    w->SetLineWidth(w->LineWidth());
  }
  rb::SetEventPump(nullptr);
  EXPECT_GE(turns - first, rows / 1024 - 2) << "the page before went without yields";
}

TEST_F(SequenceWindowTest, AClickOnALabelSelectsItsEnzymeAndElsewhereChangesNothing) {
  SequenceWdw* w = Open();
  EXPECT_FALSE(w->GridPane_MouseDown(20.0, 3.5));  // the bases
  EXPECT_TRUE(w->Hilite().empty());
  EXPECT_FALSE(w->GridPane_MouseDown(54.9, 1.0));  // the label's last character
  const HiliteList selected = w->Hilite();
  ASSERT_FALSE(selected.empty());
  EXPECT_EQ(selected[0], HiliteData(1, 50, 5, false));
  w->GridPane_MouseDown(0.5, 0.5);  // a blank row
  EXPECT_EQ(w->Hilite(), selected);
  w->GridPane_MouseDown(54.0, 1.0);  // the same label again
  EXPECT_EQ(w->Hilite(), selected);

  w->SelectEnzymeAll("ecori");
  EXPECT_EQ(w->Hilite().size(), 8u) << "two labels, two sites and their copies, two complementary cut marks";
  w->SelectEnzymeAll("BamHI");
  EXPECT_TRUE(w->Hilite().empty());
}

// Scrolling moves the pane's pixels and paints only the cells it uncovered;
// highlights, which show only while their first row does, are taken off and
// put back. Every step must give the image a full repaint gives. The labels
// "BglII" have glyphs of the font's full ascent, whose tops stand in the
// bottom pixel row of the row above theirs.
TEST_F(SequenceWindowTest, ScrollingShowsWhatAFullRepaintShows) {
  owner.markers = {60, 145};
  std::vector<int32_t> bglII;
  for (int32_t at = 20; at < 5000; at += 37) bglII.push_back(at);
  SequenceWdw* w = Open(5000, {{seqtest::MakeEnzyme(2, "BglII", "AGATCT", 1, 4), bglII}});
  CGridPane* pane = w->GridPane();
  // The label of the cut at 140 lies on the second line: find its row.
  double secondLabelRow = -1;
  for (int r = 2; r < 20 && secondLabelRow < 0; ++r) {
    w->GridPane_MouseDown(54.0, r + 0.5);
    if (!w->Hilite().empty()) secondLabelRow = r + 0.5;
  }
  ASSERT_GE(secondLabelRow, 0);
  w->GridPane_MouseDown(54.0, 1.0);  // the label of the cut at 40
  const HiliteList first = w->Hilite();
  ASSERT_TRUE(std::any_of(first.begin(), first.end(), [](const HiliteData& h) { return h.verLine; }));
  pane->RefreshNow();

  std::vector<int> rows;
  for (int row = 1; row <= 8; ++row) rows.push_back(row);  // a row at a time down and back up
  for (int row = 7; row >= 0; --row) rows.push_back(row);
  for (int row : {1, 2, 3, 5, 4, 2, 9, 0, 6}) rows.push_back(row);
  for (int row = 7; row <= 22; ++row) rows.push_back(row);  // a row at a time over a few lines
  for (int row = 21; row >= 12; --row) rows.push_back(row);
  for (int row : rows) {
    w->VerticalScrollbar()->SetValue(row);
    ASSERT_EQ(pane->GetYposition(), row);
    if (row == 5) w->GridPane_MouseDown(54.0, secondLabelRow);  // a click before the paint
    if (row == 9) w->GridPane_MouseDown(54.0, 1.0);
    pane->UpdateNow();
    const QImage scrolled = pane->Image();
    pane->RefreshNow();
    EXPECT_EQ(scrolled, pane->Image()) << "at row " << row;
  }
  // A column at a time, over labels and bases that start left of the view.
  w->SetSize(420, w->Height());
  pane->RefreshNow();
  ASSERT_GT(pane->GetXsize(), pane->GetViewXsize() + 40);
  std::vector<int> columns;
  for (int column = 1; column <= 6; ++column) columns.push_back(column);
  for (int column = 5; column >= 0; --column) columns.push_back(column);
  for (int column : {37, 36, 38, 40, 39}) columns.push_back(column);
  for (int column : columns) {
    w->HorizontalScrollbar()->SetValue(column);
    ASSERT_EQ(pane->GetXposition(), column);
    pane->UpdateNow();
    const QImage scrolled = pane->Image();
    pane->RefreshNow();
    EXPECT_EQ(scrolled, pane->Image()) << "at column " << column;
  }
}

// A scroll of one row paints the row it uncovers alone, and the texts of
// the rows either side reach into it: at 9 pixels the tops of the full-ascent
// glyphs of "BglII" stand in the bottom pixel row of the row above the label,
// from 12 on its descender reaches into the row below. Each font, in panes
// of a few heights, is scrolled a row at a time by the scroll bar's arrow
// keys down over a line block and back up; every step must give the image
// a full repaint gives.
TEST_F(SequenceWindowTest, ScrollingARowShowsTheGlyphsOfTheRowsBesideIt) {
  const struct {
    int fontSize;
    bool topsAbove;  // the labels' glyph tops reach the row above, else their descenders the row below
  } fonts[] = {{9, true}, {12, false}, {14, false}};
  std::vector<int32_t> bglII;
  for (int32_t at = 20; at < 5000; at += 37) bglII.push_back(at);
  for (const auto& font : fonts) {
    for (int rows : {20, 23, 31}) {
      SCOPED_TRACE("font size " + std::to_string(font.fontSize) + ", " + std::to_string(rows) + " rows");
      Prefs()->SetFixedFont("Monaco", font.fontSize);
      SequenceWdw* w = Open(5000, {{seqtest::MakeEnzyme(2, "BglII", "AGATCT", 1, 4), bglII}});
      CGridPane* pane = w->GridPane();
      double cellW = 0, cellH = 0;
      pane->GetGridSize(cellW, cellH);
      w->SetSize(w->Width(), w->Height() + (rows - pane->GetViewYsize()) * int(cellH));
      ASSERT_EQ(pane->GetViewYsize(), rows);
      pane->RefreshNow();

      // Row 1 holds the first labels, row 2 only the lines down from them:
      // the glyphs show where the two pixel rows at the neighbour's edges
      // differ.
      const QImage full = pane->Image();
      const auto ink = [&full](int y) {
        int dark = 0;
        for (int x = 0; x < full.width(); ++x) dark += qGray(full.pixel(x, y)) < 200 ? 1 : 0;
        return dark;
      };
      const int row = int(cellH);
      if (font.topsAbove) {
        ASSERT_GT(ink(row - 1), ink(0)) << "the glyph tops reach the row above";
      } else {
        ASSERT_GT(ink(2 * row), ink(3 * row - 1)) << "the descenders reach the row below";
      }

      ExScrollbar* bar = w->VerticalScrollbar();
      for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        for (int step = 0; step < 8; ++step) {
          const int before = pane->GetYposition();
          QTest::keyClick(bar, key);
          ASSERT_EQ(pane->GetYposition(), before + (key == Qt::Key_Down ? 1 : -1));
          pane->UpdateNow();
          const QImage scrolled = pane->Image();
          pane->RefreshNow();
          EXPECT_EQ(scrolled, pane->Image()) << "at row " << pane->GetYposition();
        }
      }
      w->Close();
    }
  }
}

// The pane's own paint in the real font: EcoRI cuts after base 40, so the
// label's last character stands over base 40 and its line between bases 40
// and 41.
TEST_F(SequenceWindowTest, ALabelEndsOverTheBaseAfterWhichItCuts) {
  SequenceWdw* w = Open();
  CGridPane* pane = w->GridPane();
  double cellW = 0, cellH = 0;
  pane->GetGridSize(cellW, cellH);
  rb::Picture picture(pane->Control::Width(), pane->Control::Height(), 32);
  {
    const rb::YieldHold painting;  // as a paint, which never yields
    pane->Event_Paint(picture.Graphics());
  }
  const QImage image = picture.ToImage().convertToFormat(QImage::Format_RGB32);
  const auto darkColumns = [&](int row, int fromCell, int toCell) {
    std::vector<int> columns;
    for (int x = static_cast<int>(fromCell * cellW); x < static_cast<int>(toCell * cellW); ++x) {
      for (int y = static_cast<int>(row * cellH); y < static_cast<int>((row + 1) * cellH) - 1; ++y) {
        if (qGray(image.pixel(x, y)) < 128) {
          columns.push_back(x);
          break;
        }
      }
    }
    return columns;
  };
  // Base 40 stands in column 54; the label "EcoRI" in columns 50 to 54.
  const std::vector<int> base = darkColumns(3, 54, 55);
  const std::vector<int> label = darkColumns(1, 50, 56);
  ASSERT_FALSE(base.empty());
  ASSERT_FALSE(label.empty());
  EXPECT_GE(label.back(), static_cast<int>(54 * cellW) - 1);
  EXPECT_LE(label.back(), static_cast<int>(55 * cellW));  // the line at the base's right edge
  EXPECT_GE(label.front(), static_cast<int>(50 * cellW));
  // The line down to the cut: dark in the blank row over the sequence row,
  // one pixel left of column 55.
  const int lineX = static_cast<int>(std::round(55 * cellW)) - 1;
  EXPECT_LT(qGray(image.pixel(lineX, static_cast<int>(2.5 * cellH))), 128);
  EXPECT_GT(qGray(image.pixel(lineX - 3, static_cast<int>(2.5 * cellH))), 128);
}

}  // namespace
