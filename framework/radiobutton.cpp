/*
 * Runs Action when the button turns on, and keeps each named group as a QButtonGroup child of the
 * parent widget, found again by its object name.
 */
#include "framework/radiobutton.h"

#include <QButtonGroup>

#include "framework/window.h"

namespace rb {

RadioButton::RadioButton(rb::Window* window, const std::string& name, int left, int top, int width, int height,
                         const std::string& caption)
    : QRadioButton(QString::fromStdString(caption), nullptr), Control(this, window, name, left, top, width, height) {
  connect(this, &QRadioButton::toggled, this, [this](bool on) {
    // toggled also fires on deselection, hence the test of on.
    if (on && Action) Action();
  });
}

void RadioButton::SetValue(bool value) { setChecked(value); }

void RadioButton::SetRadioGroup(const std::string& group) {
  QWidget* content = parentWidget();
  if (content == nullptr) return;
  const QString name = QString::fromStdString("radio group " + group);
  auto* buttons = content->findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly);
  if (buttons == nullptr) {
    buttons = new QButtonGroup(content);
    buttons->setObjectName(name);
    buttons->setExclusive(true);
  }
  // Leaves exclusivity to the named group instead of to all sibling buttons.
  setAutoExclusive(false);
  buttons->addButton(this);
}

}  // namespace rb
