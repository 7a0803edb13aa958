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
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <xkbcommon/xkbcommon.h>

#include "app/multiseqselectorwdw.h"
#include "foundation/numberedit.h"
#include "framework/listbox.h"
#include "framework/popupmenu.h"
#include "framework/pushbutton.h"
#include "framework/tabpanel.h"
#include "framework/uirecorder.h"
#include "framework/windowsystemevents.h"
#include "infowindow/informationwdw.h"
#include "listwindow/listwindow.h"
#include "listwindow/markereditor.h"
#include "listwindow/setorigindialog.h"
#include "orvane/threewindowsfixture.h"
#include "orvane/userswindows.h"
#include "orvane/whenshownatlast.h"
#include "seqwindow/sequencewdw.h"
#include "support/eventwait.h"
#include "support/pastebymenu.h"
#include "support/testname.h"
#include "support/whenshown.h"
#include "support/xserver.h"
#include "views/graphiclist.h"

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

// The list window's map selection, "none" without one.
std::string MapSelection(const ListWindow* list) {
  int32_t start = 0;
  int32_t end = 0;
  if (list == nullptr || !list->GetSelectRange(start, end)) return "none";
  return std::to_string(start) + "-" + std::to_string(end);
}

// The pointer moved over the map with Shift held, which selects, the list
// window active.
void SelectOnTheMap(ListWindow& list) {
  list.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&list));
  GraphicList* map = list.MapList();
  const auto pointAt = [map](int x) {
    QCursor::setPos(map->mapToGlobal(QPoint(x, 15)));
    QTest::mouseMove(map, QPoint(x, 15));
  };
  pointAt(100);
  ListWindow::SetModifierSource([] { return int(ListWindow::kShiftKey); });
  pointAt(160);
  ListWindow::SetModifierSource(nullptr);
  EXPECT_NE(MapSelection(&list), "none") << "a map selection made";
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
  rows.push_back({"list", "window, a map selection made", "", "Ctrl+C", Qt::Key_C, [](Windows& w) -> QWidget* {
                    SelectOnTheMap(*w.list);
                    return w.list;
                  }});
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
  const std::string selection = MapSelection(w.list);
  const int beeps = ui.beeps;
  Key(control, row.code);
  QCoreApplication::processEvents();
  EXPECT_EQ(Clipboard(), kHeld);
  EXPECT_EQ(ui.beeps - beeps, 1) << "one bell: the key is refused";
  EXPECT_EQ(MapSelection(w.list), selection) << "the key never reached the list window";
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

// ---- a paste into the Marker Editor's cell

// A paste into the cell follows the rule of its keys, which take digits
// only: the clipboard's text goes in when typing could have put each of its
// characters there, else the paste is refused with a bell and the cell
// keeps its text. Each way of pasting, over the cell's "12" selected whole,
// at an X server, where the dialog has the keyboard: the context menu takes
// it from the cell while it shows, and the edit goes on.
TEST_F(CommandKeys, APasteIntoTheMarkerEditorsCellTakesDigitsOnly) {
  if (testsupport::RanUnderAnXServer("CommandKeys.APasteIntoTheMarkerEditorsCellTakesDigitsOnly")) return;
  Windows w = Open();
  ASSERT_TRUE(w.list);
  const struct {
    const char* name;
    std::function<bool(QLineEdit*)> paste;
  } ways[] = {
      {"Ctrl+V",
       [](QLineEdit* field) {
         Key(field, Qt::Key_V);
         return true;
       }},
      {"Shift+Insert",
       [](QLineEdit* field) {
         Key(field, Qt::Key_Insert, Qt::ShiftModifier);
         return true;
       }},
      {"the context menu's Paste",
       [](QLineEdit* field) {
         testsupport::PasteFromTheContextMenu(*field);
         return !::testing::Test::HasFatalFailure();
       }},
  };
  const struct {
    const char* clipboard;
    const char* cell;  // after the paste
    int beeps;
  } pastes[] = {{"1e3", "12", 1},    {"12ab", "12", 1}, {"3.9", "12", 1}, {"  77  ", "12", 1},
                {"\u0663", "12", 1}, {"-5", "12", 1},   {"77", "77", 0}};
  std::vector<std::string> seen;
  WhenShown<MarkerEditor>([&](MarkerEditor& d) {
    const QPointer<QLineEdit> field = d.MarkerList()->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(field) << "the new row's edit";
    d.activateWindow();
    if (!ProcessEventsUntil([&] { return field && field->hasFocus(); }, 10000)) {
      ADD_FAILURE() << "the new row's edit never had the keyboard";
      d.CancelBtn()->Push();
      return;
    }
    for (const auto& way : ways) {
      for (const auto& paste : pastes) {
        const std::string row = std::string(way.name) + " of \"" + paste.clipboard + "\"";
        Key(field, Qt::Key_A);
        Key(field, Qt::Key_1, Qt::NoModifier);
        Key(field, Qt::Key_2, Qt::NoModifier);
        Key(field, Qt::Key_A);
        SetClipboard(paste.clipboard);
        const int beeps = ui.beeps;
        if (!way.paste(field)) {
          ADD_FAILURE() << row << ": no Paste to choose";
          continue;
        }
        if (!field || !d.MarkerList()->IsEditing()) {
          seen.push_back(row + ": the edit ended");
          d.CancelBtn()->Push();
          return;
        }
        seen.push_back(row + ": " + field->text().toStdString() + ", " + std::to_string(ui.beeps - beeps) + " bell");
        EXPECT_EQ(field->text().toStdString(), paste.cell) << row;
        EXPECT_EQ(ui.beeps - beeps, paste.beeps) << row;
      }
    }
    // A refused paste last, then Return: the row keeps the "77" pasted before.
    Key(field, Qt::Key_A);
    SetClipboard("1e3");
    Key(field, Qt::Key_V);
    Key(field, Qt::Key_Return, Qt::NoModifier);
    d.OKBtn()->Push();
  });
  Key(w.list, Qt::Key_M);
  EXPECT_EQ(seen.size(), std::size(ways) * std::size(pastes)) << "every paste made: " << ::testing::PrintToString(seen);
  ASSERT_EQ(w.list->GetMarkerCount(), 1);
  EXPECT_EQ(w.list->GetMarker(0), 77);
}

