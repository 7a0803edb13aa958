#include "framework/textfield.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace rb {

bool IsTextField(const QWidget& widget) {
  const auto* field = qobject_cast<const QLineEdit*>(&widget);
  return field != nullptr && !field->isReadOnly();
}

QWidget* FieldServedBy(const QWidget& widget) {
  if (!widget.isWindow() || qobject_cast<const QAbstractItemView*>(&widget) == nullptr) return nullptr;
  QWidget* field = widget.focusProxy();
  return field != nullptr && IsTextField(*field) ? field : nullptr;
}

}  // namespace rb
