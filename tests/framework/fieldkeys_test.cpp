// The keys of a text field. A digits field (an edit field whose KeyDown
// takes digits and the editing keys, a list cell whose CellKeyDown does, as
// the number fields and the Marker Editor's cell do) takes no character its
// rule refuses, however it is typed: typed with Ctrl held (German
// Ctrl+AltGr+E, the euro sign, which Qt would put in the field) it is
// refused too, with one bell; a command's key (Ctrl+A, Ctrl+Home) never
// meets the rule. And, at an X server, a field's editing keys are the keys
// the menus' commands take on the user's layout (rb::CommandKeyOf): with
// Russian alone Ctrl+С copies, as in a window; on German and Polish Ctrl
// with a letter still edits, and Ctrl+AltGr with it types a symbol the
// digits field refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QClipboard>
#include <QCompleter>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <xkbcommon/xkbcommon.h>

#include "framework/editfield.h"
#include "framework/keyboard.h"
#include "framework/listbox.h"
#include "framework/uirecorder.h"
#include "framework/window.h"
#include "framework/windowsystemevents.h"
#include "support/eventwait.h"
#include "support/xserver.h"

namespace {

// The rule of the program's digits fields: digits, and the keys that edit
// or leave the field; Home, a letter, a sign or a symbol is swallowed.
bool RefusedByTheDigitsRule(const std::string& key) {
  using namespace rb::Key;
  const char kept[] = {kBackspace, kDelete, kLeft, kRight, kUp, kDown, kEnter, kReturn, kEscape, kTab};
  if (key.size() != 1) return true;
  const char c = key[0];
  return (c < '0' || c > '9') && std::find(std::begin(kept), std::end(kept), c) == std::end(kept);
}

// A dialog with a digits field and a list of one row, "12", whose cell
// takes what the digits field does (by its keys alone: no text rule
// stands behind them).
class DigitsFields : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<rb::Window>(300, 200, "Digits", rb::Window::kMovableModal);
    field = new rb::EditField(window.get(), "Digits", 10, 10, 100, 22);
    field->KeyDown = RefusedByTheDigitsRule;
    list = new rb::Listbox(window.get(), "Markers", 10, 40, 150, 120);
    list->AddRow("12");
    list->CellKeyDown = [](int, int, const std::string& key) { return RefusedByTheDigitsRule(key); };
    window->RaiseOpen();
    window->Show();
  }

  // The digits field, or the cell's editor, open, holding "12" with the
  // keyboard; null, with a failure, when it never had it.
  QLineEdit* Ready(bool cell) {
    window->activateWindow();
    QLineEdit* ready = field;
    if (cell) {
      if (!list->IsEditing()) list->EditCell(0, 0);
      ready = list->viewport()->findChild<QLineEdit*>();
    } else {
      field->setFocus();
    }
    if (ready == nullptr || !ProcessEventsUntil([&] { return ready->hasFocus(); }, 10000)) {
      ADD_FAILURE() << (cell ? "the cell's editor" : "the field") << " never had the keyboard";
      return nullptr;
    }
    ready->setText("12");
    return ready;
  }

  rb::UiRecorder ui;
  std::unique_ptr<rb::Window> window;
  rb::EditField* field = nullptr;
  rb::Listbox* list = nullptr;
};

// What a field shows: its text, where its cursor stands, how much of it is
// selected.
std::string Shown(const QLineEdit& field) {
  return field.text().toStdString() + ", cursor " + std::to_string(field.cursorPosition()) + ", selected " +
         std::to_string(field.selectedText().size());
}

// A key as Qt gives it from the X server: its key (for a symbol of no key
// of Qt's own, its capital's code), its text, the modifiers (AltGr is Qt's
// GroupSwitchModifier there).
struct Press {
  const char* name;
  Qt::Key key;
  const char* text;
  Qt::KeyboardModifiers modifiers;
  const char* shows;  // the field then, from "12" with the cursor at its end
  int bells;
};

constexpr Qt::KeyboardModifiers kCtrlAltGr = Qt::ControlModifier | Qt::GroupSwitchModifier;

