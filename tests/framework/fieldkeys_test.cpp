// The keys of a text field. A digits field (an edit field whose KeyDown
// takes digits and the editing keys, a list cell whose CellKeyDown does, as
// the number fields and the Marker Editor's cell do) takes no character its
// rule refuses, however it is typed: typed with Ctrl held (German
// Ctrl+AltGr+E, the euro sign, which Qt would put in the field, Russian
// Ctrl+Alt with the key at T's place, "е", or Ctrl+AltGr+7, "{", which X
// gives as a control code, as it gives US Ctrl+Alt+T) it is refused too,
// with one bell, where a key typed alone is swallowed silently; a command's
// key (Ctrl+A, Ctrl+Home) and a modifier alone never meet the rule. What an input method
// commits (a dead key's or Compose's character) is refused whole with one
// bell, as a cell refuses it, the cursor and the undo history kept; so is
// a paste or a drop into the digits field. And, at an X server, a
// field's editing keys are the keys the menus' commands take on the user's
// layout (rb::CommandKeyOf), in the program's fields and in those of Qt's
// dialogs, spin boxes included: with Russian alone Ctrl+С copies, as in a
// window; on German and Polish Ctrl with a letter still edits, and
// Ctrl+AltGr with it types a symbol the digits field refuses, as Ctrl+Alt
// with a letter does on every layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QVBoxLayout>

#include <xkbcommon/xkbcommon.h>

#include "framework/editfield.h"
#include "framework/keyboard.h"
#include "framework/listbox.h"
#include "framework/uirecorder.h"
#include "framework/window.h"
#include "framework/windowsystemevents.h"
#include "support/dropdelivery.h"
#include "support/eventwait.h"
#include "support/inputmethodtext.h"
#include "support/pastebymenu.h"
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

  // The cell held to digits also in what comes by no key (a paste, an input
  // method's commit), as the Marker Editor's is.
  void HoldTheCellsTextToDigits() {
    list->CellTextAllowed = [](int, int, const std::string& text) {
      return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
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
  std::string_view text;
  Qt::KeyboardModifiers modifiers;
  const char* shows;  // the field then, from "12" with the cursor at its end
  int bells;
};

constexpr Qt::KeyboardModifiers kCtrlAltGr = Qt::ControlModifier | Qt::GroupSwitchModifier;
constexpr Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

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
    // X gives an ASCII symbol typed with Ctrl as a control code: the key
    // still types its symbol to the user, unless it is a command's key.
    {"Ctrl+AltGr+7 on German, a brace given as Escape's code", Qt::Key_BraceLeft, "\x1b", kCtrlAltGr,
     "12, cursor 2, selected 0", 1},
    {"Ctrl+[, given as Escape's code", Qt::Key_BracketLeft, "\x1b", Qt::ControlModifier, "12, cursor 2, selected 0", 1},
    {"Ctrl+A given as its control code", Qt::Key_A, "\x01", Qt::ControlModifier, "12, cursor 2, selected 2", 0},
    {"Ctrl+Space, given as a null", Qt::Key_Space, std::string_view("\0", 1), Qt::ControlModifier,
     "12, cursor 2, selected 0", 0},
    {"Ctrl+Delete", Qt::Key_Delete, "\x7f", Qt::ControlModifier, "12, cursor 2, selected 0", 0},
    {"Ctrl+Shift+Z, nothing to redo", Qt::Key_Z, "Z", Qt::ControlModifier | Qt::ShiftModifier,
     "12, cursor 2, selected 0", 0},
    // Qt types what comes with Alt (AltGr to it), AltGr or Meta held beside
    // Ctrl, whatever key it stands for: the key at T's place on Russian,
    // which with Ctrl alone is Ctrl+T.
    {"Ctrl+Alt+T on Russian", Qt::Key_T, "\u0435", kCtrlAlt, "12, cursor 2, selected 0", 1},
    {"Ctrl+Shift+Alt+T on Russian", Qt::Key_T, "\u0415", kCtrlAlt | Qt::ShiftModifier, "12, cursor 2, selected 0", 1},
    {"Ctrl+AltGr+T on Greek", Qt::Key_T, "\u03c4", kCtrlAltGr, "12, cursor 2, selected 0", 1},
    {"Meta+E", Qt::Key_E, "e", Qt::MetaModifier, "12, cursor 2, selected 0", 1},
    // X gives a letter typed with Ctrl on a Latin layout as a control code,
    // Alt held or not; with Alt it is the letter typed, as on Russian.
    {"Ctrl+Alt+A on US, given as its control code", Qt::Key_A, "\x01", kCtrlAlt, "12, cursor 2, selected 0", 1},
    {"Ctrl+Shift+Alt+T on US, given as its control code", Qt::Key_T, "\x14", kCtrlAlt | Qt::ShiftModifier,
     "12, cursor 2, selected 0", 1},
    {"Ctrl+Alt+5 on US, given as a control code", Qt::Key_5, "\x1d", kCtrlAlt, "12, cursor 2, selected 0", 0},
    {"Ctrl+Alt+Left", Qt::Key_Left, "", kCtrlAlt, "12, cursor 2, selected 0", 0},
    // A character of no visible kind that Qt's line edit inserts: Persian
    // Ctrl+Shift+Space types the zero-width non-joiner, Ctrl+Alt a character
    // beyond the first plane or of private use.
    {"Ctrl+Shift+Space on Persian, a zero-width non-joiner", Qt::Key_Space, "\u200c",
     Qt::ControlModifier | Qt::ShiftModifier, "12, cursor 2, selected 0", 1},
    {"Ctrl+Alt with a character beyond the first plane", Qt::Key(0x1d11e), "\U0001d11e", kCtrlAlt,
     "12, cursor 2, selected 0", 1},
    {"Ctrl+Alt with a character of private use", Qt::Key(0xe000), "\ue000", kCtrlAlt, "12, cursor 2, selected 0", 1},
    {"Shift, alone", Qt::Key_Shift, "", Qt::ShiftModifier, "12, cursor 2, selected 0", 0},
    {"Ctrl, alone", Qt::Key_Control, "", Qt::ControlModifier, "12, cursor 2, selected 0", 0},
};

