// Scrolling the information window's grid panes moves their pixels and
// paints only the cells the move uncovered: the fragment-length table a
// column at a time, the enzyme information a row and a column at a time.
// Every step must show what a full repaint shows, the texts of rows and
// columns next to the uncovered ones reaching into them included (glyphs of
// the font's full ascent, descenders).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "app/fakevendors.h"
#include "core/enzymearray.h"
#include "fakeowner.h"
#include "framework/uirecorder.h"
#include "infofixture.h"
#include "infowindow/informationwdw.h"
#include "views/cgridpane.h"
#include "views/exscrollbar.h"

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

}  // namespace
