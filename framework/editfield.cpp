#include "framework/editfield.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include "framework/keyboard.h"
#include "framework/uiseam.h"

namespace rb {

EditField::EditField(rb::Window* window, const std::string& name, int left, int top, int width, int height,
                     const std::string& text)
    : QLineEdit(nullptr), Control(this, window, name, left, top, width, height) {
  setText(QString::fromStdString(text));
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (TextChange) TextChange();
  });
}

std::string EditField::Text() const { return text().toStdString(); }

void EditField::SetText(const std::string& text) { setText(QString::fromStdString(text)); }

int EditField::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

int EditField::SelLength() const { return int(selectedText().size()); }

bool EditField::Event_KeyDown(const std::string& key) { return KeyDown ? KeyDown(key) : false; }

void EditField::keyPressEvent(QKeyEvent* event) {
  if (KeyRuleRefuses(*event, [this](const std::string& key) { return Event_KeyDown(key); })) return;
  QLineEdit::keyPressEvent(event);
}

// What an input method commits comes by no key the rule saw (a dead key's
// or Compose's keys are the input method's): the rule sees its characters,
// and a commit it refuses is not taken, as a list cell refuses one (putting
// the field back ends the composing).
void EditField::inputMethodEvent(QInputMethodEvent* event) {
  composing_.Deliver(*this, *event, [&] {
    if (TextRuleRefuses(event->commitString(), [this](const std::string& key) { return Event_KeyDown(key); })) {
      Beep();
      return false;
    }
    QLineEdit::inputMethodEvent(event);
    return true;
  });
}

void EditField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (GotFocus) GotFocus();
}

void EditField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (LostFocus) LostFocus();
}

}  // namespace rb
