// An input method's text as Qt delivers it to a line edit that has the
// keyboard: composed (what is being composed shown in the field) and then
// committed, as an input method with a candidate window gives it, or
// committed at once, as Qt's compose input context gives a dead key's or
// Compose's character.
#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QString>

namespace testsupport {

inline void Committed(QLineEdit& field, const QString& text) {
  QInputMethodEvent committed;
  committed.setCommitString(text);
  QApplication::sendEvent(&field, &committed);
}

inline void ComposedAndCommitted(QLineEdit& field, const QString& text) {
  QInputMethodEvent composing(text, {});
  QApplication::sendEvent(&field, &composing);
  Committed(field, text);
}

}  // namespace testsupport
