// A list window and its real information window together: the window the
// list window opens, enzymes added by double-click, and rows dragged from
// the list window and dropped through Qt, which only the dragging list
// window's own information window takes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMimeData>

#include "app/childwindows.h"
#include "app/documentread.h"
#include "core/dnaseqloader.h"
#include "core/search_fixtures.h"
#include "framework/dragitem.h"
#include "framework/folderitem.h"
#include "framework/listbox.h"
#include "framework/uirecorder.h"
#include "infowindow/informationwdw.h"
#include "infowindow/informationwdw_.h"
#include "listwindow/enzymedrawer.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "support/dropdelivery.h"
#include "views/graphiclist.h"

namespace {

class ListAndInformation : public searchtest::SearchTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    ListWindow::SetSearchCatalogue(searchtest::Catalogue({{.id = 1, .name = "EcoRI", .site = "GAATTC", .cutPos = 1},
                                                          {.id = 2, .name = "BamHI", .site = "GGATCC", .cutPos = 1},
                                                          {.id = 4, .name = "PstI", .site = "CTGCAG", .cutPos = 5}}));
    InformationWdw_::InstallInApp();
  }
  void TearDown() override {
    for (rb::Window* window : rb::Window::Windows()) window->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetInformationWindowFactory(nullptr);
    ListWindow::SetSearchCatalogue(nullptr);
  }
  static ListWindow* OpenPlasmid() {
    return ListWindow_::Open_ListWindow(
        testsupport::ReadDocument(std::string(ORVANE_TEST_DATA) + "/listwindow/plw5386.gb"), 0, nullptr);
  }
  static int RowOf(ListWindow* w, const std::string& name) {
    for (int r = 0; r < w->EnzymeDrawer()->GetRowCount(); ++r)
      if (w->EnzymeDrawer()->GetName(r) == name) return r;
    return -1;
  }
  static InformationWdw* Info(ListWindow* w) { return dynamic_cast<InformationWdw*>(w->InformationWindow()); }
  static std::string Rows(InformationWdw* info) {
    std::string out;
    for (int r = 0; r < info->EnzymeList()->ListCount(); ++r) out += (r ? " " : "") + info->EnzymeList()->Cell(r, 0);
    return out;
  }
  // Drags the row of `name` from the list window's enzyme list and drops
  // it on the middle of the information window's enzyme list; true when
  // the list took the drop.
  static bool DropRow(ListWindow* from, const std::string& name, InformationWdw* onto) {
    rb::DragItem d;
    EXPECT_TRUE(from->EnzymeList()->OnDragRow(d, RowOf(from, name)));
    const std::unique_ptr<QMimeData> mime(d.ToMimeData());
    rb::Listbox* list = onto->EnzymeList();
    return testsupport::DeliverDrop(list, list->rect().center(), *mime).dropped;
  }

  rb::UiRecorder ui;
};

TEST_F(ListAndInformation, DoubleClicksAndOwnDragsFillTheGroup) {
  ListWindow* w = OpenPlasmid();
  ASSERT_NE(w, nullptr);
  w->EnzymeList()->OnDoubleClick(RowOf(w, "EcoRI"));
  InformationWdw* info = Info(w);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Title(), "Information: pLW5386");
  EXPECT_EQ(Rows(info), "EcoRI");
  EXPECT_TRUE(DropRow(w, "PstI", info));
  EXPECT_EQ(Rows(info), "EcoRI PstI");
  // The table is the plasmid's own: EcoRI's two cuts and PstI's one.
  EXPECT_EQ(info->LengthTable().length.size(), 3u);
  EXPECT_EQ(ui.beeps, 0);
}

TEST_F(ListAndInformation, DragsOfAnotherListWindowAreRefused) {
  ListWindow* first = OpenPlasmid();
  ListWindow* second = OpenPlasmid();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->openInformationWindow();
  second->openInformationWindow();
  EXPECT_TRUE(DropRow(second, "BamHI", Info(first)));
  EXPECT_EQ(Rows(Info(first)), "");
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_TRUE(DropRow(second, "BamHI", Info(second)));
  EXPECT_EQ(Rows(Info(second)), "BamHI");
}

TEST_F(ListAndInformation, ClosingTheListWindowClosesAndForgetsTheInformationWindow) {
  ListWindow* w = OpenPlasmid();
  ASSERT_NE(w, nullptr);
  w->openInformationWindow();
  QPointer<rb::Window> info = w->InformationWindow()->AsWindow();
  info->Close();
  EXPECT_EQ(w->InformationWindow(), nullptr);  // told at once, not only once deleted
  w->openInformationWindow();
  info = w->InformationWindow()->AsWindow();
  w->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(info.isNull());
}

}  // namespace
