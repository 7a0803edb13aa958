// The list window's side of its sequence window: what it calls, in which
// order, when the window is opened, brought forward, given new markers,
// asked to highlight an enzyme from the map, forgotten and closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "app/childwindows.h"
#include "app/documentread.h"
#include "core/cutlist.h"
#include "core/dnaseqloader.h"
#include "core/dnasequence.h"
#include "core/search_fixtures.h"
#include "framework/folderitem.h"
#include "framework/rbstring.h"
#include "framework/statictext.h"
#include "framework/uirecorder.h"
#include "listfixture.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "views/graphiclist.h"

namespace {

// Records every call of its list window, one line each.
class RecordingSequenceWindow : public rb::Window, public ISequenceWindow {
 public:
  RecordingSequenceWindow() : rb::Window(200, 100, "Untitled") {}
  rb::Window* AsWindow() override { return this; }
  void SetListWindow(ListWindowOwner* owner) override {
    this->owner = owner;
    calls.push_back("SetListWindow");
  }
  // Reads both arguments unchecked, so neither may be null. Keeping the shared cuts lets a test
  // inspect them after the call.
  void SetResult(std::shared_ptr<const DNASequence> sequence, std::shared_ptr<const CutList> cuts) override {
    calls.push_back("SetResult " + sequence->GetName() + " " + std::to_string(cuts->GetCount()) + " cuts");
    this->cuts = cuts;
  }
  void SetupMarker(bool refresh) override { calls.push_back(refresh ? "SetupMarker true" : "SetupMarker false"); }
  void ShowPosition(int32_t pos) override { calls.push_back("ShowPosition " + std::to_string(pos)); }
  void SelectEnzymeAll(const std::string& name) override { calls.push_back("SelectEnzymeAll " + name); }
  void Show() override {
    calls.push_back("Show");
    rb::Window::Show();
  }
  // The owner hears of the closing before the base class closes the window, as SeqWindowClosed
  // compares this pointer with the one it holds. A window never given an owner just closes.
  void Close() override {
    calls.push_back("Close");
    if (owner) owner->SeqWindowClosed(this);
    rb::Window::Close();
  }

  std::vector<std::string> calls;
  ListWindowOwner* owner = nullptr;
  std::shared_ptr<const CutList> cuts;
};

class SequenceViewTest : public searchtest::SearchTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    ListWindow::SetSearchCatalogue(listtest::SiteCatalogue());
    // The lambda captures the fixture, so TearDown removes the factory first, before anything
    // could call it on a dead object.
    SetSequenceWindowFactory([this]() -> ISequenceWindow* {
      made.push_back(new RecordingSequenceWindow());
      return made.back();
    });
  }
  void TearDown() override {
    SetSequenceWindowFactory(nullptr);
    for (rb::Window* w : rb::Window::Windows()) w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ListWindow::SetSearchCatalogue(nullptr);
  }
  ListWindow* OpenPlasmid() {
    auto loader = testsupport::ReadDocument(std::string(ORVANE_TEST_DATA) + "/listwindow/plw5386.gb");
    return ListWindow_::Open_ListWindow(loader, 0, nullptr);
  }
  // A copy, so a later call on the window does not alter it. A missing index makes `at` throw
  // instead of reading past the end.
  std::vector<std::string> CallsOf(size_t i = 0) const { return made.at(i)->calls; }

  // Not owned. Tests read `calls` after a Close, which works because the posted deletion is
  // delivered only in TearDown.
  std::vector<RecordingSequenceWindow*> made;
  rb::UiRecorder ui;
};

using Calls = std::vector<std::string>;

TEST_F(SequenceViewTest, SequenceViewMakesAndFeedsTheWindowOnceThenBringsItForward) {
  ListWindow* w = OpenPlasmid();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->HandleMenu("WindowSequenceView", 0));
  // The order matters: owner and result arrive before the markers are set up, and the window is
  // shown last.
  ASSERT_EQ(made.size(), 1u);
  // EcoRI twice, BamHI and PstI once each.
  EXPECT_EQ(CallsOf(), (Calls{"SetListWindow", "SetResult pLW5386 4 cuts", "SetupMarker false", "Show"}));
  EXPECT_EQ(made[0]->owner, w);
  EXPECT_EQ(w->SequenceWindow(), made[0]);

  // Stands in for a mouse move. The first opening had no cursor position and so sent no
  // ShowPosition; this one passes on 250.
  w->CursorPositionText()->SetText("250");
  w->openSequenceView();
  EXPECT_EQ(made.size(), 1u);
  // The second opening adds just Show and ShowPosition. The result is not sent again, since the
  // window still holds it.
  EXPECT_EQ(CallsOf(), (Calls{"SetListWindow", "SetResult pLW5386 4 cuts", "SetupMarker false", "Show", "Show",
                              "ShowPosition 250"}));
}

