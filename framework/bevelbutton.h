// BevelButton: a flat button with a caption or an icon. A sticky button
// stays pressed after a click until clicked again; Value is its pressed
// state. Setting Value by code raises nothing.
#pragma once

#include <functional>

#include <QToolButton>

#include "framework/control.h"

namespace rb {

class Picture;

class BevelButton : public QToolButton, public Control {
  Q_OBJECT

 public:
  enum ButtonType { kPushType = 0, kToggleType = 1, kStickyType = 2 };

  BevelButton(rb::Window* window, const std::string& name, int left, int top, int width, int height,
              const std::string& caption = "");

  std::string Caption() const { return text().toStdString(); }
  void SetCaption(const std::string& caption);
  void SetIcon(const Picture& picture);
  ButtonType Type() const { return type_; }
  void SetButtonType(ButtonType type);
  bool Value() const { return isChecked(); }
  void SetValue(bool pressed);
  void Push();

  std::function<void()> Action;

 private:
  ButtonType type_ = kPushType;
};

}  // namespace rb
