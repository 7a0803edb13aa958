// The keys of the Edit menu's commands and the clipboard, typed as the user
// types them into the controls of every window: a command's key does what
// its item does, and nothing but a bell while the item is disabled,
// whichever control has the keyboard; no list copies its row, whatever copy
// key reaches it; a dialog's text fields keep their editing keys. The
// clipboard is the process's own, which every platform serves.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/multiseqselectorwdw.h"
#include "foundation/numberedit.h"
#include "framework/listbox.h"
#include "framework/popupmenu.h"
#include "framework/pushbutton.h"
#include "framework/tabpanel.h"
#include "framework/uirecorder.h"
#include "infowindow/informationwdw.h"
#include "listwindow/listwindow.h"
#include "listwindow/markereditor.h"
#include "listwindow/setorigindialog.h"
#include "orvane/threewindowsfixture.h"
#include "orvane/userswindows.h"
#include "seqwindow/sequencewdw.h"
#include "support/testname.h"
#include "support/whenshown.h"

namespace {

using testsupport::Choose;
using testsupport::WhenShown;

constexpr const char* kHeld = "text the user put on the clipboard";

std::string Clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }
void SetClipboard(const std::string& text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); }

void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
  QTest::keyClick(w, key, modifiers);
}

// A click on row `row` of a list, which selects it and gives the list the
// keyboard, as the user's click does.
void ClickRow(rb::Listbox* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->topLevelItem(row)).center());
}

int RowOf(const rb::Listbox& list, const std::string& text) {
  for (int r = 0; r < list.ListCount(); ++r)
    if (list.Cell(r, 0) == text) return r;
  return -1;
}

using Windows = testsupport::UsersWindows;

// The information window on tab `tab`, chosen by a click on the tab, with
// HindIII's row clicked: the list has the keyboard.
rb::Listbox* HindIIIOnTab(Windows& w, int tab) {
  auto* bar = w.information->TabPanel1()->findChild<QTabBar*>();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
  EXPECT_EQ(w.information->TabPanel1()->Value(), tab);
  rb::Listbox* list = w.information->EnzymeList();
  ClickRow(list, RowOf(*list, "HindIII"));
  EXPECT_EQ(list->Cell(list->ListIndex(), 0), "HindIII");
  return list;
}

// One key typed where a command's item is disabled or absent, or into a list.
struct Refused {
  std::string window;
  std::string control;
  std::string tab;
  std::string key;
  Qt::Key code;  // with Ctrl
  // Readies the control as the user does and gives it back.
  std::function<QWidget*(Windows&)> ready;
};

void PrintTo(const Refused& row, std::ostream* out) {
  *out << row.window << ", " << row.control << ", " << row.tab << ", " << row.key;
}