TEST_F(SequenceViewTest, CutsAreTheSearchesSplitPerCut) {
  ListWindow* w = OpenPlasmid();
  ASSERT_NE(w, nullptr);
  w->openSequenceView();
  ASSERT_EQ(made.size(), 1u);
  const CutList& cuts = *made[0]->cuts;
  std::string text;
  for (int32_t i = 0; i < cuts.GetCount(); ++i) {
    // One entry per cut, in order of position: EcoRI, with two sites, appears at 100 and again at
    // 3000 with BamHI between them.
    text += (i ? " " : "") + cuts.GetEnzyme(i).GetName() + "@" + std::to_string(cuts.GetPos(i));
  }
  EXPECT_EQ(text, "EcoRI@100 BamHI@2000 EcoRI@3000 PstI@4504");
}

TEST_F(SequenceViewTest, EveryMarkerChangeRebuildsTheMarkerMarks) {
  ListWindow* w = OpenPlasmid();
  ASSERT_NE(w, nullptr);
  w->SetMarker({10, 20});  // no sequence window yet: nothing to tell
  w->openSequenceView();
  // Drops the calls made on opening, so that what remains comes from the marker changes alone.
  made[0]->calls.clear();
  w->SetMarker({30});
  w->CursorPositionText()->SetText("77");
  // The key sets a marker at the cursor, here 77, and reports it as SetMarker does. Both pass
  // true, where the opening passed false.
  w->Event_KeyDown("m");
  EXPECT_EQ(CallsOf(), (Calls{"SetupMarker true", "SetupMarker true"}));
}

TEST_F(SequenceViewTest, DoubleClickOnAMapRowHighlightsItsEnzyme) {
  ListWindow* w = OpenPlasmid();
  ASSERT_NE(w, nullptr);
  // The same argument is passed both times and only the selection differs, so the selected row
  // decides what is highlighted, not the argument.
  w->MapList_DoubleClick(0);
  EXPECT_TRUE(made.empty()) << "no row selected: nothing";

  w->MapList()->SetSelectedRow(0);  // BamHI, the first row in map order
  w->MapList_DoubleClick(0);
  ASSERT_EQ(made.size(), 1u);
  // With no sequence window yet, the double click first goes through the whole opening, then
  // selects the enzyme and shows the window again to bring it forward.
  EXPECT_EQ(CallsOf(), (Calls{"SetListWindow", "SetResult pLW5386 4 cuts", "SetupMarker false", "Show",
                              "SelectEnzymeAll BamHI", "Show"}));
}

TEST_F(SequenceViewTest, ClosedWindowIsForgottenAndClosingTheListWindowClosesIt) {
  ListWindow* w = OpenPlasmid();
  ASSERT_NE(w, nullptr);
  w->openSequenceView();
  // The window closes itself here and reports it through SeqWindowClosed, which makes the list
  // window drop its pointer.
  made[0]->Close();
  EXPECT_EQ(w->SequenceWindow(), nullptr);
  w->openSequenceView();
  ASSERT_EQ(made.size(), 2u) << "a closed window is never reused";

  w->SeqWindowClosed(made[0]);  // another window's report changes nothing
  // The report is matched against the current window. Without that match, a late report from
  // made[0] would make the list window forget made[1].
  EXPECT_EQ(w->SequenceWindow(), made[1]);
  w->Close();
  // The list window closes the view it still holds; the recorder outlives the call because its
  // deletion is pending.
  EXPECT_EQ(made[1]->calls.back(), "Close");
}

TEST_F(SequenceViewTest, ANewSearchClosesTheWindowAndTheNextOneTakesTheNewCuts) {
  ListWindow* w = OpenPlasmid();
  ASSERT_NE(w, nullptr);
  w->openSequenceView();
  // Changing the topology searches again, which makes the cuts held by the open view out of date.
  // The view is therefore closed, not updated.
  EXPECT_TRUE(w->HandleMenu("SequenceLinear", 0));
  EXPECT_EQ(made[0]->calls.back(), "Close");
  EXPECT_EQ(w->SequenceWindow(), nullptr);
  w->ReopenSequenceView();
  ASSERT_EQ(made.size(), 2u);
  // The view asks its owner for the topology, so the answer is that of the list window after the
  // change.
  EXPECT_FALSE(made[1]->owner->IsCircular());
}

}  // namespace
