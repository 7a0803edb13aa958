// The list window inside the running application: document opening makes a
// real list window listed in the Window menu, the settings object of the
// preferences tree is shared by later windows and takes the window size on
// close, and a window opened from the multi-sequence selector leaves it
// when it searches again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "app/app.h"
#include "app/cwindowmenu.h"
#include "app/listwindowopener.h"
#include "app/menu.h"
#include "app/multiseqselectorwdw.h"
#include "core/search_fixtures.h"
#include "foundation/cmultiobject.h"
#include "framework/folderitem.h"
#include "framework/menuitem.h"
#include "framework/uirecorder.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "views/graphiclist.h"

namespace {

// Wrapping the first part in std::string makes the additions string concatenation, so
// Fixture("plw5386.gb") gives the data folder followed by /listwindow/plw5386.gb.
std::string Fixture(const std::string& name) { return std::string(ORVANE_TEST_DATA) + "/listwindow/" + name; }

// Builds a fresh App for each test and takes it down again together with the process-wide hooks
// that live outside it. Tests open files through OpenDocument and read the stored settings through
// Settings, so both need the app made in SetUp.
class InTheApplication : public searchtest::SearchTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    ListWindow::SetSearchCatalogue(
        searchtest::Catalogue({{.id = 1, .name = "EcoRI", .site = "GAATTC", .cutPos = 1},
                               {.id = 2, .name = "BamHI", .site = "GGATCC", .cutPos = 1},
                               {.id = 3, .name = "HindIII", .site = "AAGCTT", .cutPos = 1}}));
    ListWindow_::InstallInApp();
    app = std::make_unique<App>();
    app->SetPreferenceClasses({std::make_shared<CListWindowPref>()});
    app->registerAllClasses();
    // Each test starts without stored settings: the folder is the whole
    // test program's.
    app->PreferencesFile().Delete();
    // Must follow the deletion of the file; otherwise a size stored by an earlier test, such as
    // 700 by 350, would decide how the first window here opens.
    app->loadPreferences();
    // A failed assertion here skips the test body, but TearDown still runs.
    ASSERT_TRUE(app->Initialize());
  }
  void TearDown() override {
    // Windows go before the app they were opened by. Close only schedules their deletion, so the
    // posted DeferredDelete events are delivered by hand, as no event loop runs here.
    for (rb::Window* w : rb::Window::Windows()) w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.reset();
    // A second round picks up deletions that were posted while the app itself was being destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The catalogue and the opener are not owned by the app, so resetting it leaves them in place
    // for the next test unless they are cleared.
    ListWindow::SetSearchCatalogue(nullptr);
    SetOpenListWindow(nullptr);
  }
  // Returns the front window after opening, or null when that is not a list window, as with a file
  // of several records that brings up the selector. The caller does not own the result.
  ListWindow* OpenDocument(const std::string& file) {
    app->OpenDocument(std::make_shared<rb::FolderItem>(Fixture(file)));
    return dynamic_cast<ListWindow*>(rb::Window::FrontWindow());
  }
  // Looks the object up in the tree at each call, so a test sees what a closing window has just
  // written.
  std::shared_ptr<CListWindowPref> Settings() {
    return app->GetPreferences()->GetData("ListWindow").ObjectAs<CListWindowPref>();
  }

  // Declared before the app, so it is destroyed after it.
  rb::UiRecorder ui;
  std::unique_ptr<App> app;
};

TEST_F(InTheApplication, OpeningAGenBankFileOpensAListedListWindow) {
  // The QPointer turns null once the window is really deleted, which is how the test later tells a
  // closed window from one merely hidden.
  QPointer<ListWindow> w = OpenDocument("plw5386.gb");
  ASSERT_TRUE(w) << "document opening reaches the list window";
  EXPECT_EQ(w->Title(), "Map: pLW5386");
  EXPECT_TRUE(w->Visible());
  ASSERT_EQ(app->WindowMenu()->GetCount(), 1);
  EXPECT_EQ(Menu::Item("WindowMenu", 0)->Text(), "Map: pLW5386");

  // Resized before closing because the size is stored on close; 700 by 350 must then come back
  // from the settings and in the next window.
  w->SetSize(700, 350);
  w->HandleMenu("FileClose", -1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w);
  EXPECT_EQ(app->WindowMenu()->GetCount(), 0);
  int32_t width = 0;
  int32_t height = 0;
  ASSERT_NE(Settings(), nullptr);
  // GetInt reports whether the entry exists and fills its second argument, so a missing entry
  // fails here instead of passing as 0.
  EXPECT_TRUE(Settings()->GetInt("Width", width));
  EXPECT_TRUE(Settings()->GetInt("Height", height));
  EXPECT_EQ(width, 700);
  EXPECT_EQ(height, 350);
  // The next window opens at the stored size.
  ListWindow* next = OpenDocument("plw5386.gb");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Width(), 700);
  EXPECT_EQ(next->Height(), 350);
}

