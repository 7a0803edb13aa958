// The information window as a window: its state after opening, feeding by
// its list window, the group popup and buttons, the enzyme list's keys and
// drops, the panes following the group, menus, wheel, resizing and closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QCoreApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "app/app.h"
#include "app/fakevendors.h"
#include "app/listwindowowner.h"
#include "app/menu.h"
#include "core/enzymearray.h"
#include "fakeowner.h"
#include "foundation/objectmanager.h"
#include "framework/application.h"
#include "framework/bevelbutton.h"
#include "framework/canvas.h"
#include "framework/dragitem.h"
#include "framework/filetype.h"
#include "framework/job.h"
#include "framework/keyboard.h"
#include "framework/listbox.h"
#include "framework/menuitem.h"
#include "framework/popupmenu.h"
#include "framework/rbstring.h"
#include "framework/tabpanel.h"
#include "framework/tempfolder.h"
#include "framework/uirecorder.h"
#include "infofixture.h"
#include "infowindow/cinfowdwpref.h"
#include "infowindow/informationwdw.h"
#include "support/dropdelivery.h"
#include "support/yieldsweep.h"
#include "views/cgridpane.h"
#include "views/exscrollbar.h"

namespace {

using infotest::FakeOwner;
using infotest::Result;

std::shared_ptr<FindResultArray> Results() {
  auto a = std::make_shared<FindResultArray>();
  a->data = {Result(infotest::Enz(1, "EcoRI"), {{100}, {250}}), Result(infotest::Enz(2, "BamHI"), {{400}}),
             Result(infotest::Enz(3, "PstI"), {{600}}), Result(infotest::Enz(4, "SmaI"), {})};
  return a;
}

class InfoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    rb::FileType::ClearRegistry();
    rb::FileType("text/plain", ".txt").Register();
  }
  void TearDown() override {
    for (rb::Window* w : rb::Window::Windows()) w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rb::FileType::ClearRegistry();
  }
  // A fed window, as its list window leaves it.
  InformationWdw* Open(const std::string& name = "") {
    auto* w = new InformationWdw();
    w->SetListWindow(&owner);
    w->SetResult(Results(), name);
    return w;
  }
  static std::string Rows(InformationWdw* w) {
    std::string out;
    for (int r = 0; r < w->EnzymeList()->ListCount(); ++r) {
      out += (r ? " " : "") + w->EnzymeList()->Cell(r, 0);
      if (!w->EnzymeList()->Cell(r, 1).empty()) out += ":" + w->EnzymeList()->Cell(r, 1);
    }
    return out;
  }
  static std::string Popup(InformationWdw* w) {
    std::string out;
    for (int r = 0; r < w->GroupPopup()->ListCount(); ++r) out += (r ? " " : "") + w->GroupPopup()->List(r);
    return out + " @" + std::to_string(w->GroupPopup()->ListIndex());
  }
  static bool Enabled(InformationWdw* w, const char* item) {
    rb::Application::Instance()->UpdateMenuItems(w);
    return Menu::Item(item)->Enabled();
  }

  rb::UiRecorder ui;
  FakeOwner owner;
};

TEST_F(InfoWindow, OpensWithOneEmptyGroupOnTheFirstTab) {
  auto* w = new InformationWdw();
  EXPECT_EQ(w->Title(), "Untitled");
  EXPECT_EQ(w->Width(), 711);
  EXPECT_EQ(w->Height(), 200);
  EXPECT_EQ(w->MinWidth(), 350);
  EXPECT_EQ(w->MinHeight(), 100);
  EXPECT_EQ(Popup(w), "1 @0");
  EXPECT_EQ(w->Groups().CurrentGroup(), 0);
  EXPECT_EQ(w->EnzymeList()->ListCount(), 0);
  EXPECT_EQ(w->TabPanel1()->Value(), InformationWdw::kEnzymeTab);
  // The grid panes start 2 pixels below their layout top.
  EXPECT_EQ(w->InfoPane()->Top(), 25);
  EXPECT_EQ(w->EnzymeInfo()->Top(), 25);
  w->SetListWindow(&owner);
  EXPECT_EQ(w->Title(), "Information: pBR322");
}

