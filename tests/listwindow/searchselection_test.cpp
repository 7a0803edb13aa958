// "Search Selection...": the range dialog opens on the map selection or the
// whole sequence, OK opens a new linear list window on that part of the
// sequence as the window shows it (moved origin, reversed), Cancel opens
// none, and the source's print range is put back either way.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/dnasequence.h"
#include "framework/job.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"
#include "listwindow/mapcursormath.h"
#include "outputfixture.h"
#include "views/graphiclist.h"

namespace {

using outputtest::AnswerRange;

int modifiers = 0;
// The window code takes a plain function pointer, which can capture nothing, so the faked key
// state lives at namespace scope. SetUp resets it for each test.
int FakeModifiers() { return modifiers; }

// 300 bases of a repeating, uneven pattern, so that every part differs.
std::string Letters() {
  std::string s;
  const char* bases = "ACGT";
  for (int i = 0; i < 300; ++i) s += bases[(i * 7 + i / 5) % 4];
  return s;
}

class SearchSelection : public searchtest::SearchTest {
 protected:
  // The catalogue and the modifier source are set through static functions and so outlive any one
  // window. They go in before the source opens, and TearDown has to take them out again.
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    ListWindow::SetSearchCatalogue(outputtest::GoldenCatalogue());
    ListWindow::SetModifierSource(&FakeModifiers);
    modifiers = 0;
    source = outputtest::OpenWindow(Letters(), "src", true);
  }
  void TearDown() override {
    for (rb::Window* x : rb::Window::Windows()) x->Close();
    // Closing only posts the deletion. Delivering it here destroys the windows while the catalogue
    // and the modifier source are still set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ListWindow::SetSearchCatalogue(nullptr);
    ListWindow::SetModifierSource(nullptr);
  }
  // The list windows other than the source.
  std::vector<ListWindow*> NewWindows() const {
    std::vector<ListWindow*> found;
    for (rb::Window* x : rb::Window::Windows()) {
      // The cast drops windows of other kinds. The source is told apart by its address, so
      // `source` must be current or null here.
      auto* w = dynamic_cast<ListWindow*>(x);
      if (w && w != source) found.push_back(w);
    }
    return found;
  }
  // The answer is queued before the command because the dialog runs inside HandleMenu. Empty
  // `first` and `last` accept the proposed range, and `shown` receives that proposal as text, such
  // as "1-300". Returns null if no window opened.
  ListWindow* Search(bool ok, const std::string& first = "", const std::string& last = "",
                     std::string* shown = nullptr) {
    AnswerRange(ok, first, last, shown);
    EXPECT_TRUE(source->HandleMenu("SequenceSearchSelection", -1));
    const std::vector<ListWindow*> made = NewWindows();
    // A part left open by an earlier search would be counted here too, so a test that searches
    // again closes the previous part first.
    EXPECT_LE(made.size(), 1u);
    return made.empty() ? nullptr : made.front();
  }
  // Moves the map cursor onto base `base`.
  void MoveTo(int32_t base) {
    for (int x = 0; x < source->MapList()->mWidth; ++x) {
      if (MapCursorMath::BaseUnderMouse(x, 0, source->MapList()->mWidth, source->GetSeqLength()) == base) {
        source->mapListMouseMove(x, 5);
        return;
      }
    }
    // FAIL returns from this helper only, and the calling test goes on. It also needs the helper
    // to return void.
    FAIL() << "no column shows base " << base;
  }

  ListWindow* source = nullptr;
};