// ---- command keys on other keyboard layouts, at an X server

// What a command's key does, read from the windows.
enum class Does {
  kSortByEnzyme,
  kSortByCutCount,
  kSortByMap,
  kHideZero,
  kEditMarkers,
  kSequenceView,
  kCopy,
  kRing,
  kNothing
};

// Ctrl with the key whose own symbol on the active layout is `symbol` (by
// its name), typed in the list window, or with kCopy in the information
// window's enzyme list on "Enzyme Information"; with AltGr held too where
// `altGr` says so.
struct LayoutKey {
  const char* symbol;
  const char* key;  // the command's, or "none"
  Does does;
  bool numLock = false;
  bool altGr = false;
};

struct Layout {
  const char* name;
  const char* layouts;   // as setxkbmap names them
  const char* variants;  // "": each layout's own
  unsigned group;        // the active one, 0 or 1
  std::vector<LayoutKey> keys;
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

// The keypad's "1" is Ctrl+1 with Num Lock on, on every layout, and
// Ctrl+End, which is no command's, with it off.
const LayoutKey kKeypadEnd{"KP_End", "none", Does::kNothing};
const LayoutKey kKeypadOne{"KP_End", "Ctrl+1", Does::kSortByEnzyme, true};

// A layout's keys: the keys of its digit row that stand for 2, 1, 3 and 0
// (by the symbols the layout types), the keypad's "1", then `others`.
std::vector<LayoutKey> Keys(const char* two, const char* one, const char* three, const char* zero,
                            const std::vector<LayoutKey>& others) {
  std::vector<LayoutKey> keys{{two, "Ctrl+2", Does::kSortByCutCount},
                              {one, "Ctrl+1", Does::kSortByEnzyme},
                              {three, "Ctrl+3", Does::kSortByMap},
                              kKeypadEnd,
                              kKeypadOne,
                              {zero, "Ctrl+0", Does::kHideZero}};
  keys.insert(keys.end(), others.begin(), others.end());
  return keys;
}

// A key typed with AltGr: the symbol it types then, which is no digit or
// letter, stands for no command, whatever the key types without AltGr. (A
// row that does nothing comes before a row that does what the key would
// do without AltGr, which would hide it.)
LayoutKey WithAltGr(const char* symbol) { return {symbol, "none", Does::kNothing, false, true}; }

const Layout kLayouts[] = {
    {"us", "us", "", 0,
     Keys("2", "1", "3", "0",
          {{"z", "Ctrl+Z", Does::kRing},
           {"m", "Ctrl+M", Does::kEditMarkers},
           {"c", "Ctrl+C", Does::kCopy},
           {"e", "Ctrl+E", Does::kSequenceView}})},
    // AZERTY: the digits of the digit row come with Shift; "à" with AltGr
    // types "@".
    {"fr", "fr", "", 0,
     Keys("eacute", "ampersand", "quotedbl", "agrave",
          {{"z", "Ctrl+Z", Does::kRing},
           {"m", "Ctrl+M", Does::kEditMarkers},
           {"c", "Ctrl+C", Does::kCopy},
           {"e", "Ctrl+E", Does::kSequenceView},
           WithAltGr("agrave")})},
    // QWERTZ: the keys of Z and Y are each other's on a US keyboard; a key
    // is its own letter. With AltGr, E types "€" and Q "@".
    {"de", "de", "", 0,
     Keys("2", "1", "3", "0",
          {{"z", "Ctrl+Z", Does::kRing},
           {"y", "none", Does::kNothing},
           {"odiaeresis", "none", Does::kNothing},
           {"m", "Ctrl+M", Does::kEditMarkers},
           {"c", "Ctrl+C", Does::kCopy},
           WithAltGr("e"),
           {"e", "Ctrl+E", Does::kSequenceView},
           WithAltGr("q")})},
    // Russian alone: no Latin letter on any key; a key is the letter of its
    // place on a US keyboard.
    {"ru", "ru", "", 0,
     Keys("2", "1", "3", "0",
          {{"Cyrillic_em", "Ctrl+V", Does::kRing},
           {"Cyrillic_be", "none", Does::kNothing},
           {"Cyrillic_softsign", "Ctrl+M", Does::kEditMarkers},
           {"Cyrillic_es", "Ctrl+C", Does::kCopy},
           {"Cyrillic_u", "Ctrl+E", Does::kSequenceView}})},
    // Russian active beside a US layout: a key is the US layout's letter.
    {"RussianBesideUs", "us,ru", "", 1,
     Keys("2", "1", "3", "0",
          {{"Cyrillic_be", "none", Does::kNothing},
           {"Cyrillic_softsign", "Ctrl+M", Does::kEditMarkers},
           {"Cyrillic_es", "Ctrl+C", Does::kCopy},
           {"Cyrillic_u", "Ctrl+E", Does::kSequenceView}})},
    // Two Latin layouts: a punctuation key of the active one is none of the
    // letters the other has at its place (here "e", "z", "w" and "q": the
    // sequence window, Undo, Close and Quit).
    {"DvorakBesideUs", "us,us", ",dvorak", 1,
     Keys("2", "1", "3", "0",
          {{"m", "Ctrl+M", Does::kEditMarkers},
           {"c", "Ctrl+C", Does::kCopy},
           {"period", "none", Does::kNothing},
           {"semicolon", "none", Does::kNothing},
           {"comma", "none", Does::kNothing},
           {"apostrophe", "none", Does::kNothing}})},
    {"FrenchBesideUs", "us,fr", "", 1,
     Keys("eacute", "ampersand", "quotedbl", "agrave",
          {{"comma", "none", Does::kNothing}, {"m", "Ctrl+M", Does::kEditMarkers}, {"c", "Ctrl+C", Does::kCopy}})},
};

// What the keys change, as one line.
struct Facts {
  int sort = 0;
  bool hideZero = false;
  bool markersEdited = false;
  bool sequenceWindow = false;
  std::string clipboard;
  int bells = 0;

