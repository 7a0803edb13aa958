// The user's input to a window that a modal dialog blocks, which Qt refuses
// before the program sees any event: at a real X server under a window
// manager (openbox) each press given to such a window (a click, a key, the
// close box) rings the bell once and brings the dialog forward, shown again
// with its owner where the window manager minimized or shaded them. Input
// to a window no dialog blocks, to the dialog and to what it owns is taken,
// with no bell. What the screen shows is read from the server.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <xcb/xcb.h>

#include "framework/job.h"
#include "framework/uirecorder.h"
#include "framework/window.h"
#include "framework/xclientmessages.h"
#include "support/eventwait.h"
#include "support/xserver.h"

namespace {

using testsupport::WindowManager;

// A document window that writes the clicks and keys that reach it in `log`.
class LoggingWindow : public rb::Window {
 public:
  LoggingWindow(const std::string& title, int left, int top) : rb::Window(240, 160, title) {
    SetDeleteOnClose(false);
    SetPosition(left, top);
    RaiseOpen();
  }
  bool Event_MouseDown(int, int) override {
    log += "click ";
    return false;
  }
  bool Event_KeyDown(const std::string&) override {
    log += "key ";
    return true;
  }

  std::string log;
};

// Qt's own dialog over `owner`, with a button and a field.
class QtDialog : public QDialog {
 public:
  explicit QtDialog(QWidget* owner)
      : QDialog(owner), button(new QPushButton("Count", this)), field(new QLineEdit(this)) {
    button->setGeometry(10, 10, 100, 30);
    field->setGeometry(10, 50, 100, 30);
    resize(200, 100);
    connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
  }

  QPushButton* button;
  QLineEdit* field;
  int clicks = 0;
};

// Whether the server gives the keyboard to the top-level `window`.
bool HasTheKeyboard(const QWidget& window) {
  xcb_connection_t* connection = rb::XConnection();
  const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
  return focus && focus->focus == window.internalWinId();
}

// The windows of a test, framed and shown by the window manager, and the
// user at the server.
class BlockedInput {
 public:
  BlockedInput() : owner("Owner", 0, 0), other("Other", 360, 260) {
    owner.Show();
    other.Show();
  }

  // Waits, asking the window manager to catch up, until `done` holds.
  bool Until(const std::function<bool()>& done) {
    return ProcessEventsUntil([&] { return wm.CaughtUp() && done(); }, 10000);
  }

