// Jobs (framework/job.h) under the user's hand: a window that closes, or
// whose job runs (or its owner's), takes nothing of the user's; a close the
// user asks meanwhile beeps and the job goes on; no window is freed while a job
// runs; no sheet opens while a job or a yield runs; the windows a job holds
// show the busy pointer. Every input arrives as real Qt events through the
// application.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include "framework/application.h"
#include "framework/canvas.h"
#include "framework/editfield.h"
#include "framework/eventpump.h"
#include "framework/job.h"
#include "framework/listbox.h"
#include "framework/menuitem.h"
#include "framework/mousecursor.h"
#include "framework/pushbutton.h"
#include "framework/scheduler.h"
#include "framework/scrollbar.h"
#include "framework/uirecorder.h"
#include "framework/window.h"
#include "framework/windowsystemevents.h"
#include "framework/xclientmessages.h"
#include "framework/xpointer.h"
#include "support/dropdelivery.h"
#include "support/eventwait.h"
#include "support/xserver.h"

namespace {

// File (Close, Cmd+W, the close item) and View (Sort by name, Cmd+1).
std::unique_ptr<rb::MenuItem> JobBar() {
  auto bar = std::make_unique<rb::MenuItem>("Menu");
  rb::MenuItem* file = bar->Append(std::make_unique<rb::MenuItem>("UntitledMenu14", "File"));
  rb::MenuItem* close = file->Append(std::make_unique<rb::MenuItem>("FileClose", "Close", rb::MenuItem::kClose));
  close->SetKeyboardShortcut("Cmd+W");
  rb::MenuItem* view = bar->Append(std::make_unique<rb::MenuItem>("UntitledMenu3", "View"));
  view->Append(std::make_unique<rb::MenuItem>("SortName", "Enzyme"))->SetKeyboardShortcut("Cmd+1");
  return bar;
}

// A document window whose button, canvas, scroll bar, list (which takes
// dropped text) and commands write what reached them in `log`.
class JobWindow : public rb::Window {
 public:
  JobWindow(rb::MenuItem* bar, const std::string& title) : rb::Window(300, 200, title) {
    SetDeleteOnClose(false);
    SetMenuBar(bar);
    button = new rb::PushButton(this, "Go", 10, 10, 80, 20, "Go");
    button->Action = [this] { log += "button "; };
    canvas = new rb::Canvas(this, "Pane", 10, 40, 200, 100);
    canvas->SetAcceptFocus(true);
    canvas->MouseDown = [this](int, int) {
      log += "canvas ";
      return false;
    };
    canvas->MouseWheel = [this](int, int, int, int) {
      log += "wheel ";
      return true;
    };
    canvas->KeyDown = [this](const std::string&) {
      log += "key ";
      return true;
    };
    scrollbar = new rb::ScrollBar(this, "Bar", 280, 0, 16, 200);
    scrollbar->setRange(0, 100);
    scrollbar->ValueChanged = [this] { log += "scroll "; };
    list = new rb::Listbox(this, "Names", 220, 40, 50, 100);
    for (const char* name : {"alpha", "beta", "cut"}) list->AddRow(name);
    list->SetListIndex(0);
    list->AcceptTextDrop();
    list->Change = [this] { log += "list "; };
    list->DropObject = [this](const rb::DragItem&) { log += "drop "; };
    AddMenuHandler("FileClose", [this](int) {
      log += "close ";
      Close();
      return true;
    });
    AddMenuHandler("SortName", [this](int) {
      log += "sort ";
      return true;
    });
    RaiseOpen();
  }
  void Event_EnableMenuItems() override {
    EnableMenuItem("FileClose");
    EnableMenuItem("SortName");
  }