const Press kPresses[] = {
    {"Ctrl+AltGr+E on German, the euro sign", Qt::Key(0x20ac), "\u20ac", kCtrlAltGr, "12, cursor 2, selected 0", 1},
    {"Ctrl+AltGr+A on Polish, a with ogonek", Qt::Key(0x0104), "\u0105", kCtrlAltGr, "12, cursor 2, selected 0", 1},
    {"Ctrl+O with diaeresis on German, no command's", Qt::Key_Odiaeresis, "\u00f6", Qt::ControlModifier,
     "12, cursor 2, selected 0", 1},
    {"AltGr+E on German", Qt::Key(0x20ac), "\u20ac", Qt::GroupSwitchModifier, "12, cursor 2, selected 0", 0},
    {"E", Qt::Key_E, "e", Qt::NoModifier, "12, cursor 2, selected 0", 0},
    {"3", Qt::Key_3, "3", Qt::NoModifier, "123, cursor 3, selected 0", 0},
    // A command's key: no character goes in, and no bell (a line edit has no
    // use for Ctrl+Home, which the rule would refuse, with a bell).
    {"Ctrl+1", Qt::Key_1, "1", Qt::ControlModifier, "12, cursor 2, selected 0", 0},
    {"Ctrl+A", Qt::Key_A, "a", Qt::ControlModifier, "12, cursor 2, selected 2", 0},
    {"Ctrl+Home", Qt::Key_Home, "", Qt::ControlModifier, "12, cursor 2, selected 0", 0},
    {"Ctrl+Backspace", Qt::Key_Backspace, "\b", Qt::ControlModifier, ", cursor 0, selected 0", 0},
};

TEST_F(DigitsFields, TakeNoCharacterTheirRuleRefusesTypedWithCtrlOrNot) {
  std::vector<std::string> seen, expected;
  for (const bool cell : {false, true}) {
    for (const Press& press : kPresses) {
      const std::string row = std::string(cell ? "the cell, " : "the field, ") + press.name + ": ";
      QLineEdit* typedIn = Ready(cell);
      if (typedIn == nullptr) return;
      const int beeps = ui.beeps;
      QTest::sendKeyEvent(QTest::Click, typedIn, press.key, QString::fromUtf8(press.text), press.modifiers);
      seen.push_back(row + Shown(*typedIn) + ", " + std::to_string(ui.beeps - beeps) + " bell");
      expected.push_back(row + press.shows + ", " + std::to_string(press.bells) + " bell");
    }
  }
  EXPECT_EQ(seen, expected);
}

// ---- the editing keys on a layout, at an X server

// A layout as setxkbmap names it, the symbols its keys of A, C, V, X and Z
// type (those keys of its own that stand for those letters), and the key
// that types a symbol with Ctrl and AltGr held (none: "").
struct Layout {
  const char* name;
  const char* a;
  const char* c;
  const char* v;
  const char* x;
  const char* z;
  const char* withAltGr;
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

const Layout kLayouts[] = {
    {"us", "a", "c", "v", "x", "z", ""},
    {"ru", "Cyrillic_ef", "Cyrillic_es", "Cyrillic_em", "Cyrillic_che", "Cyrillic_ya", ""},
    {"de", "a", "c", "v", "x", "z", "e"},
    {"pl", "a", "c", "v", "x", "z", "a"},
};

class EditingKeysOnALayout : public DigitsFields, public ::testing::WithParamInterface<Layout> {
 protected:
  static constexpr uint32_t kControl = 0xffe3;
  static constexpr uint32_t kAltGr = 0xfe03;  // ISO_Level3_Shift

  // Ctrl with the key of `symbol` typed at the server, and everything the
  // server sent up to then delivered; false, with a failure, where the key
  // never came.
  bool CtrlWith(testsupport::XUser& user, const char* symbol, bool altGr = false) {
    const xkb_keysym_t keysym = xkb_keysym_from_name(symbol, XKB_KEYSYM_NO_FLAGS);
    if (!user.HasKey(keysym)) {
      ADD_FAILURE() << "no key types " << symbol;
      return false;
    }
    if (altGr) {
      user.Type(keysym, {kControl, kAltGr}, 0);
    } else {
      user.Type(keysym, {kControl}, 0);
    }
    if (rb::DeliverEventsSentUpToNow() == 0) {
      ADD_FAILURE() << "the server never answered";
      return false;
    }
    return true;
  }

