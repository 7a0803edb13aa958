// The list window's side of its information window: opening it by command
// and by double-click, "Add to Information" with its enabling, and the
// enzyme drag data of the rows, against an information window that records
// what it is asked.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/childwindows.h"
#include "app/documentread.h"
#include "app/menu.h"
#include "core/dnaseqloader.h"
#include "core/search_fixtures.h"
#include "framework/application.h"
#include "framework/dragitem.h"
#include "framework/folderitem.h"
#include "framework/menuitem.h"
#include "framework/uirecorder.h"
#include "listfixture.h"
#include "listwindow/enzymedrawer.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "views/graphiclist.h"

namespace {

class RecordingInfoWindow : public rb::Window, public IInformationWindow {
 public:
  explicit RecordingInfoWindow(std::vector<std::string>& log) : rb::Window(200, 100, "Untitled"), log_(log) {}
  rb::Window* AsWindow() override { return this; }
  void SetListWindow(ListWindowOwner* owner) override {
    owner_ = owner;
    log_.push_back("SetListWindow");
  }
  void SetResult(std::shared_ptr<const FindResultArray> results, const std::string& name) override {
    // The entry holds the number of results, then the enzyme name. With four results and no enzyme
    // it reads "SetResult 4 " with the trailing space kept, which the expected texts depend on.
    log_.push_back("SetResult " + std::to_string(results->data.size()) + " " + name);
  }
  bool AppendData(const std::string& name) override {
    log_.push_back("AppendData " + name);
    return true;
  }
  void Show() override { log_.push_back("Show"); }
  void Close() override { rb::Window::Close(); }
  void Event_Close() override {
    if (owner_) owner_->InfoWindowClosed(this);
  }

 private:
  std::vector<std::string>& log_;
  ListWindowOwner* owner_ = nullptr;
};

// The four site enzymes, and BstXX cutting at BamHI's site as a member of
// BamHI's isoschizomer group.
std::shared_ptr<EnzymeArray> CatalogueWithGroup() {
  // BstXX has BamHI's site and cut offset, so both cut at the same places, and the tests expect
  // BamHI, named first, to act as the key of the pair.
  std::shared_ptr<EnzymeArray> c = listtest::SiteCatalogue();
  c->AddData(searchtest::MakeEnzyme({.id = 5, .name = "BstXX", .site = "GGATCC", .cutPos = 1}));
  c->SetIsoschizomers({"BamHI", "BstXX"});
  return c;
}

class InformationFromList : public searchtest::SearchTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    ListWindow::SetSearchCatalogue(CatalogueWithGroup());
    // The factory counts its calls in made, which lets a test prove that a second command reused
    // the window or that none was created.
    SetInformationWindowFactory([this]() -> IInformationWindow* {
      ++made;
      return new RecordingInfoWindow(log);
    });
    w = ListWindow_::Open_ListWindow(
        testsupport::ReadDocument(std::string(ORVANE_TEST_DATA) + "/listwindow/plw5386.gb"), 0, nullptr);
    ASSERT_NE(w, nullptr);
  }
  void TearDown() override {
    for (rb::Window* window : rb::Window::Windows()) window->Close();
    // Deletions posted by closing run here, while the log that the recorders refer to still exists
    // and before the factory and catalogue are taken away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetInformationWindowFactory(nullptr);
    ListWindow::SetSearchCatalogue(nullptr);
  }
  int RowOf(const std::string& name) {
    for (int r = 0; r < w->EnzymeDrawer()->GetRowCount(); ++r)
      if (w->EnzymeDrawer()->GetName(r) == name) return r;
    // A missing name marks the test failed but does not stop it, so the caller goes on with row
    // -1.
    ADD_FAILURE() << name << " not shown";
    return -1;
  }
  // Sets the same row in both lists, since the window shows each enzyme in the name list and in
  // the map list. Row -1 leaves nothing selected.
  void Select(int row) {
    w->EnzymeList()->SetSelectedRow(row);
    w->MapList()->SetSelectedRow(row);
  }
  bool Enabled(const char* item) {
    // The enabled state is worked out by this update, so reading the item without it would give
    // the state of an earlier moment.
    rb::Application::Instance()->UpdateMenuItems(w);
    return Menu::Item(item)->Enabled();
  }
  std::string Log() {
    std::string out;
    for (const std::string& line : log) out += line + "; ";
    log.clear();
    return out;
  }

  rb::UiRecorder ui;
  std::vector<std::string> log;
  int made = 0;
  ListWindow* w = nullptr;
};