TEST_F(DigitsFields, TakeNoCharacterTheirRuleRefusesTypedWithCtrlOrNot) {
  std::vector<std::string> seen, expected;
  for (const bool cell : {false, true}) {
    for (const Press& press : kPresses) {
      const std::string row = std::string(cell ? "the cell, " : "the field, ") + press.name + ": ";
      QLineEdit* typedIn = Ready(cell);
      if (typedIn == nullptr) return;
      const int beeps = ui.beeps;
      QTest::sendKeyEvent(QTest::Click, typedIn, press.key,
                          QString::fromUtf8(press.text.data(), qsizetype(press.text.size())), press.modifiers);
      seen.push_back(row + Shown(*typedIn) + ", " + std::to_string(ui.beeps - beeps) + " bell");
      expected.push_back(row + press.shows + ", " + std::to_string(press.bells) + " bell");
    }
  }
  EXPECT_EQ(seen, expected);
}

// Whether `field` shows nothing being composed: an input method's event
// that ends any composing changes nothing it shows (its cursor kept from
// blinking meanwhile).
bool ShowsNoComposing(QLineEdit& field) {
  const int flashTime = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);
  const QImage shown = field.grab().toImage();
  QInputMethodEvent ends;
  QApplication::sendEvent(&field, &ends);
  const bool same = field.grab().toImage() == shown;
  QApplication::setCursorFlashTime(flashTime);
  return same;
}

// The digits field, and the cell held to digits as the Marker Editor's
// is, each "12" selected whole: a commit with a character the rule refuses
// is refused whole with one bell, the field as the composing found it and
// composing no more; digits go in.
TEST_F(DigitsFields, TakeNoCharacterTheirRuleRefusesFromAnInputMethod) {
  HoldTheCellsTextToDigits();
  const struct {
    const char* name;
    void (*put)(QLineEdit& field, const QString& text);
  } ways[] = {{"composed and committed", testsupport::ComposedAndCommitted}, {"committed", testsupport::Committed}};
  std::vector<std::string> seen, expected;
  for (const bool cell : {false, true}) {
    for (const auto& way : ways) {
      for (const char* text : {"\u00b9", "\u2070", "\u00bd", "\u00a9", "1\u00b2", "\u0663", "77"}) {
        const std::string row = std::string(cell ? "the cell, " : "the field, ") + way.name + " " + text + ": ";
        QLineEdit* typedIn = Ready(cell);
        if (typedIn == nullptr) return;
        typedIn->selectAll();
        const int beeps = ui.beeps;
        way.put(*typedIn, QString::fromUtf8(text));
        const int bells = ui.beeps - beeps;
        seen.push_back(row + Shown(*typedIn) + ", " + std::to_string(bells) + " bell" +
                       (ShowsNoComposing(*typedIn) ? "" : ", still composing"));
        expected.push_back(
            row + (std::string_view(text) == "77" ? "77, cursor 2, selected 0, 0" : "12, cursor 2, selected 2, 1") +
            " bell");
      }
    }
    // A composing begun after another ended starts from the text then.
    const std::string row = std::string(cell ? "the cell, " : "the field, ") + "77 composed, then \u00b9 committed: ";
    QLineEdit* typedIn = Ready(cell);
    if (typedIn == nullptr) return;
    typedIn->selectAll();
    testsupport::ComposedAndCommitted(*typedIn, "77");
    testsupport::Committed(*typedIn, "\u00b9");
    seen.push_back(row + Shown(*typedIn));
    expected.push_back(row + "77, cursor 2, selected 0");
  }
  EXPECT_EQ(seen, expected);
}