std::vector<Refused> RefusedKeys() {
  std::vector<Refused> rows;
  const struct {
    const char* name;
    int tab;
  } tabs[] = {{"Length Info.", InformationWdw::kLengthTab}, {"Map", InformationWdw::kMapTab}};
  for (const auto& tab : tabs) {
    for (const auto& [name, code] : {std::pair{"Ctrl+C", Qt::Key_C}, std::pair{"Ctrl+V", Qt::Key_V},
                                     std::pair{"Ctrl+X", Qt::Key_X}, std::pair{"Ctrl+Z", Qt::Key_Z}})
      rows.push_back({"information", "enzyme list, HindIII selected", tab.name, name, code,
                      [tab = tab.tab](Windows& w) -> QWidget* { return HindIIIOnTab(w, tab); }});
  }
  // Ctrl+Insert copies in a list as Ctrl+C does, but is no key of Copy's.
  rows.push_back({"information", "enzyme list, HindIII selected", "Enzyme Information", "Ctrl+Insert", Qt::Key_Insert,
                  [](Windows& w) -> QWidget* { return HindIIIOnTab(w, InformationWdw::kEnzymeTab); }});
  rows.push_back({"information", "enzyme list, HindIII selected", "Length Info.", "Ctrl+Insert", Qt::Key_Insert,
                  [](Windows& w) -> QWidget* { return HindIIIOnTab(w, InformationWdw::kLengthTab); }});
  rows.push_back(
      {"information", "group popup's open list", "Length Info.", "Ctrl+C", Qt::Key_C, [](Windows& w) -> QWidget* {
         HindIIIOnTab(w, InformationWdw::kLengthTab);
         w.information->GroupPopup()->showPopup();
         QWidget* open = w.information->GroupPopup()->view();
         EXPECT_TRUE(open->isVisible());
         return open;
       }});
  for (const auto& [name, code] : {std::pair{"Ctrl+C", Qt::Key_C}, std::pair{"Ctrl+Insert", Qt::Key_Insert}})
    rows.push_back({"selector", "record list, \"second\" selected", "", name, code, [](Windows& w) -> QWidget* {
                      ClickRow(w.selector->NameList(), 1);
                      return w.selector->NameList();
                    }});
  rows.push_back({"list", "window", "", "Ctrl+C", Qt::Key_C, [](Windows& w) -> QWidget* { return w.list; }});
  rows.push_back({"sequence", "window", "", "Ctrl+C", Qt::Key_C, [](Windows& w) -> QWidget* { return w.sequence; }});
  rows.push_back({"empty window \"Orvane\"", "window", "", "Ctrl+C", Qt::Key_C, [](Windows& w) -> QWidget* {
                    // Closing the documents, companions and all, brings it.
                    w.list->Close();
                    w.selector->Close();
                    QCoreApplication::processEvents();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    rb::Window* empty = TheApp()->ApplicationWindow();
                    EXPECT_TRUE(empty != nullptr && empty->Visible()) << "no document open: the empty window shows";
                    return empty;
                  }});
  return rows;
}

std::string NameOf(const ::testing::TestParamInfo<Refused>& info) {
  return testsupport::TestNameOf({info.param.window, info.param.control, info.param.tab, info.param.key});
}

class CommandKeys : public testsupport::ThreeWindowsTest {
 protected:
  void SetUp() override {
    testsupport::ThreeWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(folder.isValid());
    std::ofstream records(folder.filePath("records.fasta").toStdString());
    for (const char* name : {"first", "second", "third"}) records << ">" << name << "\nGAATTCAAGCTTGGATCCCTGCAG\n";
  }

  // The windows, opened as the user opens them: the list window, Ctrl+E and
  // Ctrl+I in it, three enzymes added to the information window; the selector.
  Windows Open() {
    Windows w;
    w.list = testsupport::OpenPlasmid();
    if (!w.list) return w;
    testsupport::OpenCompanions(w);
    if (w.information) {
      for (const char* name : {"EcoRI", "HindIII", "PstI"}) EXPECT_TRUE(w.information->AppendData(name)) << name;
    }
    w.selector = testsupport::OpenSelector(folder.filePath("records.fasta").toStdString());
    QCoreApplication::processEvents();
    return w;
  }

  // Puts the user's text on the clipboard and checks that it is there to
  // read back, so that a clipboard found unchanged proves something.
  static void HoldText() {
    SetClipboard(kHeld);
    ASSERT_EQ(Clipboard(), kHeld) << "the clipboard keeps what is put on it";
  }

  rb::UiRecorder ui;
  QTemporaryDir folder;
};