TEST_F(InfoWindow, TheEnzymeSelectedInTheListWindowComesFirst) {
  InformationWdw* w = Open("ecori");
  EXPECT_EQ(Rows(w), "EcoRI");
  EXPECT_EQ(w->EnzymeList()->ListIndex(), 0);
  // The table of its cuts: linear, 100 and 250 on 1,000 bp.
  EXPECT_EQ(w->LengthTable().size, (std::vector<int32_t>{100, 150, 750}));
  EXPECT_EQ(w->InfoPane()->GetXsize(), 26);
  EXPECT_EQ(w->InfoPane()->GetYsize(), 4);
  EXPECT_EQ(w->EnzymeInfo()->GetXsize(), 110);
  EXPECT_EQ(w->EnzymeInfo()->GetYsize(), 15);
  EXPECT_EQ(Rows(Open()), "");
}

TEST_F(InfoWindow, TheListShowsTheGroupWithMarksAndTheLastAddedSelected) {
  InformationWdw* w = Open("EcoRI");
  EXPECT_TRUE(w->AppendData("BamHI"));
  EXPECT_TRUE(w->AppendData("PstI"));
  EXPECT_FALSE(w->AppendData("BAMHI"));
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(Rows(w), "EcoRI:a BamHI:b PstI:c");
  EXPECT_EQ(w->EnzymeList()->ListIndex(), 2);
  EXPECT_EQ(w->Selected(), (std::vector<bool>{false, false, false, true}));
  // A click on another row selects its cuts.
  w->EnzymeList()->SetListIndex(0);
  EXPECT_EQ(w->Groups().SelectedRow(), 0);
  EXPECT_EQ(w->Selected(), (std::vector<bool>{true, true, false, false}));
}

// The enzyme pane's paper follows the enzyme shown: the selected row's, else
// the first; an empty group keeps the paper of the enzyme shown before. A
// block starts on row 1 and takes 14 rows, 21 with three vendor sections.
TEST_F(InfoWindow, TheEnzymePaneSizesItsPaperForTheEnzymeShown) {
  testsupport::FakeVendors vendors;
  for (int v : {0, 1, 2}) vendors.records[{2, v}] = testsupport::Record();  // BamHI at three vendors
  InformationWdw::SetVendorCatalogue(&vendors);
  InformationWdw* w = Open("EcoRI");
  EXPECT_EQ(w->EnzymeInfo()->GetYsize(), 15);
  w->AppendData("BamHI");
  EXPECT_EQ(w->EnzymeInfo()->GetYsize(), 22);
  w->EnzymeList()->SetListIndex(0);
  EXPECT_EQ(w->EnzymeInfo()->GetYsize(), 15);
  w->EnzymeList()->SetListIndex(-1);  // no row: the first enzyme
  EXPECT_EQ(w->EnzymeInfo()->GetYsize(), 15);
  {
    const rb::Job deleting(w);  // as the Delete key runs
    w->Groups().SelectRow(1);
    w->Groups().DeleteSelected();
    w->Groups().SelectRow(0);
    w->Groups().DeleteSelected();
  }
  EXPECT_EQ(w->EnzymeInfo()->GetYsize(), 15);
  w->AppendData("BamHI");
  w->NewGroupBtn()->Push();
  EXPECT_EQ(w->EnzymeInfo()->GetYsize(), 22);
  InformationWdw::SetVendorCatalogue(nullptr);
}