  WindowManager wm;
  testsupport::XUser user;
  rb::UiRecorder ui;
  LoggingWindow owner;
  LoggingWindow other;
};

constexpr uint32_t kShift = 0xffe1;

// A click on `window`, a key typed in it and its close box, each given
// through the server. The key goes to the window the server gives the
// keyboard to.
struct Press {
  const char* name;
  std::function<void(BlockedInput&, const QWidget& window)> give;
  bool typed = false;
};

const Press kClick = {"a click", [](BlockedInput& test, const QWidget& window) { test.user.Click(window); }};
// Shift pressed alone and let go is no press, as in the program's windows.
const Press kKey = {"a key after Shift alone",
                    [](BlockedInput& test, const QWidget&) {
                      test.user.Type(kShift);
                      test.user.Type('a');
                    },
                    true};
const Press kCloseBox = {"the close box", [](BlockedInput&, const QWidget& window) { WindowManager::Close(window); }};

// How the dialog went out of sight, whether it is, and the presses the
// user can give the blocked window then.
struct OutOfSight {
  const char* name;
  std::function<void(const QWidget& dialog, const QWidget& owner)> hide;
  std::function<bool(const QWidget& window)> hidden;
  std::vector<Press> presses;
};

const std::vector<OutOfSight>& WaysOutOfSight() {
  static const std::vector<OutOfSight> ways = {
      // The window manager gives the keyboard to the window left on the
      // screen; Qt asks it to give it to the dialog instead, which waits
      // until the dialog shows.
      {"its owner minimized",
       [](const QWidget&, const QWidget& owner) { WindowManager::Minimize(owner); },
       [](const QWidget& window) { return !WindowManager::Shown(window); },
       {kClick, kKey, kCloseBox}},
      // Any window the window manager gives the keyboard to now hands it on
      // to the dialog at once (Qt asks), which shows it: no key reaches the
      // blocked window.
      {"it and its owner shaded",
       [](const QWidget& dialog, const QWidget& owner) {
         WindowManager::Shade(owner);
         WindowManager::Shade(dialog);
       },
       [](const QWidget& window) { return WindowManager::Shaded(window); },
       {kClick, kCloseBox}},
  };
  return ways;
}

// Each press given to a window blocked by Qt's dialog (the print dialog of
// a window's print), or by the progress window of a job, while the dialog
// is out of sight: one bell, the press carried out nowhere, and the dialog
// shown again, on top of every window, with its owner.
TEST(BlockedWindowInput, EachPressOnAWindowADialogBlocksBellsOnceAndShowsTheDialogOnTop) {
  if (testsupport::RanUnderAnXServer(
          "BlockedWindowInput.EachPressOnAWindowADialogBlocksBellsOnceAndShowsTheDialogOnTop"))
    return;
  for (const bool ofAJob : {false, true}) {
    SCOPED_TRACE(ofAJob ? "the progress window of a job" : "Qt's dialog");
    BlockedInput test;
    ASSERT_TRUE(test.wm.Running());
    ASSERT_TRUE(test.user.HasKey('a') && test.user.HasKey(kShift));
    std::unique_ptr<rb::Job> job;
    std::unique_ptr<QWidget> dialog;
    if (ofAJob) {
      job = std::make_unique<rb::Job>(&test.owner);
      // Modal over every window, owned by none.
      auto progress = std::make_unique<rb::Window>(200, 80, "Progress", rb::Window::kModal);
      progress->SetDeleteOnClose(false);
      // Apart from the window the user gives his input to.
      progress->SetPosition(0, 300);
      progress->setWindowModality(Qt::ApplicationModal);
      progress->Show();
      dialog = std::move(progress);
    } else {
      dialog = std::make_unique<QtDialog>(&test.owner);
      dialog->setWindowModality(Qt::ApplicationModal);
      dialog->show();
    }
    const QWidget& owner = ofAJob ? *dialog : test.owner;
    ASSERT_TRUE(test.Until([&] {
      return test.other.BlockedByModal() && WindowManager::FrameOf(*dialog) && WindowManager::FrameOf(test.other);
    })) << "the dialog framed, the other window blocked";
    for (const OutOfSight& way : WaysOutOfSight()) {
      for (const Press& press : way.presses) {
        SCOPED_TRACE(std::string(press.name) + " with the dialog out of sight, " + way.name);
        way.hide(*dialog, owner);
        ASSERT_TRUE(test.Until([&] {
          return way.hidden(*dialog) && way.hidden(owner) && (!press.typed || HasTheKeyboard(test.other));
        })) << "out of sight";
        const int bells = test.ui.beeps;
        press.give(test, test.other);
        EXPECT_TRUE(test.Until([&] {
          return test.ui.beeps > bells && !way.hidden(*dialog) && !way.hidden(owner) &&
                 WindowManager::ShownOnTop(*dialog);
        })) << test.ui.beeps - bells
            << " bells; the dialog "
            << (way.hidden(*dialog)                  ? "out of sight"
                : WindowManager::ShownOnTop(*dialog) ? "on top"
                                                     : "below others")
            << ", its owner " << (way.hidden(owner) ? "out of sight" : "shown");
        EXPECT_EQ(test.ui.beeps, bells + 1);
        EXPECT_EQ(test.other.log, "");
        EXPECT_FALSE(test.other.IsClosing());
      }
    }
    dialog->hide();
  }
}

// Input the user gives where no modal dialog blocks it is taken, with no
// bell: a window while no dialog shows, the dialog itself (its button, its
// field), a window the dialog owns, and a window that a dialog modal over
// another window only leaves alone.
TEST(BlockedWindowInput, InputWhereNoDialogBlocksItIsTakenWithoutABell) {
  if (testsupport::RanUnderAnXServer("BlockedWindowInput.InputWhereNoDialogBlocksItIsTakenWithoutABell")) return;
  BlockedInput test;
  ASSERT_TRUE(test.wm.Running());
  ASSERT_TRUE(test.Until([&] { return WindowManager::FrameOf(test.owner) && WindowManager::FrameOf(test.other); }));
  const auto typedIn = [&](const QWidget& window) {
    return test.Until([&] { return HasTheKeyboard(window) && QApplication::focusWindow() == window.windowHandle(); });
  };
  {
    SCOPED_TRACE("no dialog");
    test.user.Click(test.other);
    ASSERT_TRUE(typedIn(test.other));
    test.user.Type('a');
    EXPECT_TRUE(test.Until([&] { return test.other.log == "click key "; })) << test.other.log;
  }
  {
    SCOPED_TRACE("Qt's dialog modal over its owner only");
    QtDialog dialog(&test.owner);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.show();
    ASSERT_TRUE(test.Until([&] { return test.owner.BlockedByModal() && WindowManager::ShownOnTop(dialog); }));
    EXPECT_FALSE(test.other.BlockedByModal());
    test.other.log.clear();
    test.user.Click(test.other);
    EXPECT_TRUE(test.Until([&] { return test.other.log == "click "; })) << test.other.log;
    dialog.hide();
  }
  {
    SCOPED_TRACE("Qt's dialog modal over every window");
    QtDialog dialog(&test.owner);
    dialog.setWindowModality(Qt::ApplicationModal);
    // A window the dialog owns, which writes the clicks that reach it.
    QPushButton owned("Owned", &dialog);
    owned.setWindowFlags(Qt::Tool);
    int ownedClicks = 0;
    QObject::connect(&owned, &QPushButton::clicked, [&] { ++ownedClicks; });
    dialog.show();
    owned.setGeometry(400, 40, 120, 40);
    owned.show();
    ASSERT_TRUE(test.Until([&] {
      return test.other.BlockedByModal() && WindowManager::ShownOnTop(dialog) && WindowManager::FrameOf(owned);
    }));
    test.user.Click(*dialog.button);
    EXPECT_TRUE(test.Until([&] { return dialog.clicks == 1; })) << "the dialog's button";
    test.user.Click(*dialog.field);
    ASSERT_TRUE(typedIn(dialog));
    test.user.Type('a');
    EXPECT_TRUE(test.Until([&] { return dialog.field->text() == "a"; })) << "the dialog's field";
    test.user.Click(owned);
    EXPECT_TRUE(test.Until([&] { return ownedClicks == 1; })) << "the window the dialog owns";
    dialog.hide();
  }
  {
    SCOPED_TRACE("after the dialog");
    ASSERT_TRUE(test.Until([&] { return !test.other.BlockedByModal(); }));
    test.other.log.clear();
    test.user.Click(test.other);
    EXPECT_TRUE(test.Until([&] { return test.other.log == "click "; })) << test.other.log;
  }
  // Whatever the server sent has reached the program.
  EXPECT_TRUE(test.wm.CaughtUp());
  EXPECT_EQ(test.ui.beeps, 0);
}

}  // namespace
