#include "framework/textfield.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

namespace rb {

namespace {

// The line edit that takes `widget`'s keys: the widget itself, or the
// field inside a spin box (a date edit too) or an editable combo box, which
// has the keyboard for it and hands it, past any event filter, the keys it
// does not use.
const QLineEdit* LineEditOf(const QWidget& widget) {
  if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) return field;
  // A spin box's own field (lineEdit() is protected) is the line edit it holds.
  if (qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr)
    return widget.findChild<const QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  if (const auto* box = qobject_cast<const QComboBox*>(&widget)) return box->lineEdit();
  return nullptr;
}

}  // namespace

bool IsTextField(const QWidget& widget) {
  const QLineEdit* field = LineEditOf(widget);
  return field != nullptr && !field->isReadOnly();
}

QWidget* FieldServedBy(const QWidget& widget) {
  if (!widget.isWindow() || qobject_cast<const QAbstractItemView*>(&widget) == nullptr) return nullptr;
  QWidget* field = widget.focusProxy();
  return field != nullptr && IsTextField(*field) ? field : nullptr;
}

}  // namespace rb
