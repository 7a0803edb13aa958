// The multi-sequence selector over a three-record FASTA file: its rows, its
// button, one list window per record, and the list windows going away.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/apptestsupport.h"
#include "app/cwindowmenu.h"
#include "app/documentread.h"
#include "app/menu.h"
#include "app/multiseqselectorwdw.h"
#include "core/dnaseqloader.h"
#include "framework/folderitem.h"
#include "framework/scheduler.h"

namespace {

// Exercises a multi-sequence selector window by calling its methods and pushing its controls
// directly, with no user and no real list-window content. The fixture reads a three-record file
// and makes a selector that stays hidden until a test passes it a loader through Open. Requests
// for a list window end up in the recording opener, so tests count its calls to tell a newly
// opened window from one brought forward. The selector keeps one list window per record, looked up
// by zero-based row, until told that the window has closed. The last test goes through a whole App
// instead and uses the selector which that creates.
class Selector : public ::testing::Test {
 protected:
  void SetUp() override {
    BindPluginOrFail();
    loader = testsupport::ReadDocument(TestData("three_records.fasta"));
    // A failure here skips the test body but not TearDown, which then meets a selector that is
    // still null.
    ASSERT_EQ(loader->GetCount(), 3);
    selector = new MultiSeqSelectorWdw();
  }
  void TearDown() override {
    // Deletes the window while the recorder and the opener, members of the fixture, are still
    // alive.
    if (selector) delete selector.data();
  }