TEST_F(InfoWindow, GroupPopupAndButtons) {
  InformationWdw* w = Open("EcoRI");
  w->AppendData("BamHI");
  w->NewGroupBtn()->Push();
  EXPECT_EQ(Popup(w), "1 2 @1");
  EXPECT_EQ(Rows(w), "");
  EXPECT_TRUE(w->LengthTable().length.empty());
  w->AppendData("PstI");
  w->GroupPopup()->SetListIndex(0);  // as a choice in the popup
  EXPECT_EQ(Rows(w), "EcoRI:a BamHI:b");
  EXPECT_EQ(w->EnzymeList()->ListIndex(), 1);
  EXPECT_EQ(w->LengthTable().length, (std::vector<int32_t>{100, 250, 400}));
  w->DelGroupBtn()->Push();  // "1"
  EXPECT_EQ(Popup(w), "2 @0");
  EXPECT_EQ(Rows(w), "PstI");
  w->DelGroupBtn()->Push();  // the last group: a new "1"
  EXPECT_EQ(Popup(w), "1 @0");
  EXPECT_EQ(Rows(w), "");
  EXPECT_TRUE(w->LengthTable().length.empty());
}

// A group without enzymes shows no enzyme's details: the pane the user sees
// is blank after NEW, and after choosing an empty group, until an enzyme
// comes in.
TEST_F(InfoWindow, AnEmptyGroupLeavesTheEnzymePaneBlank) {
  const auto inked = [](InformationWdw* w) {
    w->EnzymeInfo()->UpdateNow();
    const QImage& image = w->EnzymeInfo()->Image();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
  };
  InformationWdw* w = Open("EcoRI");
  w->Show();
  ASSERT_TRUE(inked(w));
  QTest::mouseClick(w->NewGroupBtn(), Qt::LeftButton);
  ASSERT_EQ(Popup(w), "1 2 @1");
  EXPECT_FALSE(inked(w)) << "NEW";
  w->Refresh();
  EXPECT_FALSE(inked(w)) << "NEW, then a repaint";
  w->AppendData("BamHI");
  EXPECT_TRUE(inked(w));
  w->NewGroupBtn()->Push();
  w->GroupPopup()->SetListIndex(1);  // group 2 again, then the empty group 3
  EXPECT_TRUE(inked(w));
  w->GroupPopup()->SetListIndex(2);
  EXPECT_FALSE(inked(w)) << "an empty group chosen";
}

TEST_F(InfoWindow, DeleteKeysRemoveTheSelectedEnzyme) {
  InformationWdw* w = Open("EcoRI");
  w->AppendData("BamHI");
  w->Show();
  QTest::keyClick(w->EnzymeList(), Qt::Key_Backspace);
  EXPECT_EQ(Rows(w), "EcoRI");
  EXPECT_EQ(w->EnzymeList()->ListIndex(), -1);
  EXPECT_TRUE(w->EnzymeList_KeyDown(std::string(1, char(rb::Key::kDelete))));  // nothing selected: consumed
  EXPECT_EQ(Rows(w), "EcoRI");
  EXPECT_FALSE(w->EnzymeList_KeyDown("a"));
  w->EnzymeList()->SetListIndex(0);
  EXPECT_TRUE(Enabled(w, "EditClear"));
  EXPECT_FALSE(w->HandleMenu("EditClear", 0));  // handled here; the application has no Clear
  EXPECT_EQ(Rows(w), "");
  EXPECT_FALSE(Enabled(w, "EditClear"));
  EXPECT_TRUE(Enabled(w, "FileClose"));
}

// The Delete key's job lays the group's table out again with yields. An
// enzyme the list window adds in one of them makes its own table; the job's
// table, of the group as it was, neither reads the grown group nor replaces
// the newer table.
TEST_F(InfoWindow, AnEnzymeAddedInTheYieldsOfADeleteGetsItsTable) {
  InformationWdw* w = Open("EcoRI");
  w->AppendData("BamHI");
  w->Show();
  bool added = false;
  testsupport::YieldSweep sweep(w, {{"add PstI", [w, &added] {
                                       if (!added) added = w->AppendData("PstI");
                                     }}});
  QTest::keyClick(w->EnzymeList(), Qt::Key_Delete);
  sweep.Stop();
  ASSERT_TRUE(added);
  EXPECT_EQ(Rows(w), "EcoRI:a PstI:b");
  EXPECT_EQ(w->LengthTable().length, (std::vector<int32_t>{100, 250, 600}));
  EXPECT_EQ(w->LengthTable().lengthStr, (std::vector<std::string>{"a", "a", "b"}));
}