  rb::PushButton* button = nullptr;
  rb::Canvas* canvas = nullptr;
  rb::ScrollBar* scrollbar = nullptr;
  rb::Listbox* list = nullptr;
  std::string log;
};

// Text dragged over the list, each drag event sent as Qt's window sends it
// to the widget that takes drops there (the list's viewport), also once the
// window has hidden; `log` says what the list answers.
QWidget* DropSite(JobWindow& w) {
  QWidget* site = w.list->viewport();
  while (!site->acceptDrops()) site = site->parentWidget();
  return site;
}

const QMimeData& DraggedText() {
  static QMimeData* const text = [] {
    auto* data = new QMimeData;
    data->setText("EcoRI");
    return data;
  }();
  return *text;
}

constexpr QPoint kOverTheList(10, 10);

void DragEnter(JobWindow& w) {
  QDragEnterEvent enter(kOverTheList, Qt::CopyAction, &DraggedText(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(DropSite(w), &enter);
  if (enter.isAccepted()) w.log += "taken ";
}

// A move carries the answer the list gave the drag before; the list may
// change it.
void DragMove(JobWindow& w) {
  QDragMoveEvent move(kOverTheList, Qt::CopyAction, &DraggedText(), Qt::LeftButton, Qt::NoModifier);
  move.setAccepted(true);
  QApplication::sendEvent(DropSite(w), &move);
  if (move.isAccepted()) w.log += "taken ";
}

void Drop(JobWindow& w) {
  QDropEvent drop(QPointF(kOverTheList), Qt::CopyAction, &DraggedText(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(DropSite(w), &drop);
}

// Runs `run` inside the delivery of an event, as a handler runs: a delete
// asked for there is one Qt may run in a loop nested under it.
void InsideAnEvent(const std::function<void()>& run) {
  class Handler : public QObject {
   public:
    explicit Handler(const std::function<void()>& run) : run_(run) {}
    bool event(QEvent* e) override {
      if (e->type() != QEvent::User) return QObject::event(e);
      run_();
      return true;
    }

   private:
    const std::function<void()>& run_;
  } handler(run);
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&handler, &event);
}

TEST(GuiJobs, NothingOfTheUsersReachesAWindowThatClosesOrRunsAJob) {
  auto bar = JobBar();
  rb::Application app;
  const struct Input {
    const char* name;
    std::function<void(JobWindow&)> send;
    const char* logged;  // in a window free to take it
    bool press;          // beeps in a window whose job runs
    // A drag entered the list while the window was free: the input is
    // what it sends next.
    bool afterADragEntered = false;
  } inputs[] = {
      {"a click on a button", [](JobWindow& w) { QTest::mouseClick(w.button, Qt::LeftButton); }, "button ", true},
      {"a click on a canvas", [](JobWindow& w) { QTest::mouseClick(w.canvas, Qt::LeftButton); }, "canvas ", true},
      {"the wheel over a canvas",
       [](JobWindow& w) {
         const QPointF at(50, 50);
         QWheelEvent wheel(at, w.canvas->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
         QApplication::sendEvent(w.canvas, &wheel);
       },
       "wheel ", false},
      {"a key in a canvas",
       [](JobWindow& w) {
         w.canvas->setFocus();
         QTest::keyClick(w.canvas, Qt::Key_A);
       },
       "key ", true},
      {"a click on a scroll bar",
       [](JobWindow& w) { QTest::mouseClick(w.scrollbar, Qt::LeftButton, Qt::NoModifier, QPoint(8, 180)); }, "scroll ",
       true},
      {"a shortcut", [](JobWindow& w) { QTest::keyClick(&w, Qt::Key_1, Qt::ControlModifier); }, "sort ", true},
      {"a command chosen in its menu", [&bar, &app](JobWindow& w) { app.Choose(bar->Find("SortName"), &w); }, "sort ",
       true},
      {"text an input method commits to a list",
       [](JobWindow& w) {
         w.list->setFocus();
         QInputMethodEvent commit;
         commit.setCommitString("c");
         QApplication::sendEvent(w.list, &commit);
       },
       "list ", true},
      {"text dropped on a list", [](JobWindow& w) { testsupport::DeliverDrop(w.list, kOverTheList, DraggedText()); },
       "drop ", false},
      {"a drag entering a list", DragEnter, "taken ", false},
      {"a drag moving on over a list", DragMove, "taken ", false, true},
      {"the drop of a drag over a list", Drop, "drop ", false, true},
  };
  const struct State {
    const char* name;
    // Puts the window in the state, sends the input there, and leaves.
    std::function<void(JobWindow& w, JobWindow& owner, const std::function<void()>& send)> in;
    bool takes;
  } states[] = {
      {"a window free to take it", [](JobWindow&, JobWindow&, const std::function<void()>& send) { send(); }, true},
      {"a closing window",
       [](JobWindow& w, JobWindow&, const std::function<void()>& send) {
         w.Close();
         send();
       },
       false},
      {"a window whose job runs",
       [](JobWindow& w, JobWindow&, const std::function<void()>& send) {
         rb::Job job(&w);
         send();
       },
       false},
      {"a window whose owner's job runs",
       [](JobWindow& w, JobWindow& owner, const std::function<void()>& send) {
         w.SetJobOwner(&owner);
         rb::Job job(&owner);
         send();
       },
       false},
      {"a window while another window's job runs",
       [](JobWindow&, JobWindow& other, const std::function<void()>& send) {
         rb::Job job(&other);
         send();
       },
       false},
      {"a modal window (the job's dialog) while a job runs",
       [](JobWindow& w, JobWindow& other, const std::function<void()>& send) {
         w.setWindowModality(Qt::ApplicationModal);
         rb::Job job(&other);
         send();
       },
       true},
  };
  for (const State& state : states) {
    for (const Input& input : inputs) {
      SCOPED_TRACE(std::string(input.name) + " to " + state.name);
      rb::UiRecorder ui;
      JobWindow owner(bar.get(), "Owner");
      JobWindow w(bar.get(), "Window");
      w.Show();
      if (input.afterADragEntered) DragEnter(w);
      w.log.clear();
      state.in(w, owner, [&] { input.send(w); });
      EXPECT_EQ(w.log, state.takes ? input.logged : "");
      const bool beeps = !state.takes && input.press && !w.IsClosing();
      EXPECT_EQ(ui.beeps, beeps ? 1 : 0);
    }
  }
}

// Ctrl+W and the window manager's close (its close box) of a window whose
// job runs: the window stays open, the job goes on, whatever steps it is in
// (even those that stop when asked: only the progress window asks a stop),
// and the user hears one beep. The program's own close goes on.
TEST(GuiJobs, ACloseTheUserAsksDuringAJobBeepsAndTheJobGoesOn) {
  auto bar = JobBar();
  rb::Application app;
  const struct Close {
    const char* name;
    std::function<void(JobWindow&)> ask;
  } closes[] = {
      {"Ctrl+W", [](JobWindow& w) { QTest::keyClick(&w, Qt::Key_W, Qt::ControlModifier); }},
      {"the window manager's close", [](JobWindow& w) { w.close(); }},
  };
  for (const Close& close : closes) {
    for (const bool stops : {false, true}) {
      SCOPED_TRACE(close.name +
                   std::string(stops ? ", in a job's steps that stop when asked" : ", a job that runs on"));
      rb::UiRecorder ui;
      JobWindow w(bar.get(), "Window");
      w.Show();
      bool stopAsked = false;
      {
        rb::Job job(&w);
        std::optional<rb::Job::StopsWhenAsked> stopping;
        if (stops) stopping.emplace();
        close.ask(w);
        stopAsked = rb::Job::StopAsked();
      }
      EXPECT_FALSE(w.IsClosing());
      EXPECT_EQ(w.log, "");
      EXPECT_FALSE(stopAsked);
      EXPECT_EQ(ui.beeps, 1);
    }
  }
  JobWindow w(bar.get(), "Closed by the program");
  w.Show();
  {
    rb::Job job(&w);
    w.Close();
    EXPECT_TRUE(w.IsClosing());
  }
}

// A job's progress window: modal over every window while it shows.
class JobProgress : public rb::Window {
 public:
  JobProgress() : rb::Window(400, 64, "Progress", kModal) {
    SetDeleteOnClose(false);
    setWindowModality(Qt::ApplicationModal);
  }
};

// While the progress window of a job shows, modal over every window, Qt
// refuses the window manager's close of the other windows before any close
// event. The close of the job's window, or of any other, beeps once and
// leaves the window open, and the job goes on, even in steps that stop when
// asked (only the progress window asks a stop). The test runs itself again
// on an X server of its own, without a window manager, and sends the closes
// as one.
TEST(GuiJobs, AWindowManagerCloseOfAWindowBehindAProgressWindowBeepsAndTheJobGoesOn) {
  if (testsupport::RanUnderAnXServer("GuiJobs.AWindowManagerCloseOfAWindowBehindAProgressWindowBeepsAndTheJobGoesOn"))
    return;
  auto bar = JobBar();
  rb::Application app;
  for (const bool closesTheJobsWindow : {true, false}) {
    for (const bool stops : {false, true}) {
      SCOPED_TRACE(std::string(closesTheJobsWindow ? "the job's window" : "another window") +
                   (stops ? ", a job in steps that stop when asked" : ", a job that runs on"));
      rb::UiRecorder ui;
      JobWindow saving(bar.get(), "Saving");
      JobWindow other(bar.get(), "Other");
      saving.Show();
      other.Show();
      JobProgress progress;
      JobWindow& closed = closesTheJobsWindow ? saving : other;
      bool stopAsked = false;
      {
        rb::Job job(&saving);
        std::optional<rb::Job::StopsWhenAsked> stopping;
        if (stops) stopping.emplace();
        progress.Show();
        ASSERT_TRUE(ProcessEventsUntil([&] { return closed.BlockedByModal(); })) << "blocked by the progress window";
        testsupport::XUser().CloseBox(closed);
        EXPECT_TRUE(ProcessEventsUntil([&] { return ui.beeps > 0; })) << "no bell";
        // Whatever else the close brought has come by now.
        ASSERT_NE(rb::DeliverEventsSentUpToNow(), 0u) << "the server never answered";
        stopAsked = rb::Job::StopAsked();
        progress.Hide();
      }
      EXPECT_FALSE(closed.IsClosing());
      EXPECT_FALSE(stopAsked);
      EXPECT_EQ(ui.beeps, 1);
    }
  }
}

// The read of a job's stop before a question delivers what waits now as
// one of the job's yields, where a job that stops when asked runs; elsewhere
// it delivers nothing, and what waits stays for the next turn of the pump.
TEST(GuiJobs, TheReadOfAStopBeforeAQuestionDeliversWhatWaitsOnlyInAJobThatStopsWhenAsked) {
  const struct {
    const char* name;
    bool job;
    bool stops;
  } cases[] = {
      {"no job", false, false},
      {"a job that cannot stop", true, false},
      {"a job that stops when asked", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool delivered = false;
    bool asAYield = false;
    bool stopAsked = true;
    {
      std::optional<rb::Job> job;
      if (c.job) job.emplace(nullptr);
      std::optional<rb::Job::StopsWhenAsked> stopping;
      if (c.stops) stopping.emplace();
      QMetaObject::invokeMethod(
          qApp,
          [&] {
            delivered = true;
            asAYield = rb::InsideYield();
          },
          Qt::QueuedConnection);
      stopAsked = rb::Job::StopAskedBeforeAQuestion();
      EXPECT_EQ(delivered, c.stops);
      EXPECT_EQ(asAYield, c.stops);
    }
    EXPECT_FALSE(stopAsked);
    QCoreApplication::processEvents();  // what waited goes
  }
}

// Yields until `done` holds, for at most `timeoutMs`; the result is the
// read of done() that ended the wait.
bool YieldUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  return TurnUntil(done, timeoutMs, [] { rb::YieldToScheduler(); });
}

// A click, a key and the close box, given at a real X server while a job
// runs, to the job's window or to another: none is carried out, then or
// after the job, and each press beeps once. A job that yields refuses them
// as they arrive; one that does not refuses, when it ends, what waited
// meanwhile. The program's event pump delivers the yields' events.
TEST(GuiJobs, InputGivenDuringAJobIsRefusedNeverCarriedOutAfterIt) {
  if (testsupport::RanUnderAnXServer("GuiJobs.InputGivenDuringAJobIsRefusedNeverCarriedOutAfterIt")) return;
  auto bar = JobBar();
  rb::Application app;
  rb::InstallEventPump();
  for (const bool yields : {true, false}) {
    for (const bool toTheJobsWindow : {true, false}) {
      SCOPED_TRACE(std::string(yields ? "a job that yields" : "a job that does not yield") +
                   (toTheJobsWindow ? ", input to its window" : ", input to another window"));
      rb::UiRecorder ui;
      JobWindow working(bar.get(), "Working");
      JobWindow other(bar.get(), "Other");
      working.SetPosition(0, 0);
      other.SetPosition(400, 0);
      working.Show();
      other.Show();
      JobWindow& target = toTheJobsWindow ? working : other;
      // With no window manager to give it, the window takes the keyboard
      // itself once it shows.
      ASSERT_TRUE(ProcessEventsUntil([&] {
        if (!working.windowHandle()->isExposed() || !other.windowHandle()->isExposed()) return false;
        if (!target.isActiveWindow()) target.activateWindow();
        target.canvas->setFocus();
        return QApplication::focusWidget() == target.canvas;
      })) << "shown, the canvas with the keyboard";
      testsupport::XUser user;
      ASSERT_TRUE(user.HasKey('a'));
      {
        rb::Job job(&working);
        user.Click(*target.canvas);
        user.Type('a');
        user.CloseBox(target);
        if (yields) {
          EXPECT_TRUE(YieldUntil([&] { return ui.beeps == 3; })) << ui.beeps << " beeps while the job ran";
        }
      }
      EXPECT_EQ(ui.beeps, 3) << "when the job ended";
      // Whatever the server sent is delivered now, outside the job.
      ASSERT_NE(rb::DeliverEventsSentUpToNow(), 0u) << "the server never answered";
      EXPECT_EQ(target.log, "");
      EXPECT_FALSE(target.IsClosing());
      EXPECT_EQ(ui.beeps, 3);
    }
  }
  rb::RemoveEventPump();
}

// Counts the window manager's closes (WM_DELETE_WINDOW) that reach the
// program, before the program's own filters see them.
class ClosesReceived : public QAbstractNativeEventFilter {
 public:
  ClosesReceived()
      : protocols_(rb::XAtom(rb::XConnection(), "WM_PROTOCOLS")),
        deleteWindow_(rb::XAtom(rb::XConnection(), "WM_DELETE_WINDOW")) {
    // The filter installed last sees an event first.
    qGuiApp->installNativeEventFilter(this);
  }
  ~ClosesReceived() override { qGuiApp->removeNativeEventFilter(this); }
  ClosesReceived(const ClosesReceived&) = delete;
  ClosesReceived& operator=(const ClosesReceived&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    const xcb_client_message_event_t* request = rb::ClientMessageOf(eventType, message, protocols_);
    if (request != nullptr && request->data.data32[0] == deleteWindow_) ++count;
    return false;
  }

  int count = 0;

 private:
  xcb_atom_t protocols_;
  xcb_atom_t deleteWindow_;
};

// The user's closes given through a window manager (openbox:
// _NET_CLOSE_WINDOW, which it turns into WM_DELETE_WINDOW) while a job runs
// land at varied moments of it: while it yields, as its progress window
// (modal over every window) opens, as it closes, with it showing or not,
// to the job's window and to another. Every close the program receives is
// refused with a bell, once, and no window closes.
TEST(GuiJobs, EveryCloseGivenThroughTheWindowManagerDuringAJobBeeps) {
  if (testsupport::RanUnderAnXServer("GuiJobs.EveryCloseGivenThroughTheWindowManagerDuringAJobBeeps")) return;
  auto bar = JobBar();
  rb::Application app;
  rb::InstallEventPump();
  testsupport::WindowManager wm;
  ASSERT_TRUE(wm.Running());
  rb::UiRecorder ui;
  JobWindow working(bar.get(), "Working");
  JobWindow other(bar.get(), "Other");
  working.Show();
  other.Show();
  JobProgress progress;
  ASSERT_TRUE(ProcessEventsUntil([&] {
    return wm.CaughtUp() && testsupport::WindowManager::FrameOf(working) && testsupport::WindowManager::FrameOf(other);
  })) << "framed by the window manager";
  const ClosesReceived received;
  constexpr int kCloses = 45;
  {
    rb::Job job(&working);
    for (int k = 0; k < kCloses; ++k) {
      SCOPED_TRACE("close " + std::to_string(k + 1));
      testsupport::WindowManager::Close(k % 2 == 0 ? working : other);
      if (k % 3 == 0) progress.Show();
      if (k % 3 == 1) progress.Hide();
      for (int yields = 0; yields < k % 4 * 1024; ++yields) rb::YieldToScheduler();
      // openbox may hold the close until another event reaches it.
      if (!YieldUntil([&] { return received.count > k; }, 2000)) {
        ASSERT_TRUE(wm.CaughtUp());
      }
      ASSERT_TRUE(YieldUntil([&] { return received.count > k; })) << "the window manager sent no WM_DELETE_WINDOW";
      ASSERT_EQ(received.count, k + 1);
      // The first close not told ends the test: the others would wait as long.
      ASSERT_TRUE(YieldUntil([&] { return ui.beeps > k; })) << "no bell";
      ASSERT_EQ(ui.beeps, k + 1) << (progress.isVisible() ? "the progress window showing" : "no progress window");
    }
    progress.Hide();
  }
  EXPECT_EQ(ui.beeps, kCloses);
  EXPECT_FALSE(working.IsClosing());
  EXPECT_FALSE(other.IsClosing());
  rb::RemoveEventPump();
}

// A window manager relays the user's click on a close box (WM_DELETE_WINDOW
// stamped with the click's time) when it gets to it, which may be after the
// job it was given in has ended and delivered what waited: a close stamped
// before the job's end is refused with one bell, the window kept; one
// stamped 0 (time unknown) or after the end closes the window.
TEST(GuiJobs, AWindowManagersCloseGivenDuringAJobAndRelayedAfterItBeeps) {
  if (testsupport::RanUnderAnXServer("GuiJobs.AWindowManagersCloseGivenDuringAJobAndRelayedAfterItBeeps")) return;
  auto bar = JobBar();
  rb::Application app;
  rb::InstallEventPump();
  testsupport::XUser user;
  enum class Given { kDuringTheJob, kAtNoTimeTold, kAfterTheJob };
  const struct {
    Given given;
    const char* name;
    bool closes;
  } rows[] = {
      {Given::kDuringTheJob, "stamped during the job", false},
      {Given::kAtNoTimeTold, "stamped 0", true},
      {Given::kAfterTheJob, "stamped after the job", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    rb::UiRecorder ui;
    JobWindow working(bar.get(), "Working");
    working.Show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return working.windowHandle()->isExposed(); }));
    uint32_t duringTheJob = 0;
    {
      rb::Job job(&working);
      duringTheJob = rb::DeliverEventsSentUpToNow();
      ASSERT_NE(duringTheJob, 0u) << "the server's time";
      // The job ends at a later time of the server's.
      ASSERT_TRUE(YieldUntil([&] { return rb::DeliverEventsSentUpToNow() != duringTheJob; }));
    }
    const uint32_t afterTheJob = rb::DeliverEventsSentUpToNow();
    ASSERT_NE(afterTheJob, 0u) << "the server's time";
    const uint32_t stamp = row.given == Given::kDuringTheJob  ? duringTheJob
                           : row.given == Given::kAfterTheJob ? afterTheJob
                                                              : XCB_CURRENT_TIME;
    user.CloseBox(working, stamp);
    ASSERT_TRUE(ProcessEventsUntil([&] { return working.IsClosing() || ui.beeps > 0; }))
        << "neither closed nor refused";
    // Whatever else the close brought has come by now.
    ASSERT_NE(rb::DeliverEventsSentUpToNow(), 0u) << "the server never answered";
    EXPECT_EQ(working.IsClosing(), row.closes);
    EXPECT_EQ(ui.beeps, row.closes ? 0 : 1);
  }
  rb::RemoveEventPump();
}

// Counts the mouse moves that reach a window from the window system.
class MovesSeen : public QObject {
 public:
  explicit MovesSeen(QWindow* window) : window_(window) { QCoreApplication::instance()->installEventFilter(this); }
  ~MovesSeen() override { QCoreApplication::instance()->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::MouseMove) ++count;
    return false;
  }

 private:
  QWindow* window_;
};

// A window with a control that has a cursor of its own (an edit field's
// I-beam) beside one that has none (a canvas).
class CursorWindow : public rb::Window {
 public:
  explicit CursorWindow(const std::string& title, Frame frame = kDocument) : rb::Window(300, 120, title, frame) {
    SetDeleteOnClose(false);
    field = new rb::EditField(this, "Field", 10, 10, 200, 24);
    canvas = new rb::Canvas(this, "Pane", 10, 50, 200, 60);
    RaiseOpen();
  }

  Qt::CursorShape Shown() const { return windowHandle()->cursor().shape(); }

  rb::EditField* field = nullptr;
  rb::Canvas* canvas = nullptr;
};

// The pointer moved over `control` as the window system moves it (the
// headless platform's pointer too, which Qt asks where it is when a window
// hides); the cursor its window shows then.
Qt::CursorShape ShownOver(QWidget& control) {
  QWindow* window = control.window()->windowHandle();
  const QPoint at = control.mapTo(control.window(), control.rect().center());
  QCursor::setPos(window->mapToGlobal(at));
  QTest::mouseMove(window, at);
  return window->cursor().shape();
}

// The same while a job yields: the move arrives among a yield's events.
Qt::CursorShape ShownOverDuringAYield(QWidget& control) {
  bool moved = false;
  QTimer::singleShot(0, [&] {
    ShownOver(control);
    moved = true;
  });
  EXPECT_TRUE(YieldUntil([&] { return moved; })) << "the move delivered in a yield";
  return control.window()->windowHandle()->cursor().shape();
}

// Runs `dialog` modal, as a job asks through it, and answers it once
// `inside` has run there.
void RunModal(CursorWindow& dialog, const std::function<void()>& inside) {
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(ProcessEventsUntil([&] { return dialog.windowHandle()->isExposed(); }));
    inside();
    dialog.Hide();
  });
  dialog.ShowModal();
}

