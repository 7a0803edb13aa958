#include "framework/editingkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "framework/commandkey.h"
#include "framework/textfield.h"

namespace rb {

namespace {

// Sends a key press with Ctrl meant for a text field on as the key it
// stands for, where Qt's key is another: the same press, symbol, text and
// native codes kept, with the digit's or letter's key, to the widget it
// was sent to (a completion list hands it on to its field).
class EditingKeys : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || (!IsTextField(*widget) && FieldServedBy(*widget) == nullptr)) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!(key.modifiers() & Qt::ControlModifier)) return false;
    // Qt's keys of the digits and Latin capitals are their characters.
    const int standsFor = CommandKeyOf(key);
    if (standsFor == 0 || standsFor == key.key()) return false;
    QKeyEvent asItsCommandKey(QEvent::KeyPress, standsFor, key.modifiers(), key.nativeScanCode(),
                              key.nativeVirtualKey(), key.nativeModifiers(), key.text(), key.isAutoRepeat(),
                              key.count(), key.device());
    QCoreApplication::sendEvent(watched, &asItsCommandKey);
    event->setAccepted(asItsCommandKey.isAccepted());
    return true;
  }
};

}  // namespace

void InstallEditingKeys() {
  static QPointer<EditingKeys> filter;
  if (filter.isNull() && qApp != nullptr) {
    filter = new EditingKeys;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
  }
}

}  // namespace rb
