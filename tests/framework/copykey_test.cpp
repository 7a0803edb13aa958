// A copy key (Ctrl+C, Ctrl+Insert) meant for a Qt item view, which would
// copy its current row, is refused with a bell in every window, a dialog of
// no menu bar as much as a window whose menu bar has a disabled Copy (the
// menu bar's shortcut filter, framework/menubarwidget.cpp). A completion
// list open over a text field is no such view: it hands the keys typed in
// it to the field, which copies its selection (or, where the field's window
// has Copy enabled, runs Copy). It takes every part of a completion list to
// be one (a popup, an item view, the keyboard left to an editable text
// field): a list that lacks one refuses the key, and a popup that is no
// list keeps what is typed in it from the window's commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QClipboard>
#include <QCompleter>
#include <QFrame>
#include <QGuiApplication>
#include <QListWidget>
#include <QTest>

#include "framework/application.h"
#include "framework/editfield.h"
#include "framework/menuitem.h"
#include "framework/pushbutton.h"
#include "framework/uirecorder.h"
#include "framework/window.h"

namespace {

constexpr const char* kHeld = "text the user put on the clipboard";
constexpr const char* kFieldsText = "pBR322.fa";

// Edit > Copy (Cmd+C).
std::unique_ptr<rb::MenuItem> BarWithCopy() {
  auto bar = std::make_unique<rb::MenuItem>("Menu");
  rb::MenuItem* edit = bar->Append(std::make_unique<rb::MenuItem>("EditMenu", "Edit"));
  edit->Append(std::make_unique<rb::MenuItem>("EditCopy", "Copy"))->SetKeyboardShortcut("Cmd+C");
  return bar;
}

// The completion list of `field`, open: the names it completes the field's
// text to.
QWidget* CompletionList(rb::EditField& field) {
  auto* completer = new QCompleter(QStringList{"pBR322.fa", "pBR322.gb"}, &field);
  field.setCompleter(completer);
  completer->setCompletionPrefix("pBR");
  completer->complete();
  return completer->popup();
}

// A list with a current row, a popup window over `parent` or in it,
// leaving the keyboard to `keyboard`.
QWidget* ListLeavingTheKeyboardTo(QWidget& keyboard, QWidget* parent, Qt::WindowFlags flags) {
  auto* list = new QListWidget(parent);
  list->setWindowFlags(flags);
  list->addItem("row");
  list->setCurrentRow(0);
  list->setFocusProxy(&keyboard);
  list->setGeometry(10, 40, 200, 100);
  list->show();
  return list;
}

// A window of Edit > Copy, enabled or not, or a dialog's, of no menu bar;
// `copies` counts the runs of Copy.
class Keys : public rb::Window {
 public:
  enum Menu { kNoMenuBar, kCopyDisabled, kCopyEnabled };
  Keys(Menu menu, rb::MenuItem* bar) : rb::Window(300, 200, "Keys"), menu_(menu) {
    if (menu != kNoMenuBar) SetMenuBar(bar);
    AddMenuHandler("EditCopy", [this](int) {
      ++copies;
      return true;
    });
  }
  void Event_EnableMenuItems() override {
    if (menu_ == kCopyEnabled) EnableMenuItem("EditCopy");
  }
  int copies = 0;