// While a job that yields runs, the windows it holds show the wait cursor,
// over every control, those with a cursor of their own too, and whatever
// Qt sets as the pointer moves; a window opened meanwhile too; the job's
// dialog shows its own. When the last job ends each window shows again
// what its control under the pointer asks for, and no widget lost its own
// cursor. A job that never yields changes nothing.
TEST(GuiJobs, TheWindowsAJobHoldsShowTheBusyPointerFromItsFirstYieldUntilTheLastJobEnds) {
  rb::Application app;
  rb::InstallEventPump();
  CursorWindow working("Working");
  CursorWindow other("Other");
  // A window with a cursor of its own, which it keeps.
  other.setCursor(Qt::PointingHandCursor);
  CursorWindow closed("Closed during the job");
  // Apart, so that the pointer over one is over no other.
  working.SetPosition(0, 0);
  other.SetPosition(400, 0);
  closed.SetPosition(0, 200);
  for (CursorWindow* w : {&working, &other, &closed}) w->Show();
  ASSERT_TRUE(
      ProcessEventsUntil([&] { return working.windowHandle()->isExposed() && other.windowHandle()->isExposed(); }));
  ASSERT_EQ(ShownOver(*other.canvas), Qt::PointingHandCursor);
  ASSERT_EQ(ShownOver(*working.canvas), Qt::ArrowCursor);
  ASSERT_EQ(ShownOver(*working.field), Qt::IBeamCursor);
  {
    rb::Job job(&working);
    rb::Job nested(nullptr);
    EXPECT_EQ(working.Shown(), Qt::IBeamCursor) << "a job that never yields";
    EXPECT_EQ(other.Shown(), Qt::PointingHandCursor) << "a job that never yields";
  }
  EXPECT_EQ(working.Shown(), Qt::IBeamCursor) << "after a job that never yielded";
  {
    rb::Job job(&working);
    EXPECT_TRUE(YieldUntil([&] { return working.Shown() == Qt::WaitCursor; })) << "from the job's first yield";
    for (CursorWindow* w : {&other, &closed}) EXPECT_EQ(w->Shown(), Qt::WaitCursor) << w->Title();
    EXPECT_EQ(ShownOverDuringAYield(*working.canvas), Qt::WaitCursor);
    EXPECT_EQ(ShownOverDuringAYield(*working.field), Qt::WaitCursor) << "over a control with a cursor of its own";
    EXPECT_EQ(ShownOverDuringAYield(*other.canvas), Qt::WaitCursor) << "over a window with a cursor of its own";
    closed.Close();
    CursorWindow opened("Opened during the job");
    opened.SetPosition(0, 400);
    opened.Show();
    EXPECT_EQ(opened.Shown(), Qt::WaitCursor) << "as it shows";
    EXPECT_TRUE(YieldUntil([&] { return opened.windowHandle()->isExposed(); }));
    EXPECT_EQ(ShownOverDuringAYield(*opened.field), Qt::WaitCursor) << "a window opened during the job";
    // The job asks through its dialog twice, as a command asks again; in
    // between, hidden, the dialog is one of the windows the job holds.
    CursorWindow dialog("The job's dialog", rb::Window::kModal);
    dialog.SetPosition(400, 400);
    for (const char* run : {"first", "second"}) {
      RunModal(dialog, [&] {
        EXPECT_EQ(ShownOver(*dialog.field), Qt::IBeamCursor) << "over the job's dialog, " << run;
        EXPECT_EQ(ShownOver(*dialog.canvas), Qt::ArrowCursor) << "over the job's dialog, " << run;
        for (CursorWindow* w : {&working, &other, &opened}) EXPECT_EQ(w->Shown(), Qt::WaitCursor) << w->Title();
      });
      EXPECT_EQ(ShownOverDuringAYield(*working.field), Qt::WaitCursor) << "once the dialog hid";
    }
    opened.Close();
  }
  EXPECT_EQ(working.Shown(), Qt::IBeamCursor) << "after the last job, the pointer still over the edit field";
  EXPECT_EQ(other.Shown(), Qt::PointingHandCursor) << "after the last job";
  EXPECT_EQ(working.field->cursor().shape(), Qt::IBeamCursor);
  EXPECT_FALSE(working.testAttribute(Qt::WA_SetCursor)) << "a window with no cursor of its own still has none";
  EXPECT_EQ(ShownOver(*working.canvas), Qt::ArrowCursor);
  EXPECT_EQ(ShownOver(*other.field), Qt::IBeamCursor);
  EXPECT_EQ(ShownOver(*other.canvas), Qt::PointingHandCursor);
  rb::RemoveEventPump();
}