class RefusedKey : public CommandKeys, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedKey, LeavesTheClipboardAndRingsOnce) {
  const Refused& row = GetParam();
  Windows w = Open();
  ASSERT_TRUE(w.list && w.sequence && w.information && w.selector) << "the windows opened";
  QWidget* control = row.ready(w);
  ASSERT_NE(control, nullptr);
  if (HasFailure()) return;
  ASSERT_NO_FATAL_FAILURE(HoldText());
  const int rows = w.information ? w.information->EnzymeList()->ListCount() : 0;
  const int beeps = ui.beeps;
  Key(control, row.code);
  QCoreApplication::processEvents();
  EXPECT_EQ(Clipboard(), kHeld);
  EXPECT_EQ(ui.beeps - beeps, 1) << "one bell: the key is refused";
  if (w.information) {
    EXPECT_EQ(w.information->EnzymeList()->ListCount(), rows) << "no enzyme cut or pasted";
    w.information->GroupPopup()->hidePopup();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, RefusedKey, ::testing::ValuesIn(RefusedKeys()), NameOf);

// With Copy enabled, on "Enzyme Information", its key in the enzyme list
// copies what Edit > Copy copies (every group's fragment lengths), not the
// row's name, and rings nothing.
TEST_F(CommandKeys, AnEnabledCopysKeyCopiesWhatTheItemCopies) {
  Windows w = Open();
  ASSERT_TRUE(w.information);
  rb::Listbox* list = HindIIIOnTab(w, InformationWdw::kEnzymeTab);
  ASSERT_NO_FATAL_FAILURE(HoldText());
  Choose(w.information, "EditCopy");
  const std::string copied = Clipboard();
  ASSERT_TRUE(copied.find("HindIII") != std::string::npos && copied.find("EcoRI") != std::string::npos) << copied;
  ASSERT_NO_FATAL_FAILURE(HoldText());
  Key(list, Qt::Key_C);
  EXPECT_EQ(Clipboard(), copied);
  EXPECT_EQ(ui.beeps, 0);
}

// The editing keys typed into a field holding "12": Ctrl+A and Ctrl+C,
// Ctrl+V of "34" over the selection, Ctrl+A and Ctrl+X, Ctrl+Z; what the
// clipboard and the field hold after each.
std::string EditingKeys(QLineEdit* field) {
  Key(field, Qt::Key_A);
  Key(field, Qt::Key_C);
  std::string seen = "copied " + Clipboard();
  SetClipboard("34");
  Key(field, Qt::Key_V);
  seen += ", pasted " + field->text().toStdString();
  Key(field, Qt::Key_A);
  Key(field, Qt::Key_X);
  seen += ", cut " + Clipboard() + " leaving \"" + field->text().toStdString() + "\"";
  Key(field, Qt::Key_Z);
  return seen + ", undone " + field->text().toStdString();
}
constexpr const char* kEdited = "copied 12, pasted 34, cut 34 leaving \"\", undone 34";

// Set Origin's field, a sheet over the list window, keeps its editing keys,
// though the list window disables Cut, Copy, Paste and Undo.
TEST_F(CommandKeys, ADialogsTextFieldKeepsItsEditingKeys) {
  Windows w = Open();
  ASSERT_TRUE(w.list);
  ASSERT_NO_FATAL_FAILURE(HoldText());
  std::string edited;
  WhenShown<SetOriginDialog>([&](SetOriginDialog& d) {
    d.EditField1()->SetText("12");
    edited = EditingKeys(d.EditField1());
    d.CancelButton()->Push();
  });
  Choose(w.list, "SequenceSetOrigin");
  EXPECT_EQ(edited, kEdited);
  EXPECT_EQ(ui.beeps, 0);
}

// The Marker Editor, a dialog of the list window (Ctrl+M): the field of
// the new row it opens with keeps its editing keys, and its list, once the
// edit is over, copies no row.
TEST_F(CommandKeys, TheMarkerEditorsFieldKeepsItsEditingKeysButItsListCopiesNothing) {
  Windows w = Open();
  ASSERT_TRUE(w.list);
  ASSERT_NO_FATAL_FAILURE(HoldText());
  std::string edited, rows, fromList;
  int beepsAtTheList = -1;
  WhenShown<MarkerEditor>([&](MarkerEditor& d) {
    auto* field = d.MarkerList()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr) << "the new row's edit";
    Key(field, Qt::Key_1, Qt::NoModifier);
    Key(field, Qt::Key_2, Qt::NoModifier);
    edited = EditingKeys(field);
    Key(field, Qt::Key_Return, Qt::NoModifier);
    rows = d.MarkerList()->ListCount() == 1 ? d.MarkerList()->Cell(0, 0) : "not one row";
    ClickRow(d.MarkerList(), 0);
    SetClipboard(kHeld);
    const int beeps = ui.beeps;
    Key(d.MarkerList(), Qt::Key_C);
    fromList = Clipboard();
    beepsAtTheList = ui.beeps - beeps;
    d.CancelBtn()->Push();
  });
  Key(w.list, Qt::Key_M);
  EXPECT_EQ(edited, kEdited);
  EXPECT_EQ(rows, "34");
  EXPECT_EQ(fromList, kHeld);
  EXPECT_EQ(beepsAtTheList, 1);
}

}  // namespace