TEST_F(InTheApplication, LaterWindowsStartFromTheSharedSettingsOpenOnesKeepTheirOwn) {
  ListWindow* first = OpenDocument("plw5386.gb");
  ASSERT_NE(first, nullptr);
  // Both commands change the first window and the shared settings; the second window, opened
  // afterwards, must therefore start with sort type 1 and a linear sequence.
  first->HandleMenu("SortName", -1);
  first->HandleMenu("SequenceLinear", -1);
  ListWindow* second = OpenDocument("plw5386.gb");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Data().sortType, 1);
  EXPECT_FALSE(second->IsCircular());
  EXPECT_EQ(second->Data().Preferences(), first->Data().Preferences());
  EXPECT_EQ(second->GetWindowId(), first->GetWindowId() + 1);
  // The second window changes its order after both are open. The first still reports 1 because its
  // sort type is held in its own data, not read back from the settings.
  second->HandleMenu("SortCount", -1);
  EXPECT_EQ(first->Data().sortType, 1) << "an open window keeps its own order";
}

TEST_F(InTheApplication, AWindowOfTheSelectorLeavesItWhenItSearchesAgain) {
  app->OpenDocument(std::make_shared<rb::FolderItem>(Fixture("two_records.fasta")));
  auto* selector = dynamic_cast<MultiSeqSelectorWdw*>(rb::Window::FrontWindow());
  ASSERT_NE(selector, nullptr);
  selector->openListWindow(0);
  QPointer<ListWindow> w = dynamic_cast<ListWindow*>(selector->ListWindowOf(0));
  ASSERT_TRUE(w);
  selector->openListWindow(0);
  EXPECT_EQ(selector->ListWindowOf(0), w.data()) << "asked again: the same window";
  // Switching to linear makes the window search again, so it no longer stands for the selector's
  // record and its entry is emptied while the window stays open.
  w->HandleMenu("SequenceLinear", -1);
  EXPECT_EQ(selector->ListWindowOf(0), nullptr);
  selector->openListWindow(0);
  EXPECT_NE(selector->ListWindowOf(0), nullptr);
  // The old window is still alive here, so its pointer is not null and its address cannot have
  // been reused; the comparison really tells two windows apart.
  EXPECT_NE(selector->ListWindowOf(0), w.data()) << "a fresh window for the record";
  QPointer<rb::Window> fresh = selector->ListWindowOf(0);
  // The old window must not clear an entry that now belongs to another window; only closing the
  // fresh one, further down, empties it.
  w->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(selector->ListWindowOf(0), fresh.data()) << "closing the re-run window leaves the selector alone";
  fresh->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(selector->ListWindowOf(0), nullptr);
}

TEST_F(InTheApplication, AStoredSizeIsBoundedByTheScreenAndTheWindowsMinimum) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Makes sure 32000 is wider than the screen, since the cases for oversized widths rely on being
  // cut down.
  ASSERT_LT(screen.width(), 32000);
  struct Case {
    const char* name;
    int32_t width, height;
    int wantWidth, wantHeight;  // -1: as large as the screen allows
  };
  const Case cases[] = {
      {"far larger than any screen", 32000, 32000, -1, -1},
      {"negative: the minimum", -32000, -1, 300, 200},
      {"zero width, huge height", 0, 32000, 300, -1},
      {"below the minimum", 10, 10, 300, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both values are set anew in each round, because closing the previous window has overwritten
    // them with its own bounded size.
    auto settings = ListWindowPrefIn(*app->GetPreferences());
    settings->SetData("Width", rb::Variant(c.width));
    settings->SetData("Height", rb::Variant(c.height));
    QPointer<ListWindow> w = OpenDocument("plw5386.gb");
    ASSERT_TRUE(w);
    const QSize whole = w->geometry().size();  // menu bar and content
    EXPECT_LE(whole.width(), screen.width());
    EXPECT_LE(whole.height(), screen.height());
    EXPECT_LE(w->MapList()->Image().width(), screen.width()) << "canvases no larger than the window";
    EXPECT_TRUE(screen.contains(w->frameGeometry())) << "the frame too";
    // An expected -1 compares the frame with the screen, any other value the window's own size.
    // For width 0 and height 32000, the width is raised to 300 while the frame's height ends at
    // the screen's.
    if (c.wantWidth > 0)
      EXPECT_EQ(w->Width(), c.wantWidth);
    else
      EXPECT_EQ(w->frameGeometry().width(), screen.width());
    if (c.wantHeight > 0)
      EXPECT_EQ(w->Height(), c.wantHeight);
    else
      EXPECT_EQ(w->frameGeometry().height(), screen.height()) << "the frame, menu bar and content fill the screen";
    w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