// The busy pointer as the X server shows it (read with XFixes), the pointer
// moved by the server (XTest): over the window a job holds, its edit field
// too, the wait cursor from the job's first yield, whatever Qt sets as the
// pointer moves there; over the job's dialog what the dialog shows, but the
// watch while an image save shows it, as over every window; after the last
// job what each control shows. A job that never yields changes nothing.
TEST(GuiJobs, TheServerShowsTheBusyPointerOverWhatAJobHoldsAndTheDialogsOwnOverItsDialog) {
  if (testsupport::RanUnderAnXServer(
          "GuiJobs.TheServerShowsTheBusyPointerOverWhatAJobHoldsAndTheDialogsOwnOverItsDialog"))
    return;
  rb::Application app;
  rb::InstallEventPump();
  const testsupport::PointerImage busy = testsupport::ServerImageOf(Qt::WaitCursor, QPoint(0, 500));
  const testsupport::PointerImage arrow = testsupport::ServerImageOf(Qt::ArrowCursor, QPoint(100, 500));
  const testsupport::PointerImage beam = testsupport::ServerImageOf(Qt::IBeamCursor, QPoint(200, 500));
  ASSERT_FALSE(busy.pixels.empty());
  ASSERT_NE(busy, arrow);
  ASSERT_NE(busy, beam);
  ASSERT_NE(arrow, beam);
  CursorWindow working("Working");
  CursorWindow dialog("The job's dialog", rb::Window::kModal);
  working.SetPosition(0, 0);
  dialog.SetPosition(400, 0);
  working.Show();
  ASSERT_TRUE(ProcessEventsUntil([&] { return working.windowHandle()->isExposed(); }));
  testsupport::XUser user;
  const testsupport::ShownPointer shown;
  const MovesSeen moves(working.windowHandle());
  const auto shows = [&](const testsupport::PointerImage& image) { return [&] { return shown.Image() == image; }; };
  user.PointAt(*working.canvas);
  ASSERT_TRUE(ProcessEventsUntil(shows(arrow))) << "before the job, over the canvas";
  user.PointAt(*working.field);
  ASSERT_TRUE(ProcessEventsUntil(shows(beam))) << "before the job, over the edit field";
  {
    rb::Job job(&working);
    EXPECT_TRUE(shown.Image() == beam) << "a job that never yields";
  }
  EXPECT_TRUE(shown.Image() == beam) << "after a job that never yielded";
  {
    rb::Job job(&working);
    EXPECT_TRUE(YieldUntil(shows(busy))) << "over the edit field from the job's first yield";
    const std::pair<QWidget*, const char*> controls[] = {{working.canvas, "the canvas"},
                                                         {working.field, "the edit field"}};
    for (const auto& [control, name] : controls) {
      const int before = moves.count;
      user.PointAt(*control);
      EXPECT_TRUE(YieldUntil([&] { return moves.count > before; })) << "the move delivered in a yield";
      // The server shows what Qt asks in its own time.
      EXPECT_TRUE(YieldUntil(shows(busy))) << "once Qt has seen the pointer over " << name;
    }
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.Show();
    EXPECT_TRUE(YieldUntil([&] { return dialog.windowHandle()->isExposed(); }));
    user.PointAt(*dialog.canvas);
    EXPECT_TRUE(YieldUntil(shows(arrow))) << "over the job's dialog";
    user.PointAt(*dialog.field);
    EXPECT_TRUE(YieldUntil(shows(beam))) << "over the job's dialog's edit field";
    {
      rb::WatchCursor saving;
      EXPECT_TRUE(YieldUntil(shows(busy))) << "the watch of an image save over the dialog";
    }
    EXPECT_TRUE(YieldUntil(shows(beam))) << "the dialog's own once the watch is gone";
    user.PointAt(*working.canvas);
    EXPECT_TRUE(YieldUntil(shows(busy))) << "over the window the job holds, behind its dialog";
    dialog.Hide();
    const int before = moves.count;
    user.PointAt(*working.field);
    EXPECT_TRUE(YieldUntil([&] { return moves.count > before; })) << "the move delivered in a yield";
    EXPECT_TRUE(YieldUntil(shows(busy))) << "over the edit field once the dialog hid";
  }
  EXPECT_TRUE(ProcessEventsUntil(shows(beam))) << "after the last job, the pointer still over the edit field";
  user.PointAt(*working.canvas);
  EXPECT_TRUE(ProcessEventsUntil(shows(arrow))) << "after the last job, over the canvas";
  rb::RemoveEventPump();
}