// Drops delivered through Qt onto the middle of the enzyme list, with what a
// drag from a list window (window 7 owns this one) or a file manager carries.
TEST_F(InfoWindow, RealDropsOfDragDataAndNameFiles) {
  InformationWdw* w = Open();
  w->Show();
  rb::Listbox* list = w->EnzymeList();
  const auto drop = [list](const QMimeData& mime) {
    return testsupport::DeliverDrop(list, list->rect().center(), mime).dropped;
  };
  const auto rowDrag = [](const std::string& windowAndName) {
    rb::DragItem drag;
    drag.SetText(rb::NthField(windowAndName, "\t", 2));
    drag.SetMacData("EFnd", windowAndName);
    return std::unique_ptr<QMimeData>(drag.ToMimeData());
  };
  EXPECT_TRUE(drop(*rowDrag("7\tBamHI")));
  EXPECT_TRUE(drop(*rowDrag("8\tPstI")));  // taken by the list, refused by the window
  EXPECT_EQ(Rows(w), "BamHI");
  EXPECT_EQ(ui.beeps, 1);
  QMimeData nameOnly;  // a row dragged while its window had no information window
  nameOnly.setText("PstI");
  EXPECT_FALSE(drop(nameOnly));

  rb::TempFolder temp(std::filesystem::temp_directory_path(), "infodrop");
  const std::filesystem::path names = temp.Path() / "names.txt";
  std::ofstream(names) << "PstI\nSmaI \n\nEcoRI\n";
  QMimeData file;  // text/uri-list, with the path as text beside it
  file.setUrls({QUrl::fromLocalFile(QString::fromStdString(names.string()))});
  file.setText(QString::fromStdString(names.string()));
  EXPECT_TRUE(drop(file));
  EXPECT_EQ(Rows(w), "BamHI:a PstI:b");  // "SmaI " is no name; the empty line ends the list
}

TEST_F(InfoWindow, WheelTurnsScrollTheTables) {
  InformationWdw* w = Open("EcoRI");
  HScrollbar* h = w->EInfoHorScrollbar();
  VScrollbar* v = w->EInfoVerScrollbar();
  w->SetSize(500, 100);
  ASSERT_GT(h->Maximum(), 0);  // 110 columns and 14 rows do not fit
  ASSERT_GT(v->Maximum(), 0);
  EXPECT_TRUE(w->EnzymeInfo_MouseWheel(0, 2));
  EXPECT_EQ(v->Value(), 2);
  EXPECT_EQ(h->Value(), 0);
  w->EnzymeInfo_MouseWheel(3, 0);
  EXPECT_EQ(h->Value(), 3);
  w->EnzymeInfo_MouseWheel(-1, -1);
  EXPECT_EQ(h->Value(), 2);
  EXPECT_EQ(v->Value(), 1);
  w->SetSize(500, 700);  // everything fits vertically: a vertical turn scrolls sideways
  ASSERT_EQ(v->Maximum(), 0);
  w->EnzymeInfo_MouseWheel(0, 4);
  EXPECT_EQ(h->Value(), 6);

  // The length table fits: nothing scrolls; a wide one scrolls sideways.
  EXPECT_EQ(w->InfoHorScrollbar()->Maximum(), 0);
  EXPECT_TRUE(w->InfoPane_MouseWheel(0, 3));
  EXPECT_EQ(w->InfoHorScrollbar()->Value(), 0);
  auto many = std::make_shared<FindResultArray>();
  std::vector<infotest::Cut> cuts;
  for (int p = 10; p < 1000; p += 10) cuts.push_back({p});
  many->data = {Result("Frequent", cuts)};
  InformationWdw* wide = new InformationWdw();
  wide->SetListWindow(&owner);
  wide->SetResult(many, "Frequent");
  ASSERT_GT(wide->InfoHorScrollbar()->Maximum(), 0);
  wide->InfoPane_MouseWheel(0, 3);
  EXPECT_EQ(wide->InfoHorScrollbar()->Value(), 3);
}

