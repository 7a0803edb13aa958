// A list cell's editor (rb::Listbox::EditCell) holds whatever text reaches
// it to the list's CellTextAllowed: a paste key, the context menu's Paste,
// a drop, an input method's commit and, at an X server, a middle click's
// paste of the primary selection. Each is refused whole with one bell, the
// editor's text and what there is to redo as they were and the edit open,
// a refused drop no drop; allowed text goes in without a bell. The editor's context menu leaves the edit open; the
// keyboard going elsewhere ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>

#include "framework/editfield.h"
#include "framework/listbox.h"
#include "framework/uirecorder.h"
#include "framework/window.h"
#include "support/dropdelivery.h"
#include "support/eventwait.h"
#include "support/inputmethodtext.h"
#include "support/pastebymenu.h"
#include "support/xserver.h"

namespace {

// A way the user puts `text` into the editor, its text "12" selected whole.
struct Way {
  const char* name;
  void (*put)(QLineEdit& editor, const QString& text);
  const char* allowedGivesTheEditor;  // once "77" is put
};

// At the end of the editor's text, where a drop or a middle click inserts.
QPoint AtTheEnd(const QLineEdit& editor) { return {editor.width() - 2, editor.height() / 2}; }

void PasteKey(QLineEdit& editor, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
}

// A refused drop is no drop, so that its source keeps what was dragged.
void Drop(QLineEdit& editor, const QString& text) {
  QMimeData dragged;
  dragged.setText(text);
  const testsupport::DropOutcome outcome = testsupport::DeliverDrop(&editor, AtTheEnd(editor), dragged);
  EXPECT_EQ(outcome.receiver, &editor) << "dropped on the editor";
  const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
  EXPECT_EQ(outcome.dropped, digits) << "the drop of " << text.toStdString() << " taken";
}

void ShiftInsert(QLineEdit& editor, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(&editor, Qt::Key_Insert, Qt::ShiftModifier);
}

void PasteByTheMenu(QLineEdit& editor, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  testsupport::PasteFromTheContextMenu(editor);
}

void MiddleClick(QLineEdit& editor, const QString& text) {
  QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
  QTest::mouseClick(&editor, Qt::MiddleButton, Qt::NoModifier, AtTheEnd(editor));
}

const Way kWays[] = {
    {"Ctrl+V", PasteKey, "77"},
    {"Shift+Insert", ShiftInsert, "77"},
    {"the context menu's Paste", PasteByTheMenu, "77"},
    {"a drop", Drop, "1277"},
    {"an input method's commit", testsupport::ComposedAndCommitted, "77"},
};
const Way kMiddleClick{"a middle click", MiddleClick, "1277"};

// A list of one row, "12", whose cell takes digits only (the Marker
// Editor's rule), beside a text field.
class ListboxCell : public ::testing::Test {
 protected:
  void SetUp() override {
    window = new rb::Window(300, 200, "Cells");
    list = new rb::Listbox(window, "Markers", 10, 10, 150, 120);
    list->AddRow("12");
    list->CellTextAllowed = [](int, int, const std::string& text) {
      return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    field = new rb::EditField(window, "Other", 10, 150, 100, 22);
    window->RaiseOpen();
    window->Show();
  }
  void TearDown() override { delete window; }

  // The cell's editor, opened with the keyboard; null, with a failure, when
  // it never had it.
  QLineEdit* Edit() {
    window->activateWindow();
    list->EditCell(0, 0);
    // An editor of an edit that ended hides, and goes later.
    QLineEdit* editor = nullptr;
    for (QLineEdit* shown : list->viewport()->findChildren<QLineEdit*>())
      if (shown->isVisible()) editor = shown;
    if (editor == nullptr || !ProcessEventsUntil([&] { return editor->hasFocus(); }, 10000)) {
      ADD_FAILURE() << "the cell's editor never had the keyboard";
      return nullptr;
    }
    return editor;
  }

  // Each text put into the editor the way `way` puts it, the editor holding
  // "12" with a "3" typed after it and undone, to redo: what the editor
  // then holds, the bells, whether the edit goes on and what Ctrl+Shift+Z
  // then gives, one line a text.
  std::vector<std::string> Put(const Way& way) {
    QLineEdit* editor = Edit();
    if (editor == nullptr) return {};
    std::vector<std::string> seen;
    for (const char* text : {"1e3", "ab", "-5", "\u0663", "77"}) {
      editor->setText("12");
      QTest::keyClick(editor, Qt::Key_3);
      QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
      editor->selectAll();
      const int beeps = ui.beeps;
      way.put(*editor, QString::fromUtf8(text));
      std::string shown = std::string(text) + ": " + editor->text().toStdString() + ", " +
                          std::to_string(ui.beeps - beeps) + " bell" + (list->IsEditing() ? "" : ", the edit ended");
      QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      seen.push_back(shown + ", Ctrl+Shift+Z gives " + editor->text().toStdString());
    }
    return seen;
  }

  // A refused text leaves the "3" to redo; an allowed one is a change of
  // its own, after which there is nothing to redo.
  static std::vector<std::string> Expected(const Way& way) {
    const std::string allowed = way.allowedGivesTheEditor;
    return {"1e3: 12, 1 bell, Ctrl+Shift+Z gives 123", "ab: 12, 1 bell, Ctrl+Shift+Z gives 123",
            "-5: 12, 1 bell, Ctrl+Shift+Z gives 123", "\u0663: 12, 1 bell, Ctrl+Shift+Z gives 123",
            "77: " + allowed + ", 0 bell, Ctrl+Shift+Z gives " + allowed};
  }

  rb::UiRecorder ui;
  rb::Window* window = nullptr;
  rb::Listbox* list = nullptr;
  rb::EditField* field = nullptr;
};

TEST_F(ListboxCell, TextPutIntoTheEditorIsHeldToTheCellsRule) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    EXPECT_EQ(Put(way), Expected(way));
  }
}

// The primary selection is the X server's: offscreen has none.
TEST_F(ListboxCell, AMiddleClicksPasteIsHeldToTheCellsRule) {
  if (testsupport::RanUnderAnXServer("ListboxCell.AMiddleClicksPasteIsHeldToTheCellsRule")) return;
  ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
  EXPECT_EQ(Put(kMiddleClick), Expected(kMiddleClick));
}

// The context menu takes the keyboard while it shows and gives it back as
// it closes: the edit goes on. A click on another control ends it, the
// cell holding the editor's text.
TEST_F(ListboxCell, TheEditorsContextMenuLeavesTheEditOpenAndAClickElsewhereEndsIt) {
  const QPointer<QLineEdit> editor = Edit();
  ASSERT_TRUE(editor);
  editor->setText("345");
  const QPoint at = editor->rect().center();
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, editor->mapToGlobal(at));
  QApplication::sendEvent(editor, &rightClick);
  const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_TRUE(menu) << "the context menu shows";
  EXPECT_TRUE(list->IsEditing()) << "while the menu shows";
  QTest::keyClick(menu, Qt::Key_Escape);
  ASSERT_TRUE(ProcessEventsUntil([&] { return !menu || !menu->isVisible(); }, 10000)) << "Escape closes the menu";
  EXPECT_TRUE(list->IsEditing()) << "once the menu closed";
  EXPECT_TRUE(editor && editor->hasFocus()) << "the editor has the keyboard back";
  QTest::mouseClick(field, Qt::LeftButton);
  EXPECT_TRUE(field->hasFocus()) << "the click gave the field the keyboard";
  EXPECT_FALSE(list->IsEditing());
  EXPECT_EQ(list->Cell(0, 0), "345");
}

}  // namespace