// The busy pointer comes with a job's first yield, not with the pump's
// next turn, which may be a thousand yields and seconds off in a job whose
// steps are slow (the layout of a genome before its progress window
// shows): after the one yield of each of three jobs in a row the server
// shows the wait cursor, and after each job the arrow again.
TEST(GuiJobs, TheServerShowsTheBusyPointerFromAJobsFirstYield) {
  if (testsupport::RanUnderAnXServer("GuiJobs.TheServerShowsTheBusyPointerFromAJobsFirstYield")) return;
  rb::Application app;
  rb::InstallEventPump();
  const testsupport::PointerImage busy = testsupport::ServerImageOf(Qt::WaitCursor, QPoint(0, 500));
  const testsupport::PointerImage arrow = testsupport::ServerImageOf(Qt::ArrowCursor, QPoint(100, 500));
  ASSERT_FALSE(busy.pixels.empty());
  ASSERT_NE(busy, arrow);
  CursorWindow working("Working");
  working.SetPosition(0, 0);
  working.Show();
  ASSERT_TRUE(ProcessEventsUntil([&] { return working.windowHandle()->isExposed(); }));
  const testsupport::ShownPointer shown;
  const auto shows = [&](const testsupport::PointerImage& image) { return [&] { return shown.Image() == image; }; };
  testsupport::XUser().PointAt(*working.canvas);
  ASSERT_TRUE(ProcessEventsUntil(shows(arrow))) << "before the jobs, over the canvas";
  for (const char* job : {"first", "second", "third"}) {
    {
      rb::Job running(&working);
      rb::YieldToScheduler();
      EXPECT_TRUE(ProcessEventsUntil(shows(busy), 2000)) << "after the " << job << " job's first yield";
    }
    EXPECT_TRUE(ProcessEventsUntil(shows(arrow))) << "after the " << job << " job";
  }
  rb::RemoveEventPump();
}

