// The user's input to a window that a modal dialog blocks, which Qt refuses
// before the program sees any event: at a real X server under a window
// manager (openbox) each press given to such a window (a click, a key, the
// close box) rings the bell once and brings the dialog that blocks it
// forward, on top and active, shown again with its owner where the window
// manager minimized or shaded them or showed them on another desktop; a
// wheel turn there is no press and does nothing. Input to a window no
// dialog blocks, to the dialog and to what it owns is taken, with no bell.
// What the screen shows is read from the server.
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
#include <xcb/xtest.h>

#include "framework/blockedwindowinput.h"
#include "framework/job.h"
#include "framework/uirecorder.h"
#include "framework/window.h"
#include "framework/xclientmessages.h"
#include "framework/xframeextents.h"
#include "support/eventwait.h"
#include "support/xserver.h"

namespace {

using testsupport::Answerable;
using testsupport::HasTheKeyboard;
using testsupport::Unanswerable;
using testsupport::WindowManager;

// A document window that writes the clicks, keys and wheel turns that reach
// it in `log`. Its dialogs, centred over it, leave its corners free.
class LoggingWindow : public rb::Window {
 public:
  LoggingWindow(const std::string& title, int left, int top) : rb::Window(300, 200, title) {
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
  bool Event_MouseWheel(int, int, int, int) override {
    log += "wheel ";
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

// The windows of a test, framed and shown by the window manager, and the
// user at the server. The other window lies over the owner and its dialogs,
// so that a dialog brought forward shows on top only once the window
// manager has done with the press on it.
class BlockedInput {
 public:
  BlockedInput() : owner("Owner", 0, 0), other("Other", 200, 100) {
    owner.Show();
    other.Show();
  }

  // Waits, asking the window manager to catch up, until `done` holds and
  // still holds once it has caught up again: what the program asked of it
  // while `done` came to hold (a raise, an activation) is dealt with before
  // the test's next step, which it would otherwise undo.
  bool Until(const std::function<bool()>& done) {
    const auto caughtUpAndDone = [&] { return wm.CaughtUp() && done(); };
    return ProcessEventsUntil([&] { return caughtUpAndDone() && caughtUpAndDone(); }, 10000);
  }

  // Where the user points at `window`: a bottom corner that neither the
  // other window nor a dialog of the test covers.
  QPoint Reach(const LoggingWindow& window) const {
    return &window == &owner ? QPoint(15, window.height() - 15) : QPoint(window.width() - 15, window.height() - 15);
  }

  WindowManager wm;
  testsupport::XUser user;
  rb::UiRecorder ui;
  LoggingWindow owner;
  LoggingWindow other;
};

constexpr uint32_t kShift = 0xffe1;

// What the user gives `window` through the server: a click, a key (which
// goes to the window the server gives the keyboard to), the close box, each
// a press; or a turn of the wheel, which is none.
struct Press {
  const char* name;
  std::function<void(BlockedInput&, const LoggingWindow& window)> give;
  bool typed = false;
  bool press = true;
};

const Press kClick = {
    "a click", [](BlockedInput& test, const LoggingWindow& window) { test.user.Click(window, test.Reach(window)); }};
// Shift pressed alone and let go is no press, as in the program's windows.
const Press kKey = {"a key after Shift alone",
                    [](BlockedInput& test, const LoggingWindow&) {
                      test.user.Type(kShift);
                      test.user.Type('a');
                    },
                    true};
const Press kCloseBox = {"the close box",
                         [](BlockedInput&, const LoggingWindow& window) { WindowManager::Close(window); }};
// Button 4: the wheel turned up a step.
const Press kWheel = {"a wheel turn",
                      [](BlockedInput& test, const LoggingWindow& window) {
                        test.user.PointAt(window, test.Reach(window));
                        xcb_connection_t* connection = rb::XConnection();
                        for (const uint8_t type : {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE})
                          xcb_test_fake_input(connection, type, 4, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
                        xcb_flush(connection);
                      },
                      false, false};

// Whether the window manager shows the top-level `window` on the desktop
// the user is on.
bool ShownOnTheUsersDesktop(const QWidget& window) {
  return WindowManager::Shown(window) && WindowManager::DesktopOf(window) == WindowManager::CurrentDesktop();
}

// A desktop other than the one the user is on.
uint32_t AnotherDesktop() { return WindowManager::CurrentDesktop() == 0u ? 1 : 0; }

// How the dialog went out of sight, whether it is, and the presses the
// user can give the blocked window then.
struct OutOfSight {
  const char* name;
  std::function<void(const QWidget& dialog, const QWidget& owner)> hide;
  std::function<bool(const QWidget& window)> hidden;
  std::vector<Press> presses;
};

// The window manager gives the keyboard to the window left on the screen;
// Qt asks it to give it to the dialog instead, which waits until the dialog
// shows.
const OutOfSight kOwnerMinimized = {"its owner minimized",
                                    [](const QWidget&, const QWidget& owner) { WindowManager::Minimize(owner); },
                                    [](const QWidget& window) { return !WindowManager::Shown(window); },
                                    {kWheel, kClick, kKey, kCloseBox}};
// Any window the window manager gives the keyboard to now hands it on to
// the dialog at once (Qt asks), which shows it: no key reaches the blocked
// window.
const OutOfSight kShaded = {"it and its owner shaded",
                            [](const QWidget& dialog, const QWidget& owner) {
                              WindowManager::Shade(owner);
                              WindowManager::Shade(dialog);
                            },
                            [](const QWidget& window) { return WindowManager::Shaded(window); },
                            {kClick, kCloseBox}};
// As a pager sends them; the window manager keeps the keyboard on the
// desktop the user is on, and activates no window on another.
const OutOfSight kOnAnotherDesktop = {"it and its owner on another desktop",
                                      [](const QWidget& dialog, const QWidget& owner) {
                                        WindowManager::SendToDesktop(dialog, AnotherDesktop());
                                        WindowManager::SendToDesktop(owner, AnotherDesktop());
                                      },
                                      [](const QWidget& window) { return !ShownOnTheUsersDesktop(window); },
                                      {kClick, kKey, kCloseBox}};
// A window on every desktop stays there: out of sight is minimized, or
// shown on one desktop only.
const OutOfSight kOnEveryDesktop = {"it and its owner on every desktop, its owner minimized",
                                    [](const QWidget& dialog, const QWidget& owner) {
                                      WindowManager::SendToDesktop(dialog, rb::kXAllDesktops);
                                      WindowManager::SendToDesktop(owner, rb::kXAllDesktops);
                                      WindowManager::Minimize(owner);
                                    },
                                    [](const QWidget& window) {
                                      return !WindowManager::Shown(window) ||
                                             WindowManager::DesktopOf(window) != rb::kXAllDesktops;
                                    },
                                    {kClick}};

// Each press given to a window blocked by Qt's dialog (the print dialog of
// a window's print), or by the progress window of a job, while the dialog
// is out of sight: one bell, the press carried out nowhere, and the dialog
// shown again with its owner, on top of every window and active. A wheel
// turn there rings no bell, scrolls nothing and leaves the dialog where it
// is.
TEST(BlockedWindowInput, EachPressOnAWindowADialogBlocksBellsOnceAndShowsTheDialogOnTop) {
  if (testsupport::RanUnderAnXServer(
          "BlockedWindowInput.EachPressOnAWindowADialogBlocksBellsOnceAndShowsTheDialogOnTop"))
    return;
  for (const bool ofAJob : {false, true}) {
    SCOPED_TRACE(ofAJob ? "the progress window of a job" : "Qt's dialog");
    BlockedInput test;
    ASSERT_TRUE(test.wm.Running());
    ASSERT_TRUE(test.wm.HasDesktops(2));
    ASSERT_TRUE(test.user.HasKey('a') && test.user.HasKey(kShift));
    std::unique_ptr<rb::Job> job;
    std::unique_ptr<QWidget> dialog;
    if (ofAJob) {
      job = std::make_unique<rb::Job>(&test.owner);
      // Modal over every window, owned by none.
      auto progress = std::make_unique<rb::Window>(200, 80, "Progress", rb::Window::kModal);
      progress->SetDeleteOnClose(false);
      // Under the other window, apart from where the user gives it his
      // input.
      progress->SetPosition(150, 150);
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
    for (const OutOfSight& way : {kOwnerMinimized, kShaded, kOnAnotherDesktop, kOnEveryDesktop}) {
      for (const Press& press : way.presses) {
        SCOPED_TRACE(std::string(press.name) + " with the dialog out of sight, " + way.name);
        way.hide(*dialog, owner);
        // A hide that failed ends its row only: the other rows still run.
        if (!test.Until([&] {
              return way.hidden(*dialog) && way.hidden(owner) && (!press.typed || HasTheKeyboard(test.other));
            })) {
          ADD_FAILURE() << "not out of sight";
          continue;
        }
        const int bells = test.ui.beeps;
        press.give(test, test.other);
        if (press.press) {
          EXPECT_TRUE(test.Until([&] {
            return test.ui.beeps > bells && !way.hidden(*dialog) && !way.hidden(owner) && Answerable(*dialog);
          })) << test.ui.beeps - bells
              << " bells; the dialog" << (way.hidden(*dialog) ? " hidden" : "") << Unanswerable(*dialog)
              << ", its owner " << (way.hidden(owner) ? "hidden" : "shown");
          EXPECT_EQ(test.ui.beeps, bells + 1);
        } else {
          // Once the program has read it.
          ASSERT_TRUE(test.wm.CaughtUp());
          EXPECT_EQ(test.ui.beeps, bells);
          EXPECT_TRUE(way.hidden(*dialog));
        }
        EXPECT_EQ(test.other.log, "");
        EXPECT_FALSE(test.other.IsClosing());
      }
    }
    dialog->hide();
  }
}

// A press on a window that a dialog of its own blocks, while another
// window has one too, brings forward the dialog over the pressed window,
// whichever was shown last; once a dialog modal over every window shows,
// that one, which blocks the others (Qt hands the keyboard of a window it
// blocks to that one itself, but shows no window the window manager
// minimized).
TEST(BlockedWindowInput, APressBringsForwardTheDialogThatBlocksThePressedWindow) {
  if (testsupport::RanUnderAnXServer("BlockedWindowInput.APressBringsForwardTheDialogThatBlocksThePressedWindow"))
    return;
  const OutOfSight shadedAlone = {
      "shaded", [](const QWidget& dialog, const QWidget&) { WindowManager::Shade(dialog); }, kShaded.hidden, {}};
  for (const bool ownersFirst : {true, false}) {
    SCOPED_TRACE(ownersFirst ? "the owner's dialog shown first" : "the other window's dialog shown first");
    BlockedInput test;
    ASSERT_TRUE(test.wm.Running());
    QtDialog ownersDialog(&test.owner);
    QtDialog othersDialog(&test.other);
    for (QtDialog* dialog :
         ownersFirst ? std::vector{&ownersDialog, &othersDialog} : std::vector{&othersDialog, &ownersDialog}) {
      dialog->setWindowModality(Qt::WindowModal);
      dialog->show();
    }
    ASSERT_TRUE(test.Until([&] {
      return test.owner.BlockedByModal() && test.other.BlockedByModal() && WindowManager::FrameOf(ownersDialog) &&
             WindowManager::FrameOf(othersDialog);
    }));
    // `blocker`, put out of sight `way`, comes forward at `press` on
    // `pressed`.
    const auto bringsForward = [&](LoggingWindow& pressed, const QWidget& blocker, const OutOfSight& way,
                                   const Press& press) {
      SCOPED_TRACE(std::string(press.name) + " on " + pressed.windowTitle().toStdString() + ", the dialog " + way.name);
      const QWidget& owner = *blocker.parentWidget();
      way.hide(blocker, owner);
      ASSERT_TRUE(test.Until([&] { return way.hidden(blocker); }));
      const int bells = test.ui.beeps;
      press.give(test, pressed);
      EXPECT_TRUE(test.Until([&] {
        return test.ui.beeps > bells && !way.hidden(blocker) && !way.hidden(owner) && Answerable(blocker);
      })) << test.ui.beeps - bells
          << " bells; the dialog" << (way.hidden(blocker) ? " hidden" : "") << Unanswerable(blocker) << ", its owner "
          << (way.hidden(owner) ? "hidden" : "shown");
      EXPECT_EQ(test.ui.beeps, bells + 1);
      EXPECT_EQ(pressed.log, "");
      EXPECT_FALSE(pressed.IsClosing());
    };
    for (const Press& press : {kClick, kCloseBox}) {
      bringsForward(test.owner, ownersDialog, shadedAlone, press);
      bringsForward(test.other, othersDialog, shadedAlone, press);
    }
    QtDialog overEvery(&test.owner);
    overEvery.setWindowModality(Qt::ApplicationModal);
    overEvery.show();
    ASSERT_TRUE(test.Until([&] {
      return rb::BlockedWindowInput::Blocks(ownersDialog) && rb::BlockedWindowInput::Blocks(othersDialog) &&
             WindowManager::FrameOf(overEvery);
    }));
    bringsForward(test.owner, overEvery, shadedAlone, kCloseBox);
    bringsForward(test.other, overEvery, kOwnerMinimized, kClick);
  }
}

// Input the user gives where no modal dialog blocks it is taken, with no
// bell: a window while no dialog shows (a wheel turn too), the dialog itself (its button, its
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
    kWheel.give(test, test.other);
    EXPECT_TRUE(test.Until([&] { return test.other.log == "click key wheel "; })) << test.other.log;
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