  // The editing keys typed into `typedIn` (which serves `field`: itself, or
  // the completion list open over it), which holds "12": Ctrl+A and Ctrl+C,
  // Ctrl+V of "34" over the selection, Ctrl+A and Ctrl+X, Ctrl+Z; what the
  // clipboard and the field hold after each.
  std::string EditingKeys(testsupport::XUser& user, QLineEdit& field) {
    const Layout& layout = GetParam();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("held");
    if (!CtrlWith(user, layout.a) || !CtrlWith(user, layout.c)) return "";
    std::string seen = "copied " + clipboard->text().toStdString();
    clipboard->setText("34");
    if (!CtrlWith(user, layout.v)) return "";
    seen += ", pasted " + field.text().toStdString();
    if (!CtrlWith(user, layout.a) || !CtrlWith(user, layout.x)) return "";
    seen += ", cut " + clipboard->text().toStdString() + " leaving \"" + field.text().toStdString() + "\"";
    if (!CtrlWith(user, layout.z)) return "";
    return seen + ", undone " + field.text().toStdString();
  }
};

constexpr const char* kEdited = "copied 12, pasted 34, cut 34 leaving \"\", undone 34";

// The digits field and the cell each hold "12": the editing keys typed as
// the user types them on the layout, then Ctrl+AltGr with the layout's key
// of a symbol, which stays out with one bell; and a field whose completion
// list is open (the Open dialog's name) copies its text.
TEST_P(EditingKeysOnALayout, EditAsTheMenusCommandsKeysAndLetNoSymbolIntoADigitsField) {
  const Layout& layout = GetParam();
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (testsupport::RanUnderAnXServer(std::string(test->test_suite_name()) + "." + test->name())) return;
  QProcess setxkbmap;
  setxkbmap.start("setxkbmap", {"-layout", layout.name});
  ASSERT_TRUE(setxkbmap.waitForFinished(30000) && setxkbmap.exitCode() == 0)
      << "setxkbmap: " << setxkbmap.readAllStandardError().toStdString();
  testsupport::XUser user;  // reads the keys of the layout the server has now
  ASSERT_TRUE(user.HasKey(kControl));
  ASSERT_TRUE(*layout.withAltGr == 0 || user.HasKey(kAltGr)) << "the layout has AltGr";
  window->activateWindow();
  ASSERT_TRUE(ProcessEventsUntil(
      [&] { return testsupport::HasTheKeyboard(*window) && QGuiApplication::focusWindow() == window->windowHandle(); },
      10000))
      << "the dialog has the keyboard";
  for (const bool cell : {false, true}) {
    SCOPED_TRACE(cell ? "the cell" : "the field");
    QLineEdit* typedIn = Ready(cell);
    ASSERT_NE(typedIn, nullptr);
    typedIn->selectAll();
    const int beeps = ui.beeps;
    EXPECT_EQ(EditingKeys(user, *typedIn), kEdited);
    EXPECT_EQ(ui.beeps, beeps) << "no bell";
    if (*layout.withAltGr == 0) continue;
    ASSERT_TRUE(CtrlWith(user, layout.withAltGr, true));
    EXPECT_EQ(typedIn->text().toStdString(), "34") << "Ctrl+AltGr with " << layout.withAltGr;
    EXPECT_EQ(ui.beeps - beeps, 1) << "one bell";
  }
  list->EndEdit();

  field->KeyDown = nullptr;
  field->SetText("pBR322.fa");
  auto* completer = new QCompleter(QStringList{"pBR322.fa", "pBR322.gb"}, field);
  field->setCompleter(completer);
  field->setFocus();
  completer->setCompletionPrefix("pBR");
  completer->complete();
  ASSERT_TRUE(ProcessEventsUntil([&] { return completer->popup()->isVisible() && field->hasFocus(); }, 10000))
      << "the completion list shows over the field";
  field->selectAll();
  QGuiApplication::clipboard()->setText("held");
  const int beeps = ui.beeps;
  ASSERT_TRUE(CtrlWith(user, layout.c));
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "pBR322.fa") << "the field's text copied";
  EXPECT_EQ(ui.beeps, beeps) << "no bell";
}

INSTANTIATE_TEST_SUITE_P(Layouts, EditingKeysOnALayout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
