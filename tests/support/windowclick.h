// A click the user gives a control, delivered as the window system delivers
// it: to the control's window, at the control's middle. Qt then refuses it
// where a modal window blocks that window, as it refuses the user's; QTest's
// click on a widget goes to the widget straight, past that refusal.
#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testsupport {

inline void ClickThroughItsWindow(QWidget& control) {
  QWidget* window = control.window();
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    control.mapTo(window, control.rect().center()));
}

}  // namespace testsupport