// A window closed while a job runs, wherever the close comes from, is
// freed only once the job is over: the job and the command that runs it
// may still read it. Each close is asked for inside an event, so that Qt
// would run the delete in a loop nested under it.
TEST(GuiJobs, NoWindowIsFreedWhileAJobRuns) {
  const struct Case {
    const char* name;
    // Closes w around or inside a job, and says whether w lived to its end.
    std::function<bool(QPointer<rb::Window>& w)> run;
  } cases[] = {
      {"closed before the job began, freed at its first yield",
       [](QPointer<rb::Window>& w) {
         bool lived = false;
         InsideAnEvent([&] {
           InsideAnEvent([&] { w->Close(); });
           rb::Job job(nullptr);
           QCoreApplication::processEvents();
           lived = !w.isNull();
         });
         return lived;
       }},
      {"closed in a yield of the job, freed between its yields",
       [](QPointer<rb::Window>& w) {
         bool lived = false;
         InsideAnEvent([&] {
           rb::Job job(nullptr);
           rb::DeliverEventsAsAYield([&] { InsideAnEvent([&] { w->Close(); }); });
           QCoreApplication::processEvents();
           QTimer::singleShot(0, [] {});
           QCoreApplication::processEvents();
           lived = !w.isNull();
         });
         return lived;
       }},
      {"closed in a dialog the job opens",
       [](QPointer<rb::Window>& w) {
         bool lived = false;
         InsideAnEvent([&] {
           rb::Job job(nullptr);
           rb::Window question(200, 80, "Question", rb::Window::kModal);
           question.SetDeleteOnClose(false);
           QTimer::singleShot(0, [&] {
             w->Close();
             QTimer::singleShot(0, [&] { question.Hide(); });
           });
           question.ShowModal();
           lived = !w.isNull();
         });
         return lived;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<rb::Window> w = new rb::Window(100, 50, "Closed");
    w->Show();
    EXPECT_TRUE(c.run(w));
    EXPECT_EQ(rb::Job::Depth(), 0);
    EXPECT_TRUE(ProcessEventsUntil([&] { return w.isNull(); })) << "freed";
  }
}

// Counts the deletes that reach an object: one held and put back again
// reaches it each time it is tried.
class DeleteCounter : public QObject {
 public:
  explicit DeleteCounter(QObject* watched) { watched->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::DeferredDelete) ++tried;
    return false;
  }
  int tried = 0;
};

// A window closed in a yield outside any job, after which a dialog runs
// inside that yield: its delete arrives in the dialog's loop and waits
// there for the yield to end, without being tried again at every turn of
// the loop; then the window is freed.
TEST(GuiJobs, ADeleteHeldByAYieldWaitsForItsEnd) {
  QPointer<rb::Window> w = new rb::Window(100, 50, "Closed");
  w->Show();
  DeleteCounter deletes(w);
  int triedInTheDialog = -1;
  bool livedThroughTheYield = false;
  InsideAnEvent([&] {
    rb::DeliverEventsAsAYield([&] {
      InsideAnEvent([&] { w->Close(); });
      rb::Window question(200, 80, "Question", rb::Window::kModal);
      question.SetDeleteOnClose(false);
      // The dialog stays for many turns of its loop.
      int turns = 0;
      std::function<void()> turn = [&] {
        if (++turns < 200) {
          QTimer::singleShot(0, turn);
          return;
        }
        triedInTheDialog = deletes.tried;
        question.Hide();
      };
      QTimer::singleShot(0, turn);
      question.ShowModal();
    });
    livedThroughTheYield = !w.isNull();
  });
  EXPECT_TRUE(livedThroughTheYield);
  EXPECT_GE(triedInTheDialog, 1) << "the delete reached the dialog's loop";
  EXPECT_LE(triedInTheDialog, 2);
  EXPECT_TRUE(ProcessEventsUntil([&] { return w.isNull(); })) << "freed once the yield ended";
}

// A sheet leaves the other windows to the user. Inside a job or a yield one
// of them may be the window whose job waits up the stack: the dialog then
// runs modal over every window.
TEST(GuiJobs, NoSheetOpensWhileAJobOrAYieldRuns) {
  const struct Case {
    const char* name;
    std::function<void(rb::Window& parent, const std::function<void()>& open)> around;
    Qt::WindowModality expected;
  } cases[] = {
      {"by itself", [](rb::Window&, const std::function<void()>& open) { open(); }, Qt::WindowModal},
      {"inside a job of another window",
       [](rb::Window&, const std::function<void()>& open) {
         rb::Job job(nullptr);
         open();
       },
       Qt::ApplicationModal},
      {"inside a yield", [](rb::Window&, const std::function<void()>& open) { rb::DeliverEventsAsAYield(open); },
       Qt::ApplicationModal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rb::Window parent(300, 200, "Parent");
    parent.SetDeleteOnClose(false);
    parent.Show();
    rb::Window sheet(200, 80, "Sheet", rb::Window::kMovableModal);
    sheet.SetDeleteOnClose(false);
    Qt::WindowModality seen = Qt::NonModal;
    QTimer::singleShot(0, [&] {
      seen = sheet.windowModality();
      sheet.Hide();
    });
    c.around(parent, [&] { sheet.ShowModalWithin(&parent); });
    EXPECT_EQ(seen, c.expected);
  }
}

TEST(GuiJobs, AClosingWindowDoesNotShowAgain) {
  rb::Window w(100, 50, "Closing");
  w.SetDeleteOnClose(false);
  w.Show();
  w.Close();
  w.Show();
  w.BringToFront();
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