 private:
  Menu menu_;
};

enum class Outcome { kFieldCopies, kRefused, kCopyRuns, kNothing };

struct Row {
  const char* name;
  Keys::Menu menu;
  // Readies the widget the key is typed in, beside `field`, which holds
  // kFieldsText, selected whole.
  QWidget* (*ready)(rb::Window& window, rb::EditField& field, rb::PushButton& button);
  Qt::Key key;  // with Ctrl
  Outcome outcome;
};

QWidget* CompletionListOfTheField(rb::Window&, rb::EditField& field, rb::PushButton&) { return CompletionList(field); }

const Row kRows[] = {
    {"a completion list over a field", Keys::kNoMenuBar, CompletionListOfTheField, Qt::Key_C, Outcome::kFieldCopies},
    {"a completion list over a field, Ctrl+Insert", Keys::kNoMenuBar, CompletionListOfTheField, Qt::Key_Insert,
     Outcome::kFieldCopies},
    {"a completion list over a field behind a disabled Copy", Keys::kCopyDisabled, CompletionListOfTheField, Qt::Key_C,
     Outcome::kFieldCopies},
    // A command's key is its item's whichever control has the keyboard.
    {"a completion list over a field, Copy enabled", Keys::kCopyEnabled, CompletionListOfTheField, Qt::Key_C,
     Outcome::kCopyRuns},
    {"a completion list over a read-only field", Keys::kNoMenuBar,
     [](rb::Window&, rb::EditField& field, rb::PushButton&) {
       field.SetReadOnly(true);
       return CompletionList(field);
     },
     Qt::Key_C, Outcome::kRefused},
    {"a popup list leaving the keyboard to a button", Keys::kNoMenuBar,
     [](rb::Window& window, rb::EditField&, rb::PushButton& button) {
       return ListLeavingTheKeyboardTo(button, window.Content(), Qt::Popup);
     },
     Qt::Key_C, Outcome::kRefused},
    {"a list in the window leaving the keyboard to a field", Keys::kNoMenuBar,
     [](rb::Window& window, rb::EditField& field, rb::PushButton&) {
       return ListLeavingTheKeyboardTo(field, window.Content(), {});
     },
     Qt::Key_C, Outcome::kRefused},
    // What is typed in a popup of its own is no window's command.
    {"a popup of no list leaving the keyboard to a field, Copy enabled", Keys::kCopyEnabled,
     [](rb::Window& window, rb::EditField& field, rb::PushButton&) -> QWidget* {
       auto* popup = new QFrame(window.Content(), Qt::Popup);
       popup->setFocusProxy(&field);
       popup->show();
       return popup;
     },
     Qt::Key_C, Outcome::kNothing},
};

std::string OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::kFieldCopies:
      return "the field copies";
    case Outcome::kRefused:
      return "refused";
    case Outcome::kCopyRuns:
      return "Copy runs";
    case Outcome::kNothing:
      return "nothing";
  }
  return "";
}

TEST(CopyKey, IsTheFieldsInItsCompletionListAndRefusedInAnyOtherList) {
  rb::Application application;
  rb::UiRecorder ui;
  const std::unique_ptr<rb::MenuItem> bar = BarWithCopy();
  // The menu bar's filter serves every window once one shows a menu bar, as
  // the program's do from its start.
  Keys document(Keys::kCopyDisabled, bar.get());
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const auto window = std::make_unique<Keys>(row.menu, bar.get());
    auto* field = new rb::EditField(window.get(), "Name", 10, 10, 200, 22, kFieldsText);
    auto* button = new rb::PushButton(window.get(), "OK", 220, 10, 60, 22, "OK");
    window->RaiseOpen();
    window->Show();
    QWidget* typedIn = row.ready(*window, *field, *button);
    field->SelectAll();
    ASSERT_TRUE(typedIn->isVisible());
    QGuiApplication::clipboard()->setText(kHeld);
    const int beeps = ui.beeps;
    QTest::keyClick(typedIn, row.key, Qt::ControlModifier);
    const std::string clipboard = QGuiApplication::clipboard()->text().toStdString();
    const int bells = ui.beeps - beeps;
    const std::string seen = clipboard == kFieldsText && bells == 0 && window->copies == 0 ? "the field copies"
                             : clipboard == kHeld && bells == 1 && window->copies == 0     ? "refused"
                             : clipboard == kHeld && bells == 0 && window->copies == 1     ? "Copy runs"
                             : clipboard == kHeld && bells == 0 && window->copies == 0
                                 ? "nothing"
                                 : "clipboard \"" + clipboard + "\", " + std::to_string(bells) + " bells, Copy run " +
                                       std::to_string(window->copies) + " times";
    EXPECT_EQ(seen, OutcomeName(row.outcome));
    typedIn->hide();
  }
}

}  // namespace
