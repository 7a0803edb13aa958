/*
 * Joins a QToolButton to the Control base and reports clicks through the Action callback.
 * SetButtonType decides whether the button can hold a pressed state, SetValue changes that state
 * silently, and Push takes the same path as a user's click.
 */
#include "framework/bevelbutton.h"

#include <QPixmap>
#include <QSignalBlocker>

#include "framework/picture.h"

namespace rb {

BevelButton::BevelButton(rb::Window* window, const std::string& name, int left, int top, int width, int height,
                         const std::string& caption)
    : QToolButton(nullptr), Control(this, window, name, left, top, width, height) {
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  SetCaption(caption);
  connect(this, &QToolButton::clicked, this, [this] {
    // Qt flips a checkable button before it emits clicked, so a sticky button that was already
    // down arrives here unchecked. Action still runs for that click.
    if (type_ == kStickyType && !isChecked()) {
      // A sticky button stays down once pressed.
      QSignalBlocker block(this);
      setChecked(true);
    }
    if (Action) Action();
  });
}

void BevelButton::SetCaption(const std::string& caption) {
  // "&" marks the mnemonic letter, as in the layouts.
  setText(QString::fromStdString(caption));
}

void BevelButton::SetIcon(const Picture& picture) {
  setIcon(QIcon(QPixmap::fromImage(picture.Image())));
  setIconSize(QSize(picture.Width(), picture.Height()));
  setToolButtonStyle(text().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void BevelButton::SetButtonType(ButtonType type) {
  type_ = type;
  setCheckable(type != kPushType);
}

void BevelButton::SetValue(bool pressed) {
  QSignalBlocker block(this);
  // Qt ignores setChecked on a button that is not checkable, so under kPushType the value stays
  // false.
  setChecked(pressed);
}

void BevelButton::Push() {
  if (isEnabled()) click();
}

}  // namespace rb
