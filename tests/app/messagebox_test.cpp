// The real message box of the program: the window it comes up over may be
// closed and deleted while the box waits for the user (a splash ending at
// launch); the box must stay on the screen and end cleanly.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "framework/uiseam.h"
#include "framework/window.h"

namespace {

void EndModalDialog() {
  if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->done(QDialog::Accepted);
}

TEST(RealMessageBox, OutlivesTheWindowInFrontWhenThatWindowIsDeletedWhileItWaits) {
  QPointer<rb::Window> front = new rb::Window(300, 200, "Front");
  front->Show();
  ASSERT_EQ(rb::Window::FrontWindow(), front.data());

  bool boxShownAfterTheWindowWentAway = false;
  QTimer::singleShot(0, [&] {
    QPointer<QWidget> box = QApplication::activeModalWidget();
    delete front.data();
    boxShownAfterTheWindowWentAway = box && box->isVisible();
    EndModalDialog();
  });
  // Should the box never have shown, the test ends rather than waits.
  QTimer fallback;
  fallback.setSingleShot(true);
  QObject::connect(&fallback, &QTimer::timeout, &EndModalDialog);
  fallback.start(5000);

  rb::MsgBox("A message over a window that goes away.");
  EXPECT_TRUE(front.isNull());
  EXPECT_TRUE(boxShownAfterTheWindowWentAway);
}

}  // namespace