TEST_F(InformationFromList, TheCommandOpensTheWindowOnceAndThenBringsItForward) {
  EXPECT_TRUE(Enabled("WindowInformation"));
  EXPECT_TRUE(w->HandleMenu("WindowInformation", 0));
  EXPECT_EQ(Log(), "SetListWindow; SetResult 4 ; Show; ");  // no row selected: no enzyme
  EXPECT_TRUE(w->HandleMenu("WindowInformation", 0));
  EXPECT_EQ(Log(), "Show; ");
  EXPECT_EQ(made, 1);
  EXPECT_NE(w->InformationWindow(), nullptr);
}

// The name travels inside SetResult when the window opens, so no separate AppendData is expected.
TEST_F(InformationFromList, OpeningWithASelectedRowTakesItsEnzyme) {
  Select(RowOf("PstI"));
  w->openInformationWindow();
  EXPECT_EQ(Log(), "SetListWindow; SetResult 4 PstI; Show; ");
}

// The double-click that opens the window adds the row's own enzyme; later
// ones add the key isoschizomer of the row's enzyme.
TEST_F(InformationFromList, DoubleClicksAddTheRowsEnzymeThenItsKeyIsoschizomer) {
  // Unpacking gives BstXX a row of its own. Packed, the list has four rows and RowOf would not
  // find it.
  w->PackIsoschizomer(false, true);
  const int member = RowOf("BstXX");
  w->EnzymeList()->OnDoubleClick(member);
  EXPECT_EQ(Log(), "SetListWindow; SetResult 5 BstXX; Show; ");
  EXPECT_EQ(w->SelectedEnzymeRow(), member);
  w->EnzymeList()->OnDoubleClick(member);
  EXPECT_EQ(Log(), "Show; AppendData BamHI; ");
  // EcoRI belongs to no group, so the name added is its own.
  w->EnzymeList()->OnDoubleClick(RowOf("EcoRI"));
  EXPECT_EQ(Log(), "Show; AppendData EcoRI; ");
  w->EnzymeList()->OnDoubleClick(w->EnzymeDrawer()->GetRowCount());  // no row
  EXPECT_EQ(Log(), "");
}

// Unlike a later double-click, the command adds BstXX itself and not its key BamHI. Without an
// information window it is disabled, and calling it anyway still returns true but opens nothing.
TEST_F(InformationFromList, AddToInformationAddsTheSelectedRowsOwnEnzyme) {
  w->PackIsoschizomer(false, true);
  Select(RowOf("BstXX"));
  EXPECT_FALSE(Enabled("EditAddtoInformation"));
  EXPECT_TRUE(w->HandleMenu("EditAddtoInformation", 0));  // no window: nothing
  EXPECT_EQ(made, 0);
  w->openInformationWindow();
  // Throws away the entries made by opening, so that the next reading shows the command's call
  // alone.
  Log();
  EXPECT_TRUE(Enabled("EditAddtoInformation"));
  EXPECT_TRUE(w->HandleMenu("EditAddtoInformation", 0));
  EXPECT_EQ(Log(), "AppendData BstXX; ");
  Select(-1);
  w->HandleMenu("EditAddtoInformation", 0);
  EXPECT_EQ(Log(), "");
  // Once the window has closed the command is off again.
  w->InformationWindow()->Close();
  EXPECT_FALSE(Enabled("EditAddtoInformation"));
}

// A drag has the enzyme name as text at any time, but the EFnd data is there only once the
// information window is open. That data is the list window's id, a tab and the name. One drag
// starts from the map list and the other from the enzyme list, so both are covered.
TEST_F(InformationFromList, RowDragsCarryTheDragDataWhileTheWindowIsOpen) {
  const int row = RowOf("PstI");
  rb::DragItem before;
  ASSERT_TRUE(w->MapList()->OnDragRow(before, row));
  EXPECT_EQ(before.Text(), "PstI");
  EXPECT_FALSE(before.MacDataAvailable("EFnd"));
  w->openInformationWindow();
  rb::DragItem after;
  ASSERT_TRUE(w->EnzymeList()->OnDragRow(after, row));
  EXPECT_EQ(after.Text(), "PstI");
  EXPECT_EQ(after.MacData("EFnd"), std::to_string(w->GetWindowId()) + "\tPstI");
  rb::DragItem none;
  EXPECT_FALSE(w->dragRow(none, w->EnzymeDrawer()->GetRowCount()));
}

TEST_F(InformationFromList, ClosingTheListWindowClosesItsInformationWindow) {
  w->openInformationWindow();
  // The pointer is taken before closing, because the list window may not be asked for it
  // afterwards. A QPointer turns null when its object is destroyed, which needs the posted
  // deletions to run first.
  QPointer<rb::Window> child = w->InformationWindow()->AsWindow();
  w->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(child.isNull());
}

}  // namespace