  std::string String() const {
    return "sort " + std::to_string(sort) + ", hide zero " + std::to_string(hideZero) + ", markers edited " +
           std::to_string(markersEdited) + ", sequence window " + std::to_string(sequenceWindow) + ", clipboard " +
           clipboard + ", bells " + std::to_string(bells);
  }
};

Facts FactsOf(const Windows& w, bool markersEdited, int bells) {
  const std::string clipboard = Clipboard();
  return {w.list->Data().sortType,
          w.list->Data().hideZero,
          markersEdited,
          w.list->SequenceWindow() != nullptr,
          clipboard == kHeld                               ? "kept"
          : clipboard.find("HindIII") != std::string::npos ? "HindIII's lengths"
                                                           : clipboard,
          bells};
}

// Whether a press of the key of code `code` has reached the program since
// its making: the key was typed where the program has the keyboard.
class KeyArrival : public QObject {
 public:
  explicit KeyArrival(quint32 code) : code_(code) { QCoreApplication::instance()->installEventFilter(this); }
  bool arrived = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->nativeScanCode() == code_) arrived = true;
    return false;
  }

 private:
  quint32 code_;
};

class CommandKeysOnALayout : public CommandKeys, public ::testing::WithParamInterface<Layout> {
 protected:
  // Gives `window` the keyboard, as a click on it does.
  static bool GiveTheKeyboard(QWidget& window) {
    window.activateWindow();
    return ProcessEventsUntil(
        [&] { return testsupport::HasTheKeyboard(window) && QGuiApplication::focusWindow() == window.windowHandle(); },
        10000);
  }
};