TEST_F(InfoWindow, ResizingFitsEachGridPaneToItsBase) {
  InformationWdw* w = Open("EcoRI");
  w->SetSize(900, 400);
  for (auto [pane, baseName] : {std::pair{w->InfoPane(), "InfoPaneBase"}, {w->EnzymeInfo(), "EnzymeInfoBase"}}) {
    const rb::Control* base = w->FindControl(baseName);
    double cw = 0, ch = 0;
    pane->GetGridSize(cw, ch);
    const int right = base->Left() + base->Width();
    const int bottom = base->Top() + base->Height();
    EXPECT_LE(pane->Left() + pane->Width(), right) << baseName;
    EXPECT_GT(pane->Left() + pane->Width() + cw, right) << baseName;
    EXPECT_LE(pane->Top() + pane->Height(), bottom) << baseName;
    EXPECT_GT(pane->Top() + pane->Height() + ch, bottom) << baseName;
    EXPECT_EQ(base->Left() + base->Width(), (baseName == std::string("InfoPaneBase") ? 706 : 696) + 189);
  }
}

// A resize counts the shown enzyme's rows again, a key isoschizomer's over
// its members, and delivers no event meanwhile: an enzyme the list window
// adds then, which the pane shows next, gets the paper of its own rows, not
// those of the enzyme the resize began with.
TEST_F(InfoWindow, AnEnzymeAddedWhileAResizeLaysTheDetailsOutGetsItsOwnPaper) {
  testsupport::FakeVendors vendors;
  for (int v : {0, 1, 2}) vendors.records[{2, v}] = testsupport::Record();  // BamHI at three vendors
  InformationWdw::SetVendorCatalogue(&vendors);
  auto results = Results();
  const EnzymePtr key = results->data[0]->info;  // EcoRI, the key of two members
  key->SetHasIsoshizomers(true, true);
  for (int32_t id : {11, 12}) {
    const EnzymePtr member = infotest::Enz(id, "Member" + std::to_string(id));
    member->SetHasIsoshizomers(true, false);
    key->AddIsoschizomer(member);
  }
  auto* w = new InformationWdw();
  w->SetListWindow(&owner);
  w->SetResult(results, "EcoRI");
  w->Show();
  ASSERT_EQ(w->EnzymeInfo()->GetYsize(), 1 + 14 + 2 * 14) << "EcoRI's block and its members'";
  bool added = false;
  testsupport::YieldSweep sweep(w, {{"the list window adds BamHI", [w, &added] {
                                       if (!added) added = w->AppendData("BamHI");
                                     }}});
  w->resize(w->width() + 40, w->height() + 30);  // as the window manager resizes it
  sweep.Stop();
  if (!added) w->AppendData("BamHI");  // no yield came: the list window adds it after
  EXPECT_EQ(Rows(w), "EcoRI:a BamHI:b");
  EXPECT_EQ(w->EnzymeInfo()->GetYsize(), 22) << "the paper of BamHI, shown";
  InformationWdw::SetVendorCatalogue(nullptr);
}

TEST_F(InfoWindow, ClosingTellsTheOwnerAndStoresTheSize) {
  App app;
  app.SetPreferenceClasses({std::make_shared<CInfoWdwPref>()});
  app.registerAllClasses();
  app.loadPreferences();
  InformationWdw* w = Open();
  w->SetSize(500, 300);
  w->Close();
  EXPECT_EQ(owner.closed, std::vector<rb::Window*>{w});
  auto pref = InfoWdwPrefIn(*app.GetPreferences());
  int32_t side = 0;
  EXPECT_TRUE(pref->GetInt("Width", side));
  EXPECT_EQ(side, 500);
  EXPECT_TRUE(app.PreferencesFile().Exists());
  // The next window opens at that size.
  InformationWdw* next = Open();
  EXPECT_EQ(next->Width(), 500);
  EXPECT_EQ(next->Height(), 300);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ObjectManager_ResetRegistry();
}

}  // namespace
