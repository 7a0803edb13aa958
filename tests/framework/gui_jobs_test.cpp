// Jobs (framework/job.h) under the user's hand: a window that closes, or
// whose job runs (or its owner's), takes nothing of the user's; a close the
// user asks meanwhile stops the job or beeps; no window is freed while a job
// runs; no sheet opens while a job or a yield runs. Every input arrives as
// real Qt events through the application.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "framework/application.h"
#include "framework/canvas.h"
#include "framework/dropdelivery.h"
#include "framework/eventpump.h"
#include "framework/job.h"
#include "framework/listbox.h"
#include "framework/menuitem.h"
#include "framework/pushbutton.h"
#include "framework/scheduler.h"
#include "framework/scrollbar.h"
#include "framework/uirecorder.h"
#include "framework/window.h"
#include "framework/windowsystemevents.h"
#include "framework/xserver.h"
#include "support/eventwait.h"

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
// job runs: the window stays open; a job that stops when asked is asked,
// any other job is not, and the user hears a beep. The program's own close
// goes on.
TEST(GuiJobs, ACloseTheUserAsksDuringAJobStopsItOrBeeps) {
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
      SCOPED_TRACE(std::string(close.name) + (stops ? ", a job that stops when asked" : ", a job that runs on"));
      rb::UiRecorder ui;
      JobWindow w(bar.get(), "Window");
      w.Show();
      bool stopAsked = false;
      {
        rb::Job job(&w);
        if (stops) rb::Job::AllowStop();
        close.ask(w);
        stopAsked = rb::Job::StopAsked();
      }
      EXPECT_FALSE(w.IsClosing());
      EXPECT_EQ(w.log, "");
      EXPECT_EQ(stopAsked, stops);
      EXPECT_EQ(ui.beeps, stops ? 0 : 1);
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

// While the progress window of a job shows, modal over every window, Qt
// refuses the window manager's close of the other windows before any close
// event. The close of the job's window, or of any other, stops a job that
// stops when asked (as Escape in the progress window does) and beeps for
// any other job; the window stays open. The test runs itself again on an X
// server of its own, without a window manager, and sends the closes as one.
TEST(GuiJobs, AWindowManagerCloseOfAWindowBehindAProgressWindowStopsTheJobOrBeeps) {
  if (testsupport::RanUnderAnXServer("GuiJobs.AWindowManagerCloseOfAWindowBehindAProgressWindowStopsTheJobOrBeeps"))
    return;
  auto bar = JobBar();
  rb::Application app;
  for (const bool closesTheJobsWindow : {true, false}) {
    for (const bool stops : {false, true}) {
      SCOPED_TRACE(std::string(closesTheJobsWindow ? "the job's window" : "another window") +
                   (stops ? ", a job that stops when asked" : ", a job that runs on"));
      rb::UiRecorder ui;
      JobWindow saving(bar.get(), "Saving");
      JobWindow other(bar.get(), "Other");
      saving.Show();
      other.Show();
      rb::Window progress(400, 64, "Progress", rb::Window::kModal);
      progress.SetDeleteOnClose(false);
      progress.setWindowModality(Qt::ApplicationModal);
      JobWindow& closed = closesTheJobsWindow ? saving : other;
      bool stopAsked = false;
      {
        rb::Job job(&saving);
        if (stops) rb::Job::AllowStop();
        progress.Show();
        ASSERT_TRUE(ProcessEventsUntil([&] { return closed.BlockedByModal(); })) << "blocked by the progress window";
        testsupport::XUser().CloseBox(closed);
        EXPECT_TRUE(ProcessEventsUntil([&] { return rb::Job::StopAsked() || ui.beeps > 0; }));
        stopAsked = rb::Job::StopAsked();
        progress.Hide();
      }
      EXPECT_FALSE(closed.IsClosing());
      EXPECT_EQ(stopAsked, stops);
      EXPECT_EQ(ui.beeps, stops ? 0 : 1);
    }
  }
}

// Yields until `done` holds, for at most `timeoutMs`; the result is done().
bool YieldUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) rb::YieldToScheduler();
  return done();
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
        if (yields) EXPECT_TRUE(YieldUntil([&] { return ui.beeps == 3; })) << ui.beeps << " beeps while the job ran";
      }
      EXPECT_EQ(ui.beeps, 3) << "when the job ended";
      // Whatever the server sent is delivered now, outside the job.
      rb::DeliverEventsSentUpToNow();
      EXPECT_EQ(target.log, "");
      EXPECT_FALSE(target.IsClosing());
      EXPECT_EQ(ui.beeps, 3);
    }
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