  rb::UiRecorder ui;
  RecordingOpener opener;
  std::shared_ptr<DNASeqLoader> loader;
  // Becomes null by itself if the window is destroyed during a test, so TearDown cannot delete it
  // twice.
  QPointer<MultiSeqSelectorWdw> selector;
};

TEST_F(Selector, ListsTheRecordsInFileOrderWithTheFirstSelected) {
  EXPECT_FALSE(selector->Visible()) << "made hidden";
  EXPECT_EQ(selector->Title(), "Multi Sequence");
  selector->Open(loader);
  EXPECT_TRUE(selector->Visible());
  EXPECT_EQ(selector->Title(), "Select: three_records.fasta");
  ASSERT_EQ(selector->NameList()->ListCount(), 3);
  EXPECT_EQ(selector->NameList()->List(0), "alpha");
  EXPECT_EQ(selector->NameList()->List(1), "beta");
  EXPECT_EQ(selector->NameList()->List(2), "gamma");
  EXPECT_EQ(selector->NameList()->ListIndex(), 0);
  EXPECT_TRUE(selector->OpenBtn()->Enabled());

  // Index -1 clears the selection, and the button has to follow the change at once, without an
  // event loop turn.
  selector->NameList()->SetListIndex(-1);
  EXPECT_FALSE(selector->OpenBtn()->Enabled());
  selector->NameList_DoubleClick();
  EXPECT_TRUE(opener.calls.empty()) << "no row, nothing opens";
  selector->NameList()->SetListIndex(2);
  EXPECT_TRUE(selector->OpenBtn()->Enabled());
}

TEST_F(Selector, ItsControlsFollowTheWindowAsPlaced) {
  EXPECT_EQ(selector->Width(), 215);
  EXPECT_EQ(selector->Height(), 226);
  EXPECT_EQ(selector->FrameKind(), rb::Window::kDocument);
  const Qt::WindowFlags flags = selector->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  // The mask test is nonzero if either flag is set, so this demands that both are absent.
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  rb::PushButton* button = selector->OpenBtn();
  rb::Listbox* list = selector->NameList();
  EXPECT_EQ(button->Caption(), "Open");
  EXPECT_TRUE(button->IsDefault());
  EXPECT_EQ((std::vector<int>{button->Left(), button->Top(), button->Width(), button->Height()}),
            (std::vector<int>{20, 8, 50, 20}));
  EXPECT_EQ((std::vector<int>{list->Left(), list->Top(), list->Width(), list->Height()}),
            (std::vector<int>{0, 37, 215, 174}));

  // The window grows by 85 across and 174 down, and so does the list: 215 + 85 = 300 and 174 + 174
  // = 348. The 15 below the list stays, as 226 - 37 - 174 and 400 - 37 - 348 both give it.
  selector->SetSize(300, 400);
  EXPECT_EQ((std::vector<int>{list->Left(), list->Top(), list->Width(), list->Height()}),
            (std::vector<int>{0, 37, 300, 348}))
      << "the list grows with the window";
  EXPECT_EQ((std::vector<int>{button->Left(), button->Top()}), (std::vector<int>{20, 8}));
}

TEST_F(Selector, ALoaderWithoutRecordsLeavesItHiddenAndEmpty) {
  selector->Open(testsupport::ReadDocument(TestData("empty.txt")));
  EXPECT_FALSE(selector->Visible());
  EXPECT_EQ(selector->NameList()->ListCount(), 0);
}

TEST_F(Selector, ARecordHasOneListWindowUntilThatWindowGoesAway) {
  selector->Open(loader);
  selector->NameList()->SetListIndex(1);
  selector->OpenBtn()->Push();
  // Button and double-click ask for the same selected row, so the opener must have been called
  // only once.
  selector->NameList_DoubleClick();
  ASSERT_EQ(opener.calls.size(), 1u) << "the second request brings the first window forward";
  EXPECT_EQ(opener.calls[0].index, 1);
  EXPECT_EQ(opener.calls[0].selector, selector.data());
  rb::Window* first = selector->ListWindowOf(1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Visible());

  selector->CloseListWindow(selector.data());  // held by no record: nothing changes
  EXPECT_EQ(selector->ListWindowOf(1), first);
  selector->CloseListWindow(first);
  EXPECT_EQ(selector->ListWindowOf(1), nullptr);
  selector->openListWindow(1);
  EXPECT_EQ(opener.calls.size(), 2u) << "a closed record opens anew";
  EXPECT_NE(selector->ListWindowOf(1), nullptr);
}

// Forgetting a list window walks the records' slots and yields: a close of
// the selector that the user asks meanwhile (its close box) is refused with
// a beep, and the selector stays.
TEST_F(Selector, ACloseAskedWhileItForgetsAListWindowIsRefused) {
  selector->Open(loader);
  selector->openListWindow(0);
  rb::Window* first = selector->ListWindowOf(0);
  ASSERT_NE(first, nullptr);
  int closes = 0;
  // The pump runs at every 1024th yield: the next yield runs it.
  rb::SetEventPump(
      [&] {
        ++closes;
        selector->close();
      },
      0);
  {
    // A yield outside any job fails a test that has a window open. The exemption covers just the
    // counting loop and ends before the call under test.
    const rb::YieldOutsideJobAllowed counting;
    // 1023 yields leave the count one short, so the first yield inside CloseListWindow is the
    // 1024th and runs the pump there.
    for (int i = 0; i < 1023; ++i) rb::YieldToScheduler();
  }
  selector->CloseListWindow(first);
  // The pump's lambda refers to locals of this test, so it is removed before an ASSERT can return
  // early.
  rb::SetEventPump(nullptr);
  ASSERT_EQ(closes, 1) << "the search through the slots yields after each slot passed";
  EXPECT_FALSE(selector->IsClosing());
  EXPECT_EQ(ui.beeps, 1);
  // The refused close did not cut the forgetting short: the slot is empty.
  EXPECT_EQ(selector->ListWindowOf(0), nullptr);
}

TEST_F(Selector, AnEmptyRecordOpensNothingAndIsAskedForAgainNextTime) {
  // The opener now answers without a window, so the slot stays null and the second request reaches
  // the opener again, making two calls.
  opener.answerWithWindow = false;
  selector->Open(loader);
  selector->openListWindow(2);
  selector->openListWindow(2);
  EXPECT_EQ(opener.calls.size(), 2u);
  EXPECT_EQ(selector->ListWindowOf(2), nullptr);
}

TEST_F(Selector, OpenedAsADocumentItIsListedInTheWindowMenuAndClosingItLeavesItsListWindows) {
  App app;
  ASSERT_TRUE(app.Initialize());
  app.OpenDocument(std::make_shared<rb::FolderItem>(TestData("three_records.fasta")));
  // The fixture's own selector was never opened, so the single entry belongs to the one the
  // application made.
  ASSERT_EQ(app.WindowMenu()->GetCount(), 1);
  EXPECT_EQ(Menu::Item("WindowMenu", 0)->Text(), "Select: three_records.fasta");
  EXPECT_TRUE(opener.calls.empty()) << "no list window opens before the user picks a record";

  auto* opened = dynamic_cast<MultiSeqSelectorWdw*>(rb::Window::FrontWindow());
  ASSERT_NE(opened, nullptr);
  // In front, it enables Close and no other document command.
  app.UpdateMenuItems(opened, Menu::Shared());
  EXPECT_TRUE(Menu::Item("FileClose")->Enabled());
  for (const char* name :
       {"FileSaveAsImage", "FileSaveAsText", "FilePrint", "SequenceSetOrigin", "ViewSort", "SortName"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Menu::Item(name)->Enabled());
  }
  EXPECT_TRUE(Menu::Item("WindowMenu", 0)->Checked()) << "its own entry is checked";
  opened->openListWindow(0);
  // A QPointer, so that the check after the close can tell whether the list window was destroyed
  // along with its selector.
  QPointer<rb::Window> listWindow = opened->ListWindowOf(0);
  ASSERT_TRUE(opened->HandleMenu("FileClose", -1));
  // The entry may leave the menu only in a later event loop turn. The wait's result is not tested,
  // as the next line reports a timeout.
  ProcessEventsUntil([&] { return app.WindowMenu()->GetCount() == 0; });
  EXPECT_EQ(app.WindowMenu()->GetCount(), 0);
  EXPECT_FALSE(listWindow.isNull()) << "its list windows stay open";
  // Either outcome passes: no application window was ever made, or it exists but is hidden.
  EXPECT_FALSE(app.ApplicationWindow() != nullptr && app.ApplicationWindow()->Visible())
      << "a list window is left, though the Window menu is empty: the empty window stays away";
}

}  // namespace
