#include "framework/editfield.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "framework/keyboard.h"
#include "framework/textrule.h"
#include "framework/uiseam.h"

namespace rb {

EditField::EditField(rb::Window* window, const std::string& name, int left, int top, int width, int height,
                     const std::string& text)
    : QLineEdit(nullptr), Control(this, window, name, left, top, width, height) {
  setText(QString::fromStdString(text));
  // What comes by no key the rule saw (a paste, a drop) is held to it too.
  HoldTextToRule(
      *this, [this](const QString& shown) { return !RuleRefuses(shown); }, [] { Beep(); });
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (TextChange) TextChange();
  });
}

std::string EditField::Text() const { return text().toStdString(); }

void EditField::SetText(const std::string& text) { setText(QString::fromStdString(text)); }

int EditField::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

int EditField::SelLength() const { return int(selectedText().size()); }

bool EditField::Event_KeyDown(const std::string& key) { return KeyDown ? KeyDown(key) : false; }

bool EditField::RuleRefuses(const QString& text) {
  return TextRuleRefuses(text, [this](const std::string& key) { return Event_KeyDown(key); });
}

void EditField::keyPressEvent(QKeyEvent* event) {
  if (KeyRuleRefuses(*event, [this](const std::string& key) { return Event_KeyDown(key); })) return;
  QLineEdit::keyPressEvent(event);
}

// What an input method commits comes by no key the rule saw (a dead key's
// or Compose's keys are the input method's): the rule sees the text it
// would leave, and a commit it refuses never reaches the field.
void EditField::inputMethodEvent(QInputMethodEvent* event) {
  composing_.Deliver(
      *this, *event, [this](const QString& text) { return RuleRefuses(text); },
      [this](QInputMethodEvent& delivered) { QLineEdit::inputMethodEvent(&delivered); });
}

// A drop the rule refuses is no drop: its source keeps what was dragged.
void EditField::dropEvent(QDropEvent* event) {
  if (RuleRefuses(event->mimeData()->text())) {
    Beep();
    event->ignore();
    return;
  }
  QLineEdit::dropEvent(event);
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