TEST_F(SearchSelection, WithoutASelectionTheWholeSequenceOpensLinearInANewWindow) {
  // Unlike the 1-300 that the dialog proposes, so the check below can tell a restored range from
  // one the search left behind.
  source->SetPrintRange(10, 20);
  std::string shown;
  ListWindow* part = Search(true, "", "", &shown);
  EXPECT_EQ(shown, "1-300");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->Title(), "Map: src(1-300)");
  EXPECT_FALSE(part->IsCircular());
  EXPECT_TRUE(part->Visible());
  EXPECT_EQ(part->Data().sequence->GetSequenceStr(), source->Data().sequence->GetSequenceStr());
  // The source keeps its topology, its print range and its stored setting.
  EXPECT_TRUE(source->IsCircular());
  EXPECT_TRUE(source->Data().Preferences()->GetShowCircular());
  int32_t start = 0, end = 0;
  source->GetPrintRange(start, end);
  EXPECT_EQ(start, 10);
  EXPECT_EQ(end, 20);
  // The two windows are independent.
  source->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(part->Visible());
  // The window has been destroyed, so the pointer must not be used again.
  source = nullptr;
}

TEST_F(SearchSelection, TheMapSelectionIsTheRangeProposed) {
  source->Event_Activate();
  // This move, made without Shift, leaves the cursor on 120, which becomes the fixed end once
  // Shift is held. The move to 80 then selects backwards, yet the dialog proposes the range in
  // ascending order.
  MoveTo(120);
  modifiers = ListWindow::kShiftKey;
  MoveTo(80);
  modifiers = 0;
  std::string shown;
  ListWindow* part = Search(true, "", "", &shown);
  EXPECT_EQ(shown, "80-120");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->Title(), "Map: src(80-120)");
  EXPECT_EQ(part->GetSeqLength(), 41);
  // Bases count from 1 and substr from 0: base 80 is index 79, and 120 - 80 + 1 = 41 bases.
  EXPECT_EQ(part->Data().sequence->GetSequenceStr(), Letters().substr(79, 41));
  EXPECT_EQ(source->SelectStart(), 120);
}

TEST_F(SearchSelection, ThePartIsCutFromTheSequenceAsTheWindowShowsIt) {
  struct Case {
    const char* name;
    bool reverse;
    int32_t origin;
  };
  for (const Case& c : {Case{"a moved origin", false, 100}, Case{"a reversed sequence", true, 0},
                        Case{"reversed, then a moved origin", true, 37}}) {
    SCOPED_TRACE(c.name);
    if (c.reverse) {
      ASSERT_TRUE(source->HandleMenu("SequenceReverse", -1));
    }
    if (c.origin != 0) {
      {
        const rb::Job turning(source);  // turning a sequence yields
        // The block ends the job before setSequence, which runs a search of its own on the turned
        // sequence.
        source->Data().sequence->SetOrigin(c.origin);
      }
      source->setSequence(source->Data().sequence, nullptr);
    }
    const std::string shownText = source->Data().sequence->GetSequenceStr();
    ListWindow* part = Search(true, "11", "60");
    ASSERT_NE(part, nullptr);
    // Bases 11 to 60 as shown: index 10, 60 - 11 + 1 = 50 letters.
    EXPECT_EQ(part->Data().sequence->GetSequenceStr(), shownText.substr(10, 50));
    // The letters were copied in the shown order, so the part starts with no origin and no
    // reversal of its own. Carrying either over would turn them a second time.
    EXPECT_EQ(part->Data().sequence->GetOrigin(), 0);
    EXPECT_FALSE(part->Data().sequence->IsReversed());
    EXPECT_EQ(part->GetInfoString().find("Origin"), std::string::npos);
    EXPECT_NE(part->GetInfoString().find("    (Linear)"), std::string::npos) << part->GetInfoString();
    part->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    source->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The next case needs an unturned sequence, and TearDown and NewWindows need a `source` that
    // still exists.
    source = outputtest::OpenWindow(Letters(), "src", true);
  }
}

TEST_F(SearchSelection, CancelOpensNoWindowAndPutsThePrintRangeBack) {
  source->SetPrintRange(5, 6);
  EXPECT_EQ(Search(false), nullptr);
  int32_t start = 0, end = 0;
  source->GetPrintRange(start, end);
  EXPECT_EQ(start, 5);
  EXPECT_EQ(end, 6);
}

}  // namespace
