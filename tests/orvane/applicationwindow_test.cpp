// The program's empty window "Orvane" shows only while no document window of
// any kind is open. A selection's list window, which the Window menu never
// lists, is a document like a file's: the user closes the windows around it
// with Ctrl+W and it stays open with the empty window hidden (whose close
// would quit the program and take the selection with it); only the last
// close of all brings the empty window, which a dialog still up then does not
// keep away.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QTest>

#include "app/cwindowmenu.h"
#include "app/multiseqselectorwdw.h"
#include "app/rangeanswer.h"
#include "framework/folderitem.h"
#include "framework/uirecorder.h"
#include "listwindow/listwindow.h"
#include "orvane/threewindowsfixture.h"
#include "seqwindow/fixedfontwindow.h"
#include "support/whenshown.h"

namespace {

using testsupport::Choose;
using testsupport::Type;

std::string Fixture(const std::string& name) { return std::string(ORVANE_TEST_DATA) + "/listwindow/" + name; }

using Windows = std::vector<QPointer<rb::Window>>;

class ApplicationWindow : public testsupport::ThreeWindowsTest {
 protected:
  // The window the user's Open... of `file` brought forward.
  rb::Window* OpenFile(const std::string& file) {
    app.OpenDocument(std::make_shared<rb::FolderItem>(Fixture(file)));
    return rb::Window::FrontWindow();
  }
  // Sequence > Search Selection... in `source`, OK on the range offered: the
  // selection's new list window.
  static ListWindow* SearchSelection(rb::Window* source) {
    const std::vector<rb::Window*> before = rb::Window::Windows();
    testsupport::AnswerRange(true);
    Choose(source, "SequenceSearchSelection");
    return dynamic_cast<ListWindow*>(OpenedSince(before));
  }
  // A file's list window, the companion that `key` (Ctrl+E, Ctrl+I) opens
  // of its selection's list window, and that window.
  Windows FileCompanionOfTheSelectionAndTheSelection(Qt::Key key) {
    rb::Window* file = OpenFile("plw5386.gb");
    ListWindow* selection = SearchSelection(file);
    if (selection == nullptr) return {};
    const std::vector<rb::Window*> before = rb::Window::Windows();
    Type(selection, key);
    return {file, OpenedSince(before), selection};
  }
  // The window opened since the windows `before` were open; null for none.
  static rb::Window* OpenedSince(const std::vector<rb::Window*>& before) {
    for (rb::Window* w : rb::Window::Windows()) {
      if (std::find(before.begin(), before.end(), w) == before.end()) return w;
    }
    return nullptr;
  }
  bool EmptyWindowShows() const { return app.ApplicationWindow() != nullptr && app.ApplicationWindow()->Visible(); }

  rb::UiRecorder ui;
};

// Each row opens document windows as the user does and names them in the
// order the user closes them with Ctrl+W. After each close the windows not
// yet closed stay open, and the empty window shows only after the last.
TEST_F(ApplicationWindow, ShowsOnlyOnceTheLastDocumentWindowOfAnyKindIsClosed) {
  const struct Row {
    const char* name;
    std::function<Windows()> open;
  } rows[] = {
      {"a file's list window, then its selection's",
       [this]() -> Windows {
         rb::Window* file = OpenFile("plw5386.gb");
         return {file, SearchSelection(file)};
       }},
      {"a selection's list window, then the file's it was searched in",
       [this]() -> Windows {
         rb::Window* file = OpenFile("plw5386.gb");
         return {SearchSelection(file), file};
       }},
      {"a file's list window, the sequence window of its selection's, then the selection's",
       [this] { return FileCompanionOfTheSelectionAndTheSelection(Qt::Key_E); }},
      {"a file's list window, the information window of its selection's, then the selection's",
       [this] { return FileCompanionOfTheSelectionAndTheSelection(Qt::Key_I); }},
      {"a record's list window, the selector of the file's records, then the record's selection's",
       [this]() -> Windows {
         auto* selector = dynamic_cast<MultiSeqSelectorWdw*>(OpenFile("two_records.fasta"));
         if (selector == nullptr) return {};
         QTest::mouseClick(selector->OpenBtn(), Qt::LeftButton);
         rb::Window* record = selector->ListWindowOf(0);
         if (record == nullptr) return {};
         return {record, selector, SearchSelection(record)};
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Windows windows = row.open();
    ASSERT_GE(windows.size(), 2u) << "the windows did not open";
    for (const QPointer<rb::Window>& w : windows) ASSERT_TRUE(w) << "a window did not open";
    ASSERT_FALSE(EmptyWindowShows());
    for (size_t closed = 0; closed < windows.size(); ++closed) {
      SCOPED_TRACE("Ctrl+W in " + windows[closed]->Title());
      Type(windows[closed], Qt::Key_W);
      Flush();
      EXPECT_FALSE(windows[closed]) << "the window did not close";
      for (size_t open = closed + 1; open < windows.size(); ++open) {
        ASSERT_TRUE(windows[open]) << "a window closed with another";
        EXPECT_TRUE(windows[open]->Visible()) << windows[open]->Title();
      }
      EXPECT_EQ(EmptyWindowShows(), closed + 1 == windows.size());
    }
    // What a failed row left open; the empty window stays, as its close
    // would quit.
    for (rb::Window* w : rb::Window::Windows())
      if (w != app.ApplicationWindow()) w->Close();
    Flush();
  }
  EXPECT_EQ(ui.messages, std::vector<std::string>{});
}

// A dialog is no document: the sequence window's Font sheet, still up as the
// user closes the list window with Ctrl+W, and with it the sequence window,
// keeps the empty window from showing no more.
TEST_F(ApplicationWindow, ShowsWhenTheLastDocumentWindowClosesUnderItsSheet) {
  QPointer<rb::Window> list = OpenFile("plw5386.gb");
  ASSERT_TRUE(list);
  Type(list, Qt::Key_E);
  auto* listWindow = dynamic_cast<ListWindow*>(list.data());
  ASSERT_TRUE(listWindow && listWindow->SequenceWindow());
  const QPointer<rb::Window> sequence = listWindow->SequenceWindow()->AsWindow();
  bool shown = false;
  bool emptyWindowShown = false;
  testsupport::WhenShown<FixedFontWindow>([&](FixedFontWindow& sheet) {
    shown = true;
    const QPointer<FixedFontWindow> answered(&sheet);
    Type(list, Qt::Key_W);
    emptyWindowShown = EmptyWindowShows();
    if (answered) answered->Hide();
  });
  Choose(sequence, "ViewFont");
  Flush();
  ASSERT_TRUE(shown) << "the Font sheet never showed";
  EXPECT_FALSE(list);
  EXPECT_FALSE(sequence);
  EXPECT_TRUE(emptyWindowShown);
  EXPECT_TRUE(EmptyWindowShows());
}

}  // namespace