// An input method's composing that moves the cursor to the field's start
// as it shows `text` (an input method may place it), then its commit.
void ComposedAtTheStartAndCommitted(QLineEdit& field, const QString& text) {
  QInputMethodEvent composing(text, {{QInputMethodEvent::Selection, 0, 0}});
  QApplication::sendEvent(&field, &composing);
  testsupport::Committed(field, text);
}

// An input method's composing that selects the field's first character as
// it shows `text`, then its commit.
void ComposedSelectingAndCommitted(QLineEdit& field, const QString& text) {
  QInputMethodEvent composing(text, {{QInputMethodEvent::Selection, 0, 1}});
  QApplication::sendEvent(&field, &composing);
  testsupport::Committed(field, text);
}

// A refused commit leaves the field's cursor, selection and undo history
// as they were, what there is to redo too: after "3" typed into "12" (and,
// where it is undone, taken back by Ctrl+Z, to redo), the commit of "¹"
// over the whole text or with nothing selected and the cursor after "1";
// then Ctrl+Shift+Z, which redoes nothing or the "3", and Ctrl+Z, which
// takes the "3" back.
TEST_F(DigitsFields, ARefusedCommitKeepsTheCursorAndTheUndoHistory) {
  HoldTheCellsTextToDigits();
  const struct {
    const char* name;
    void (*put)(QLineEdit& field, const QString& text);
  } ways[] = {{"composed and committed", testsupport::ComposedAndCommitted},
              {"composed with the cursor moved and committed", ComposedAtTheStartAndCommitted},
              {"composed with a character selected and committed", ComposedSelectingAndCommitted},
              {"committed", testsupport::Committed}};
  std::vector<std::string> seen, expected;
  for (const bool cell : {false, true}) {
    for (const auto& way : ways) {
      for (const bool whole : {true, false}) {
        for (const bool undone : {false, true}) {
          const std::string row = std::string(cell ? "the cell, " : "the field, ") + way.name +
                                  (whole ? " over the whole text" : " after the 1") +
                                  (undone ? ", the 3 undone: " : ": ");
          QLineEdit* typedIn = Ready(cell);
          if (typedIn == nullptr) return;
          QTest::keyClick(typedIn, Qt::Key_3);
          if (undone) QTest::keyClick(typedIn, Qt::Key_Z, Qt::ControlModifier);
          if (whole)
            typedIn->selectAll();
          else
            typedIn->setCursorPosition(1);
          const int beeps = ui.beeps;
          way.put(*typedIn, "\u00b9");
          const std::string shown = Shown(*typedIn) + ", " + std::to_string(ui.beeps - beeps) + " bell";
          QTest::keyClick(typedIn, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
          const std::string redone = typedIn->text().toStdString();
          QTest::keyClick(typedIn, Qt::Key_Z, Qt::ControlModifier);
          seen.push_back(row + shown + ", Ctrl+Shift+Z gives " + redone + ", Ctrl+Z gives " +
                         typedIn->text().toStdString());
          const std::string before = undone ? "12" : "123";
          expected.push_back(
              row + before +
              (whole ? ", cursor " + std::to_string(before.size()) + ", selected " + std::to_string(before.size())
                     : ", cursor 1, selected 0") +
              ", 1 bell, Ctrl+Shift+Z gives 123, Ctrl+Z gives 12");
        }
      }
    }
  }
  EXPECT_EQ(seen, expected);
}

// The digits field and the cell, "12" selected whole and "77" composed
// over it: the text stays as it is until the commit, which replaces the
// selection as one change, taken back whole by Ctrl+Z; a composing given
// up leaves "12" selected, also after a commit refused as it went on.
TEST_F(DigitsFields, AComposingOverTheSelectionChangesTheTextByItsCommitAlone) {
  HoldTheCellsTextToDigits();
  const struct {
    const char* name;
    void (*ends)(QLineEdit& field);
    const char* shows;
  } endings[] = {
      {"committed", [](QLineEdit& field) { testsupport::Committed(field, "77"); }, "77, cursor 2, selected 0"},
      {"given up",
       [](QLineEdit& field) {
         QInputMethodEvent givenUp;
         QApplication::sendEvent(&field, &givenUp);
       },
       "12, cursor 2, selected 2"},
      {"given up after \u00b9 refused as 7 is composed next",
       [](QLineEdit& field) {
         QInputMethodEvent refusedAsItGoesOn("7", {});
         refusedAsItGoesOn.setCommitString("\u00b9");
         QApplication::sendEvent(&field, &refusedAsItGoesOn);
         QInputMethodEvent goesOn("77", {});
         QApplication::sendEvent(&field, &goesOn);
         QInputMethodEvent givenUp;
         QApplication::sendEvent(&field, &givenUp);
       },
       "12, cursor 2, selected 2"},
  };
  std::vector<std::string> seen, expected;
  for (const bool cell : {false, true}) {
    for (const auto& ending : endings) {
      const std::string row = std::string(cell ? "the cell, " : "the field, ") + ending.name + ": ";
      QLineEdit* typedIn = Ready(cell);
      if (typedIn == nullptr) return;
      typedIn->selectAll();
      QInputMethodEvent composing("77", {});
      QApplication::sendEvent(typedIn, &composing);
      const std::string whileComposing =
          typedIn->text().toStdString() + (typedIn->isUndoAvailable() ? ", to undo" : ", nothing to undo");
      ending.ends(*typedIn);
      const std::string after = Shown(*typedIn);
      QTest::keyClick(typedIn, Qt::Key_Z, Qt::ControlModifier);
      seen.push_back(row + "while composing " + whileComposing + ", then " + after + ", Ctrl+Z gives " +
                     typedIn->text().toStdString());
      expected.push_back(row + "while composing 12, nothing to undo, then " + ending.shows + ", Ctrl+Z gives 12");
    }
  }
  EXPECT_EQ(seen, expected);
}

// What an input method commits while its composing goes on (the "7" as
// it shows "8" next) comes into the text, and so does a commit over the
// characters before the cursor that it replaces: the rule judges the text
// it leaves, here "12" where the "x" put in by code goes.
TEST_F(DigitsFields, ACommitAsTheComposingGoesOnOrOverCharactersItReplacesIsJudgedByTheTextItLeaves) {
  HoldTheCellsTextToDigits();
  std::vector<std::string> seen, expected;
  for (const bool cell : {false, true}) {
    const std::string in = cell ? "the cell, " : "the field, ";
    QLineEdit* typedIn = Ready(cell);
    if (typedIn == nullptr) return;
    typedIn->selectAll();
    QInputMethodEvent composing("7", {});
    QApplication::sendEvent(typedIn, &composing);
    QInputMethodEvent committedAsItGoesOn("8", {});
    committedAsItGoesOn.setCommitString("7");
    QApplication::sendEvent(typedIn, &committedAsItGoesOn);
    testsupport::Committed(*typedIn, "8");
    seen.push_back(in + "7 committed as 8 is composed, then 8: " + Shown(*typedIn));
    expected.push_back(in + "7 committed as 8 is composed, then 8: 78, cursor 2, selected 0");

    for (const char* replacing : {"2", "y"}) {
      typedIn->setText("1x");
      const int beeps = ui.beeps;
      QInputMethodEvent committed;
      committed.setCommitString(replacing, -1, 1);
      QApplication::sendEvent(typedIn, &committed);
      seen.push_back(in + replacing + " committed over the x: " + Shown(*typedIn) + ", " +
                     std::to_string(ui.beeps - beeps) + " bell");
      expected.push_back(in + replacing + " committed over the x: " +
                         (*replacing == '2' ? "12, cursor 2, selected 0, 0" : "1x, cursor 2, selected 0, 1") + " bell");
    }
  }
  EXPECT_EQ(seen, expected);
}

// ---- text that comes by no key: a paste, a drop

// At the end of a field's text, where a drop inserts.
QPoint AtTheEnd(const QLineEdit& field) { return {field.width() - 2, field.height() / 2}; }

// A way the user puts text into a field, its "12" selected whole (a
// drop puts it where it is dropped, at the end); whether the drop was
// taken, for a drop.
struct Put {
  const char* name;
  void (*put)(QLineEdit& field, const QString& text, bool* dropped);
  const char* allowedGives;  // once "77" is put
  bool drop = false;
};

const Put kPuts[] = {
    {"Ctrl+V",
     [](QLineEdit& field, const QString& text, bool*) {
       QGuiApplication::clipboard()->setText(text);
       QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
     },
     "77"},
    {"Shift+Insert",
     [](QLineEdit& field, const QString& text, bool*) {
       QGuiApplication::clipboard()->setText(text);
       QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
     },
     "77"},
    {"the context menu's Paste",
     [](QLineEdit& field, const QString& text, bool*) {
       QGuiApplication::clipboard()->setText(text);
       testsupport::PasteFromTheContextMenu(field);
     },
     "77"},
    {"a drop",
     [](QLineEdit& field, const QString& text, bool* dropped) {
       QMimeData dragged;
       dragged.setText(text);
       const testsupport::DropOutcome outcome = testsupport::DeliverDrop(&field, AtTheEnd(field), dragged);
       EXPECT_EQ(outcome.receiver, &field) << "dropped on the field";
       *dropped = outcome.dropped;
     },
     "1277", true},
};

// The digits field holds "12" selected whole, with a "3" typed after it
// and undone to redo: a text with a character its rule refuses (a
// number's other notations, a sign, a space, digits of other scripts, a
// tab or a delete, which are no editing keys there) is refused whole with
// one bell, the field as it was, Ctrl+Shift+Z still redoing the "3" and
// Ctrl+Z still taking it back; a refused drop is no drop, so that its
// source keeps what was dragged. Digits go in.
class TextIntoADigitsField : public DigitsFields {
 protected:
  // Each text put into the digits field the way `way` puts it, the field
  // holding "12" selected whole, the "3" typed after it to redo: what the
  // field then shows, against what it should.
  void ExpectEachTextPut(const Put& way);
};

void TextIntoADigitsField::ExpectEachTextPut(const Put& way) {
  std::vector<std::string> seen, expected;
  for (const char* text :
       {"1e3", "12\u20ac", " 7 ", "\u0661\u0662\u0663", "\uff11\uff12", "-5", "3\t4", "3\x7f", "77"}) {
    const std::string row = std::string(way.name) + " of \"" + text + "\": ";
    QLineEdit* typedIn = Ready(false);
    if (typedIn == nullptr) return;
    QTest::keyClick(typedIn, Qt::Key_3);
    QTest::keyClick(typedIn, Qt::Key_Z, Qt::ControlModifier);
    typedIn->selectAll();
    const int beeps = ui.beeps;
    bool dropped = true;
    way.put(*typedIn, QString::fromUtf8(text), &dropped);
    std::string shown = typedIn->text().toStdString() + ", " + std::to_string(ui.beeps - beeps) + " bell" +
                        (dropped ? "" : ", no drop");
    const bool allowed = std::string_view(text) == "77";
    if (!allowed) {
      QTest::keyClick(typedIn, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      shown += ", Ctrl+Shift+Z gives " + typedIn->text().toStdString();
      QTest::keyClick(typedIn, Qt::Key_Z, Qt::ControlModifier);
      shown += ", Ctrl+Z gives " + typedIn->text().toStdString();
    }
    seen.push_back(row + shown);
    expected.push_back(row + (allowed ? std::string(way.allowedGives) + ", 0 bell"
                                      : std::string("12, 1 bell") + (way.drop ? ", no drop" : "") +
                                            ", Ctrl+Shift+Z gives 123, Ctrl+Z gives 12"));
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(TextIntoADigitsField, IsRefusedWholeWhenPastedOrDroppedWithACharacterTheRuleRefuses) {
  for (const Put& way : kPuts) ExpectEachTextPut(way);
}

// A field the user cannot edit takes no paste, and has no bell for one.
TEST_F(TextIntoADigitsField, ReadOnlyTakesNoPasteWithoutABell) {
  QLineEdit* typedIn = Ready(false);
  ASSERT_NE(typedIn, nullptr);
  field->SetReadOnly(true);
  QGuiApplication::clipboard()->setText("x");
  const int beeps = ui.beeps;
  QTest::keyClick(typedIn, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(typedIn->text().toStdString() + ", " + std::to_string(ui.beeps - beeps) + " bell", "12, 0 bell");
}

// A field told to show no context menu shows none at a right click.
TEST_F(TextIntoADigitsField, ShowsNoContextMenuWhereToldNotTo) {
  QLineEdit* typedIn = Ready(false);
  ASSERT_NE(typedIn, nullptr);
  typedIn->setContextMenuPolicy(Qt::NoContextMenu);
  const QPoint at = typedIn->rect().center();
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, typedIn->mapToGlobal(at));
  QApplication::sendEvent(typedIn, &rightClick);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The primary selection is the X server's: offscreen has none.
TEST_F(TextIntoADigitsField, IsRefusedWholeWhenAMiddleClickPastesACharacterTheRuleRefuses) {
  if (testsupport::RanUnderAnXServer(
          "TextIntoADigitsField.IsRefusedWholeWhenAMiddleClickPastesACharacterTheRuleRefuses"))
    return;
  ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
  ExpectEachTextPut({"a middle click",
                     [](QLineEdit& field, const QString& text, bool*) {
                       QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
                       QTest::mouseClick(&field, Qt::MiddleButton, Qt::NoModifier, AtTheEnd(field));
                     },
                     "1277"});
}

// ---- the editing keys on a layout, at an X server

// The server's keymap set by setxkbmap with `arguments`; what setxkbmap
// said where it failed, else "".
std::string SetKeymap(const QStringList& arguments) {
  QProcess setxkbmap;
  setxkbmap.start("setxkbmap", arguments);
  if (setxkbmap.waitForFinished(30000) && setxkbmap.exitCode() == 0) return "";
  return "setxkbmap " + arguments.join(' ').toStdString() + ": " + setxkbmap.readAllStandardError().toStdString();
}

// Whether the top-level `window`, activated, has the keyboard, as the
// server and Qt see it.
bool GivenTheKeyboard(QWidget& window) {
  window.activateWindow();
  return ProcessEventsUntil(
      [&] { return testsupport::HasTheKeyboard(window) && QGuiApplication::focusWindow() == window.windowHandle(); },
      10000);
}

// A layout as setxkbmap names it, the symbols its keys of A, C, V, X and Z
// type (those keys of its own that stand for those letters), the key that
// types a symbol with Ctrl and AltGr held (none: ""), the key that types
// an ASCII symbol, which X gives as a control code with Ctrl held (with
// AltGr too where `controlCodedWithAltGr`), and the key at T's place, which
// with Ctrl and Alt held types a letter (Qt reads Ctrl+Alt as AltGr) or, on
// a Latin layout, one X gives as a control code.
struct Layout {
  const char* name;
  const char* a;
  const char* c;
  const char* v;
  const char* x;
  const char* z;
  const char* withAltGr;
  const char* controlCoded;
  bool controlCodedWithAltGr;
  const char* withAlt;
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

const Layout kLayouts[] = {
    {"us", "a", "c", "v", "x", "z", "", "bracketleft", false, "t"},
    {"ru", "Cyrillic_ef", "Cyrillic_es", "Cyrillic_em", "Cyrillic_che", "Cyrillic_ya", "", "backslash", false,
     "Cyrillic_ie"},
    {"ua", "Cyrillic_ef", "Cyrillic_es", "Cyrillic_em", "Cyrillic_che", "Cyrillic_ya", "Cyrillic_ie",
     "Ukrainian_ghe_with_upturn", true, "Cyrillic_ie"},
    {"gr", "Greek_alpha", "Greek_psi", "Greek_omega", "Greek_chi", "Greek_zeta", "", "bracketleft", false, "Greek_tau"},
    {"de", "a", "c", "v", "x", "z", "e", "7", true, "t"},
    {"pl", "a", "c", "v", "x", "z", "a", "bracketleft", false, "t"},
};

class EditingKeysOnALayout : public DigitsFields, public ::testing::WithParamInterface<Layout> {
 protected:
  static constexpr uint32_t kControl = 0xffe3;
  static constexpr uint32_t kAltGr = 0xfe03;  // ISO_Level3_Shift
  static constexpr uint32_t kAlt = 0xffe9;    // the left Alt
  static constexpr uint32_t kShift = 0xffe1;

  // Ctrl with the key of `symbol` typed at the server, the keys of `held`
  // and `alsoHeld` held too where given, and everything the server sent up
  // to then delivered; false, with a failure, where the key never came.
  bool CtrlWith(testsupport::XUser& user, const char* symbol, uint32_t held = 0, uint32_t alsoHeld = 0) {
    const xkb_keysym_t keysym = xkb_keysym_from_name(symbol, XKB_KEYSYM_NO_FLAGS);
    if (!user.HasKey(keysym)) {
      ADD_FAILURE() << "no key types " << symbol;
      return false;
    }
    if (alsoHeld != 0) {
      user.Type(keysym, {kControl, held, alsoHeld}, 0);
    } else if (held != 0) {
      user.Type(keysym, {kControl, held}, 0);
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
// of a symbol and Ctrl+Alt with its key at T's place, each of which stays
// out with one bell, and that key alone, which stays out silently; and a
// field whose completion list is open (the Open dialog's name) copies its
// text.
TEST_P(EditingKeysOnALayout, EditAsTheMenusCommandsKeysAndLetNoSymbolIntoADigitsField) {
  const Layout& layout = GetParam();
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (testsupport::RanUnderAnXServer(std::string(test->test_suite_name()) + "." + test->name())) return;
  ASSERT_EQ(SetKeymap({"-layout", layout.name}), "");
  testsupport::XUser user;  // reads the keys of the layout the server has now
  ASSERT_TRUE(user.HasKey(kControl));
  ASSERT_TRUE(*layout.withAltGr == 0 || user.HasKey(kAltGr)) << "the layout has AltGr";
  ASSERT_TRUE(GivenTheKeyboard(*window)) << "the dialog has the keyboard";
  for (const bool cell : {false, true}) {
    SCOPED_TRACE(cell ? "the cell" : "the field");
    QLineEdit* typedIn = Ready(cell);
    ASSERT_NE(typedIn, nullptr);
    typedIn->selectAll();
    const int beeps = ui.beeps;
    EXPECT_EQ(EditingKeys(user, *typedIn), kEdited);
    EXPECT_EQ(ui.beeps, beeps) << "no bell";
    ASSERT_TRUE(CtrlWith(user, layout.controlCoded, layout.controlCodedWithAltGr ? kAltGr : 0));
    EXPECT_EQ(typedIn->text().toStdString(), "34") << "Ctrl with " << layout.controlCoded;
    EXPECT_EQ(ui.beeps - beeps, 1) << "one bell for Ctrl with " << layout.controlCoded;
    if (*layout.withAltGr != 0) {
      ASSERT_TRUE(CtrlWith(user, layout.withAltGr, kAltGr));
      EXPECT_EQ(typedIn->text().toStdString(), "34") << "Ctrl+AltGr with " << layout.withAltGr;
      EXPECT_EQ(ui.beeps - beeps, 2) << "one bell more";
    }
    const int beforeAlt = ui.beeps;
    ASSERT_TRUE(CtrlWith(user, layout.withAlt, kAlt));
    ASSERT_TRUE(CtrlWith(user, layout.withAlt, kShift, kAlt));
    EXPECT_EQ(typedIn->text().toStdString(), "34") << "Ctrl+Alt and Ctrl+Shift+Alt with " << layout.withAlt;
    EXPECT_EQ(ui.beeps - beforeAlt, 2) << "one bell each";
    // Typed alone, as every key the rule refuses, the letter is swallowed
    // without a sound.
    user.Type(xkb_keysym_from_name(layout.withAlt, XKB_KEYSYM_NO_FLAGS));
    ASSERT_NE(rb::DeliverEventsSentUpToNow(), 0u) << "the server never answered";
    EXPECT_EQ(typedIn->text().toStdString(), "34") << layout.withAlt << " alone";
    EXPECT_EQ(ui.beeps - beforeAlt, 2) << "no bell for " << layout.withAlt << " alone";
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

// A field of one of Qt's own dialogs, as the user meets them (the Open
// dialog's name, the print dialog's copies, the page setup's margins, the
// colour dialog's spin boxes, an editable combo box), holding "12".
struct QtDialogsField {
  const char* name;
  void (*make)(QInputDialog& dialog);
};

const QtDialogsField kQtDialogsFields[] = {
    {"a line edit",
     [](QInputDialog& dialog) {
       dialog.setInputMode(QInputDialog::TextInput);
       dialog.setTextValue("12");
     }},
    {"a spin box",
     [](QInputDialog& dialog) {
       dialog.setInputMode(QInputDialog::IntInput);
       dialog.setIntRange(0, 99);
       dialog.setIntValue(12);
     }},
    {"a spin box of reals",
     [](QInputDialog& dialog) {
       dialog.setInputMode(QInputDialog::DoubleInput);
       dialog.setDoubleDecimals(0);
       dialog.setDoubleRange(0, 99);
       dialog.setDoubleValue(12);
     }},
    {"an editable combo box",
     [](QInputDialog& dialog) {
       dialog.setComboBoxItems({"12", "5"});
       dialog.setComboBoxEditable(true);
       dialog.setTextValue("12");
     }},
};

// The line edit that shows in `dialog`, the one its field types into.
QLineEdit* ShownLineEdit(const QWidget& dialog) {
  for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
    if (edit->isVisible()) return edit;
  return nullptr;
}

// Each field of a Qt dialog holds "12": the editing keys as the user types
// them on the layout, through the field's own control (a spin box hands its
// keys to the line edit inside it); a date edit copies its text.
TEST_P(EditingKeysOnALayout, EditInTheFieldsOfQtsDialogs) {
  const Layout& layout = GetParam();
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (testsupport::RanUnderAnXServer(std::string(test->test_suite_name()) + "." + test->name())) return;
  ASSERT_EQ(SetKeymap({"-layout", layout.name}), "");
  testsupport::XUser user;
  ASSERT_TRUE(user.HasKey(kControl));
  for (const QtDialogsField& kind : kQtDialogsFields) {
    SCOPED_TRACE(kind.name);
    QInputDialog dialog;
    kind.make(dialog);
    dialog.show();
    ASSERT_TRUE(GivenTheKeyboard(dialog)) << "the dialog has the keyboard";
    QLineEdit* typedIn = ShownLineEdit(dialog);
    ASSERT_NE(typedIn, nullptr);
    ASSERT_TRUE(ProcessEventsUntil([&] { return typedIn->hasFocus(); }, 10000)) << "its field has the keyboard";
    ASSERT_EQ(typedIn->text().toStdString(), "12");
    typedIn->selectAll();
    const int beeps = ui.beeps;
    EXPECT_EQ(EditingKeys(user, *typedIn), kEdited);
    EXPECT_EQ(ui.beeps, beeps) << "no bell";
  }

  QDialog dialog;
  auto* date = new QDateTimeEdit(QDate(2026, 12, 17), &dialog);
  date->setDisplayFormat("yyyy-MM-dd");
  (new QVBoxLayout(&dialog))->addWidget(date);
  dialog.show();
  ASSERT_TRUE(GivenTheKeyboard(dialog)) << "the date's dialog has the keyboard";
  date->setFocus();
  ASSERT_TRUE(ProcessEventsUntil([&] { return date->hasFocus(); }, 10000)) << "the date edit has the keyboard";
  QGuiApplication::clipboard()->setText("held");
  ASSERT_TRUE(CtrlWith(user, layout.a) && CtrlWith(user, layout.c));
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "2026-12-17") << "the date edit's text copied";
}

INSTANTIATE_TEST_SUITE_P(Layouts, EditingKeysOnALayout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

// ---- a dead key's and Compose's characters, at an X server

// A key by its unshifted symbol, typed with Shift held where `shifted`.
struct ComposingKey {
  const char* symbol;
  bool shifted;
};

// A keymap as setxkbmap is given it, and the keys that compose a character
// (Qt's compose input context commits it) no digits field takes.
struct Composition {
  const char* name;
  std::vector<QString> setxkbmap;
  std::vector<ComposingKey> keys;
  const char* composes;
};

void PrintTo(const Composition& composition, std::ostream* out) { *out << composition.name; }

const Composition kCompositions[] = {
    {"fr", {"-layout", "fr"}, {{"dead_circumflex", false}, {"ampersand", true}}, "\u00b9"},
    {"us_intl", {"-layout", "us", "-variant", "intl"}, {{"6", true}, {"1", false}}, "\u00b9"},
    {"de", {"-layout", "de"}, {{"dead_circumflex", false}, {"0", false}}, "\u2070"},
    {"compose",
     {"-layout", "us", "-option", "compose:ralt"},
     {{"Multi_key", false}, {"1", false}, {"2", false}},
     "\u00bd"},
    {"compose_copyright",
     {"-layout", "us", "-option", "compose:ralt"},
     {{"Multi_key", false}, {"o", false}, {"c", false}},
     "\u00a9"},
};

class ComposedOnALayout : public DigitsFields, public ::testing::WithParamInterface<Composition> {};

// A field of no rule, the digits field and the cell held to digits as the
// Marker Editor's is, each "12" selected whole, and the keys typed: the
// first takes the composed character, the others refuse it whole with one
// bell, as they were.
TEST_P(ComposedOnALayout, GoesIntoAFieldOfNoRuleAndIsRefusedByTheDigitsFieldAndTheCell) {
  const Composition& composition = GetParam();
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (testsupport::RanUnderAnXServer(std::string(test->test_suite_name()) + "." + test->name())) return;
  ASSERT_EQ(SetKeymap(QStringList(composition.setxkbmap.begin(), composition.setxkbmap.end())), "");
  testsupport::XUser user;
  constexpr uint32_t kShift = 0xffe1;
  for (const ComposingKey& key : composition.keys)
    ASSERT_TRUE(user.HasKey(xkb_keysym_from_name(key.symbol, XKB_KEYSYM_NO_FLAGS))) << "no key types " << key.symbol;
  HoldTheCellsTextToDigits();
  auto* ofNoRule = new QLineEdit(window.get());
  ofNoRule->setGeometry(10, 170, 100, 22);
  ofNoRule->show();
  ASSERT_TRUE(GivenTheKeyboard(*window)) << "the dialog has the keyboard";
  const struct {
    const char* name;
    std::function<QLineEdit*()> ready;  // holding "12" with the keyboard
  } targets[] = {
      {"the field of no rule",
       [&]() -> QLineEdit* {
         ofNoRule->setFocus();
         if (!ProcessEventsUntil([&] { return ofNoRule->hasFocus(); }, 10000)) return nullptr;
         ofNoRule->setText("12");
         return ofNoRule;
       }},
      {"the digits field", [&] { return Ready(false); }},
      {"the cell", [&] { return Ready(true); }},
  };
  std::vector<std::string> seen;
  for (const auto& target : targets) {
    QLineEdit* typedIn = target.ready();
    ASSERT_NE(typedIn, nullptr) << target.name << " never had the keyboard";
    typedIn->selectAll();
    const int beeps = ui.beeps;
    for (const ComposingKey& key : composition.keys)
      user.Type(xkb_keysym_from_name(key.symbol, XKB_KEYSYM_NO_FLAGS), key.shifted ? kShift : 0);
    ASSERT_NE(rb::DeliverEventsSentUpToNow(), 0u) << "the server never answered";
    seen.push_back(std::string(target.name) + ": " + Shown(*typedIn) + ", " + std::to_string(ui.beeps - beeps) +
                   " bell");
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{
                std::string("the field of no rule: ") + composition.composes + ", cursor 1, selected 0, 0 bell",
                "the digits field: 12, cursor 2, selected 2, 1 bell", "the cell: 12, cursor 2, selected 2, 1 bell"}));
}

INSTANTIATE_TEST_SUITE_P(Keymaps, ComposedOnALayout, ::testing::ValuesIn(kCompositions),
                         [](const ::testing::TestParamInfo<Composition>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
