// The print dialog expanded as the user does: "Options >>" clicked once the
// dialog has shown, and where the dialog lies once it has grown.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <QApplication>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "framework/screenplacement.h"
#include "framework/textfits.h"
#include "support/eventwait.h"

namespace testsupport {

// Whether a dialog lies on the screen as the user sees it: framed by the
// window manager.
inline bool FramedOnScreen(const QWidget& dialog) { return rb::Framed(dialog) && OnScreen(dialog); }

// What the user saw of the print dialog.
struct ExpandedPrintDialog {
  bool openedOnScreen = false;
  bool grew = false;
  bool onScreen = false;
  // Whether all of the Print button lies on the screen.
  bool printReachable = false;
  std::string frame;
};

namespace printdialog_detail {

inline QPushButton* ButtonOf(const QWidget& dialog, const QString& text) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

}  // namespace printdialog_detail

// Runs `open`, which opens the print dialog, clicks the dialog's
// "Options >>" once it has shown framed, reads where it lies once it has
// grown, and cancels it. Where a window manager moves windows in its own
// time, `caughtUp` waits until it has answered every move asked before:
// the dialog is read once a round with it moved nothing.
inline ExpandedPrintDialog ExpandThePrintDialog(const std::function<void()>& open,
                                                const std::function<bool()>& caughtUp = {}) {
  using printdialog_detail::ButtonOf;
  // A window manager on a loaded machine may take seconds to frame a window.
  constexpr int kWait = 20000;
  ExpandedPrintDialog seen;
  QTimer::singleShot(0, [&seen, &caughtUp] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "the print dialog did not show";
    seen.openedOnScreen = ProcessEventsUntil([&] { return FramedOnScreen(*dialog); }, kWait);
    QPushButton* options = ButtonOf(*dialog, "&Options >>");
    ASSERT_NE(options, nullptr);
    const int height = dialog->height();
    QTest::mouseClick(options, Qt::LeftButton);
    seen.grew = ProcessEventsUntil([&] { return dialog->height() > height; }, kWait);
    EXPECT_EQ(options->text(), "&Options <<");
    seen.onScreen = ProcessEventsUntil([&] { return OnScreen(*dialog); }, kWait);
    for (int round = 0; caughtUp && round < 10; ++round) {
      const QRect before = dialog->frameGeometry();
      ASSERT_TRUE(caughtUp()) << "the window manager did not answer";
      QCoreApplication::processEvents();
      if (dialog->frameGeometry() == before) break;
    }
    seen.onScreen = seen.onScreen && OnScreen(*dialog);
    const QPushButton* print = ButtonOf(*dialog, "&Print");
    seen.printReachable = print != nullptr && dialog->screen()->availableGeometry().contains(
                                                  QRect(print->mapToGlobal(QPoint(0, 0)), print->size()));
    const QRect frame = dialog->frameGeometry();
    seen.frame = std::to_string(frame.left()) + "," + std::to_string(frame.top()) + " " +
                 std::to_string(frame.width()) + "x" + std::to_string(frame.height());
    dialog->reject();
  });
  open();
  return seen;
}

}  // namespace testsupport
