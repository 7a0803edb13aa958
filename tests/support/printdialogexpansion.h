// The print dialog expanded as the user does: "Options >>" clicked once the
// dialog has shown, and where the dialog lies once it has grown.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "support/closeddialog.h"
#include "support/eventwait.h"

namespace testsupport {

// How a test sees a dialog: the frame around it on the screen (none while
// it has none), where its own area begins, and, where a window manager
// moves windows in its own time, a wait until it has answered every
// request made before. By default as Qt has them, which on the offscreen
// platform is as they show.
struct DialogView {
  std::function<std::optional<QRect>(const QWidget&)> frame = [](const QWidget& dialog) -> std::optional<QRect> {
    if (dialog.frameGeometry() == dialog.geometry()) return std::nullopt;
    return dialog.frameGeometry();
  };
  std::function<QPoint(const QWidget&)> clientOrigin = [](const QWidget& dialog) {
    return dialog.geometry().topLeft();
  };
  std::function<bool()> caughtUp;
};

// Where the frame of `window` settles, on the screen: once it has one and,
// where a window manager moves windows in its own time, once a round of
// waiting for it and for the program's answers to it changed nothing,
// neither the frame nor where the program put the window (an answer asks
// the window manager for more), and the server shows the window where Qt
// has it: on a loaded machine the server went on showing a window where it
// was first mapped for a round after the program had fitted it on the
// screen. None when it never has a frame, or when the frame never settles
// within the wait (a failure of the test: a frame read while the window
// manager still moves it is no place to check).
inline std::optional<QRect> SettledFrame(const QWidget& window, const DialogView& view) {
  // A window manager on a loaded machine may take seconds to frame a window.
  constexpr int kWait = 20000;
  if (!view.caughtUp) {
    ProcessEventsUntil([&] { return view.frame(window).has_value(); }, kWait);
    return view.frame(window);
  }
  // The frame, where Qt has the window and where the server shows it; the
  // window manager may move the frame between their reads.
  struct State {
    std::optional<QRect> frame;
    QRect geometry;
    QPoint shownAt;
    bool operator==(const State&) const = default;
  };
  const auto state = [&] { return State{view.frame(window), window.geometry(), view.clientOrigin(window)}; };
  State seen = state();
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kWait) {
    if (!view.caughtUp()) return std::nullopt;
    const State now = state();
    if (now.frame && now == seen && now.shownAt == now.geometry.topLeft()) return now.frame;
    seen = now;
  }
  ADD_FAILURE() << (seen.frame ? "the frame never settled" : "never framed") << " in " << kWait / 1000 << " s";
  return std::nullopt;
}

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
// "Options >>" once its frame has settled, reads where it lies once it has
// settled again, and cancels it, also when a check fails on the way.
inline ExpandedPrintDialog ExpandThePrintDialog(const std::function<void()>& open, const DialogView& view = {}) {
  using printdialog_detail::ButtonOf;
  ExpandedPrintDialog seen;
  QTimer::singleShot(0, [&seen, &view] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      CloseTheModalWindowShowing();
      FAIL() << "the print dialog did not show";
    }
    const RejectedAtEnd closed(dialog);
    const QRect area = dialog->screen()->availableGeometry();
    const auto onScreen = [&area](const std::optional<QRect>& frame) { return frame && area.contains(*frame); };
    seen.openedOnScreen = onScreen(SettledFrame(*dialog, view));
    QPushButton* options = ButtonOf(*dialog, "&Options >>");
    ASSERT_NE(options, nullptr) << "the print dialog has no \"&Options >>\" button";
    const int height = dialog->height();
    QTest::mouseClick(options, Qt::LeftButton);
    seen.grew = ProcessEventsUntil([&] { return dialog->height() > height; });
    EXPECT_EQ(options->text(), "&Options <<");
    const std::optional<QRect> frame = SettledFrame(*dialog, view);
    seen.onScreen = onScreen(frame);
    const QPushButton* print = ButtonOf(*dialog, "&Print");
    seen.printReachable =
        print != nullptr &&
        area.contains(QRect(view.clientOrigin(*dialog) + print->mapTo(dialog, QPoint(0, 0)), print->size()));
    const QRect shown = frame.value_or(QRect());
    seen.frame = std::to_string(shown.left()) + "," + std::to_string(shown.top()) + " " +
                 std::to_string(shown.width()) + "x" + std::to_string(shown.height());
  });
  open();
  return seen;
}

}  // namespace testsupport