// Each key typed at the X server as the user types it on his layout: Ctrl
// held with the key, then everything the server sent up to then delivered,
// the key among it. A second layout is made the active one by the key that
// switches layouts (here the Menu key), as the user switches.
TEST_P(CommandKeysOnALayout, ReachTheirCommands) {
  const Layout& layout = GetParam();
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (testsupport::RanUnderAnXServer(std::string(test->test_suite_name()) + "." + test->name())) return;
  QStringList arguments{"-layout", layout.layouts, "-variant", layout.variants};
  if (layout.group != 0)
    arguments << "-option"
              << "grp:menu_toggle";
  QProcess setxkbmap;
  setxkbmap.start("setxkbmap", arguments);
  ASSERT_TRUE(setxkbmap.waitForFinished(30000) && setxkbmap.exitCode() == 0)
      << "setxkbmap: " << setxkbmap.readAllStandardError().toStdString();
  testsupport::XUser user;  // reads the keys of the layouts the server has now
  constexpr uint32_t kControl = 0xffe3;
  constexpr uint32_t kAltGr = 0xfe03;  // ISO_Level3_Shift
  constexpr uint32_t kNumLock = 0xff7f;
  constexpr uint32_t kNextLayout = 0xfe08;  // ISO_Next_Group
  ASSERT_TRUE(user.HasKey(kControl) && user.HasKey(kNumLock));
  for (unsigned group = 0; group < layout.group; ++group) {
    ASSERT_TRUE(user.HasKey(kNextLayout));
    user.Type(kNextLayout);
  }
  Windows w;
  w.list = testsupport::OpenPlasmid();
  ASSERT_TRUE(w.list);
  w.list->Show();
  testsupport::Type(w.list, Qt::Key_I);  // the information window, by Qt's key
  ASSERT_TRUE(w.list->InformationWindow()) << "the information window opened";
  w.information = dynamic_cast<InformationWdw*>(w.list->InformationWindow()->AsWindow());
  ASSERT_TRUE(w.information && w.information->AppendData("HindIII") && w.information->AppendData("EcoRI"));
  for (const LayoutKey& key : layout.keys) {
    SCOPED_TRACE(std::string("Ctrl with ") + key.symbol + " (" + key.key + ")");
    const xkb_keysym_t symbol = xkb_keysym_from_name(key.symbol, XKB_KEYSYM_NO_FLAGS);
    ASSERT_TRUE(user.HasKey(symbol, layout.group)) << "a key of the layout types it";
    ASSERT_TRUE(!key.altGr || user.HasKey(kAltGr)) << "the layout has AltGr";
    QWidget* typedIn = w.list;
    if (key.does == Does::kCopy) {
      ASSERT_TRUE(GiveTheKeyboard(*w.information)) << "the information window has the keyboard";
      typedIn = HindIIIOnTab(w, InformationWdw::kEnzymeTab);
    }
    ASSERT_TRUE(GiveTheKeyboard(*typedIn->window())) << "the window has the keyboard";
    ASSERT_NO_FATAL_FAILURE(HoldText());
    const Facts before = FactsOf(w, false, 0);
    const int beeps = ui.beeps;
    auto looking = std::make_shared<bool>(true);
    bool edited = false;
    testsupport::WhenShownAtLast<MarkerEditor>(
        [&](MarkerEditor& d) {
          edited = true;
          d.CancelBtn()->Push();
        },
        looking);
    if (key.numLock) user.Type(kNumLock);
    const KeyArrival arrival(user.KeycodeOf(symbol, layout.group));
    if (key.altGr) {
      user.Type(symbol, {kControl, kAltGr}, layout.group);
    } else {
      user.Type(symbol, {kControl}, layout.group);
    }
    const bool delivered = rb::DeliverEventsSentUpToNow() != 0;
    *looking = false;
    ASSERT_TRUE(delivered) << "the server answered: what it sent before has been delivered";
    ASSERT_TRUE(arrival.arrived) << "the key reached the program";
    ASSERT_TRUE(w.list && w.information) << "the windows stay";
    Facts expected = before;
    switch (key.does) {
      case Does::kSortByEnzyme:
        expected.sort = 1;
        break;
      case Does::kSortByCutCount:
        expected.sort = 2;
        break;
      case Does::kSortByMap:
        expected.sort = 3;
        break;
      case Does::kHideZero:
        expected.hideZero = !before.hideZero;
        break;
      case Does::kEditMarkers:
        expected.markersEdited = true;
        break;
      case Does::kSequenceView:
        expected.sequenceWindow = true;
        break;
      case Does::kCopy:
        expected.clipboard = "HindIII's lengths";
        break;
      case Does::kRing:
        expected.bells = 1;
        break;
      case Does::kNothing:
        break;
    }
    if (key.does != Does::kNothing) {
      ASSERT_NE(expected.String(), before.String()) << "the row before left what this key changes";
    }
    EXPECT_EQ(FactsOf(w, edited, ui.beeps - beeps).String(), expected.String());
    if (key.numLock) {
      user.Type(kNumLock);
      ASSERT_NE(rb::DeliverEventsSentUpToNow(), 0u) << "Num Lock off again, as the server answered";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(OtherLayouts, CommandKeysOnALayout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
