// The progress window shows only for jobs that last, never over a dialog
// its job waits on, and of the keys typed in it only Escape asks its job to
// stop; the confirmation dialog answers OK or Cancel per question.
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "app/confirmdialog.h"
#include "app/progresswindow.h"
#include "framework/job.h"
#include "framework/qtuiseam.h"
#include "framework/scheduler.h"
#include "framework/uirecorder.h"
#include "support/eventwait.h"
#include "support/textfits.h"
#include "support/timerturns.h"
#include "support/whenshown.h"
#include "support/windowclick.h"
#include "support/xserver.h"

namespace {

class FakeClock {
 public:
  FakeClock() {
    rb::SetClockSource([this] { return ticks * 1000000 / 60 + 1; });
  }
  ~FakeClock() { rb::SetClockSource({}); }
  int64_t ticks = 5000;
};

class ProgressTest : public ::testing::Test {
 protected:
  FakeClock clock;
  ProgressWindow window{nullptr};
};

TEST_F(ProgressTest, ShowsAtTheFirstChangeTenTicksAfterOpen) {
  window.Open("Searching...", 1500);
  EXPECT_EQ(window.Message()->Text(), "Searching...");
  window.SetValue(751);
  EXPECT_EQ(window.Progress()->Value(), 50);
  EXPECT_FALSE(window.Visible());
  clock.ticks += 9;  // a change one tick too early still keeps it hidden
  window.SetValue(900);
  EXPECT_EQ(window.Progress()->Value(), 60);
  EXPECT_FALSE(window.Visible());
  clock.ticks += 1;
  window.SetValue(1501);
  EXPECT_EQ(window.Progress()->Value(), 100);
  EXPECT_TRUE(window.Visible());
}

// A job that lasts shows the window at the first turn of its timer from
// its moment on, whatever its bar shows (an unchanged percentage, no
// measure at all); a job that ends before that moment never shows it.
TEST_F(ProgressTest, AJobThatLastsShowsTheWindowAtItsTimersTurnWhateverTheBarShows) {
  for (const int32_t maximum : {1000, 0}) {
    SCOPED_TRACE(maximum);
    window.Open("Save Image...", maximum);
    ASSERT_TRUE(ProcessTimerTurns());
    clock.ticks += 9;
    window.SetValue(3);
    ASSERT_TRUE(ProcessTimerTurns());
    EXPECT_FALSE(window.Visible()) << "shown a tick too early";
    clock.ticks += 1;
    window.SetValue(4);
    EXPECT_EQ(window.Progress()->Value(), 0);
    ASSERT_TRUE(ProcessTimerTurns());
    EXPECT_TRUE(window.Visible());
    window.Hide();
  }
  // Dismissed as its job ends, the window is closed once no job runs.
  const rb::Job outer(nullptr);
  QPointer<ProgressWindow> ended = new ProgressWindow(nullptr);
  ended->Open("Searching...", 1000);
  ended->Dismiss();
  clock.ticks += 100;
  ASSERT_TRUE(ProcessTimerTurns());
  ASSERT_TRUE(ended);
  EXPECT_FALSE(ended->Visible()) << "a job that ended showed its window";
}

// A job of pages tells the pages done of all after its message, from the
// moment its window shows, however it shows (at a page, or at the timer's
// turn between pages). Hidden, the window is told nothing.
TEST_F(ProgressTest, AJobOfPagesTellsThePagesDoneOfAllOnceItsWindowShows) {
  window.Open("Save Image...", 0);
  window.SetPagesDone(0, 21363);
  EXPECT_EQ(window.Message()->Text(), "Save Image...");
  EXPECT_EQ(window.Progress()->Maximum(), 100);
  clock.ticks += 10;
  window.SetPagesDone(1, 21363);
  EXPECT_TRUE(window.Visible()) << "the page after the moment showed nothing";
  EXPECT_EQ(window.Message()->Text(), "Save Image... 1 of 21,363 pages");
  EXPECT_EQ(window.Progress()->Value(), 0);
  window.SetPagesDone(21363, 21363);
  EXPECT_EQ(window.Message()->Text(), "Save Image... 21,363 of 21,363 pages");
  EXPECT_EQ(window.Progress()->Value(), 100);
  window.Hide();

  window.Open("Printing...", 0);
  window.SetPagesDone(0, 1);
  clock.ticks += 10;
  ASSERT_TRUE(ProcessTimerTurns());
  ASSERT_TRUE(window.Visible());
  EXPECT_EQ(window.Message()->Text(), "Printing... 0 of 1 page");
}

TEST_F(ProgressTest, MaximumZeroIsIndeterminateAndLeavesTheBarAlone) {
  window.Open("Save Image...", 10);
  window.SetValue(5);
  clock.ticks += 100;
  window.SetMaximum(0);
  EXPECT_TRUE(window.Progress()->Indeterminate());
  EXPECT_FALSE(window.Visible());
  window.SetValue(7);  // no percentage without a maximum: nothing happens
  EXPECT_EQ(window.Progress()->Value(), 50);
  EXPECT_FALSE(window.Visible());
  window.SetMaximum(12);
  EXPECT_EQ(window.Progress()->Maximum(), 100);
  window.SetValue(6);
  EXPECT_EQ(window.Progress()->Value(), 50);
  window.SetValue(12);
  EXPECT_TRUE(window.Visible());

  ProgressWindow fresh(nullptr);
  fresh.Open("Searching...", 0);
  fresh.SetValue(1);
  EXPECT_EQ(fresh.Progress()->Value(), 0);
}

TEST_F(ProgressTest, GenomeSizedJobsReportWithoutOverflow) {
  const int32_t bases = 200000000;
  window.Open("Searching...", bases);
  window.SetValue(bases / 2 + 1);
  EXPECT_EQ(window.Progress()->Value(), 50);
  window.SetValue(bases);
  EXPECT_EQ(window.Progress()->Value(), 100);
}

// What the user answers in a dialog: the dialog and the button he clicks.
using Answer = std::function<void(QWidget& dialog, QAbstractButton& ok)>;

// The dialogs a job waits on, each shown in its modal run as the job shows
// it, and answered there by `answer`.
const struct {
  const char* name;
  std::function<void(const Answer& answer)> ask;
} kAwaitedDialogs[] = {
    {"the program's message box",
     [](const Answer& answer) {
       testsupport::WhenShown<QMessageBox>([answer](QMessageBox& box) {
         QAbstractButton* ok = box.button(QMessageBox::Ok);
         ASSERT_NE(ok, nullptr);
         answer(box, *ok);
       });
       rb::QtUiSeam().MsgBox("The printout has 4 pages.");
     }},
    {"the program's question",
     [](const Answer& answer) {
       QPointer<ConfirmDialog> question = new ConfirmDialog("Save As Image");
       testsupport::WhenShown<ConfirmDialog>([answer](ConfirmDialog& d) { answer(d, *d.OKBtn()); });
       question->GetAns("The image is saved as \"pBR322_Map.png\", which already exists. Replace it?");
       if (question) question->Close();
     }},
};

// A job waits on the message or the question it shows between its steps:
// its progress window, due all along, does not show over it, where it would
// keep the dialog from the user's answer and hold the job for good. The
// dialog takes the user's click, and the window shows at the job's next
// step once the dialog is answered.
TEST_F(ProgressTest, ADialogTheJobWaitsOnTakesTheAnswerWhileTheProgressIsDue) {
  const rb::Job job(nullptr);
  for (const auto& awaited : kAwaitedDialogs) {
    SCOPED_TRACE(awaited.name);
    window.Open("Printing...", 0);
    clock.ticks += 100;
    awaited.ask([this](QWidget& dialog, QAbstractButton& ok) {
      window.ShowWhenDue();
      EXPECT_FALSE(window.Visible()) << "the progress window showed over the dialog";
      testsupport::ClickThroughItsWindow(ok);
      EXPECT_FALSE(dialog.isVisible()) << "the dialog took no click";
    });
    window.ShowWhenDue();
    EXPECT_TRUE(window.Visible()) << "the job went on, and its progress did not show";
    window.Hide();
  }
}

// A progress window already shown goes while a dialog the job shows then
// waits on the user, however long (its timer has its turns under it), and
// shows again at its timer's next turn once the dialog is answered, if the
// job goes on; a job that ends at the answer, or whose window was dismissed
// before the dialog (a print that tells why it ends), shows it no more.
TEST_F(ProgressTest, AShownProgressGoesWhileADialogTheJobWaitsOnIsUpAndComesBackIfTheJobGoesOn) {
  const rb::Job job(nullptr);
  enum class After { kGoesOn, kEndsAtTheAnswer, kEndedBefore };
  for (const auto& awaited : kAwaitedDialogs) {
    for (const After after : {After::kGoesOn, After::kEndsAtTheAnswer, After::kEndedBefore}) {
      SCOPED_TRACE(std::string(awaited.name) + (after == After::kGoesOn            ? ", the job going on"
                                                : after == After::kEndsAtTheAnswer ? ", the job ending at the answer"
                                                                                   : ", the window dismissed before"));
      window.Open("Save Image...", 0);
      clock.ticks += 100;
      window.ShowWhenDue();
      ASSERT_TRUE(window.Visible());
      if (after == After::kEndedBefore) window.Dismiss();
      bool hidden = false;
      awaited.ask([&](QWidget& dialog, QAbstractButton& ok) {
        hidden = !window.Visible();
        EXPECT_TRUE(ProcessTimerTurns()) << "a timer had no turn";
        hidden = hidden && !window.Visible();
        testsupport::ClickThroughItsWindow(ok);
        EXPECT_FALSE(dialog.isVisible()) << "the dialog took no click";
      });
      EXPECT_TRUE(hidden) << "the progress window was up while the dialog waited on the user";
      if (after == After::kEndsAtTheAnswer) window.Dismiss();
      ASSERT_TRUE(ProcessTimerTurns()) << "a timer had no turn";
      EXPECT_EQ(window.Visible(), after == After::kGoesOn);
      window.Hide();
    }
  }
}

// A top-level window of Qt's own, no window of the program's, which the
// job holds not: it notes the keys that reach it.
class KeyNotingWidget : public QWidget {
 public:
  std::string keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override { keys += QKeySequence(event->key()).toString().toStdString() + " "; }
};

// Where the user types before the progress window shows (a job that did not
// yield long enough to show it).
enum class TypedIn {
  kHeldWindow,  // a window of the program's, which the job holds
  kQtWindow,    // a window the job does not hold
  kPopupMenu,   // a popup menu over that window
  kDialog,      // a dialog the job waits on
};

// An Escape the user gives to a window the job holds before the progress
// window shows asks the job's stop as the progress window's own Escape
// does, with no bell, and rings where no job stops now; another key there is
// refused as the window's input during the job. An Escape given to a window
// or a popup menu that the job does not hold, or to a dialog it waits on,
// does what it does there. Once the job's window is dismissed an Escape asks
// nothing.
TEST_F(ProgressTest, AnEscapeGivenToAWindowTheJobHoldsBeforeTheProgressShowsAsksTheStop) {
  const struct {
    const char* name;
    bool stops;      // the job stops when asked
    bool dismissed;  // the job's window was dismissed
    TypedIn typedIn;
    Qt::Key key;
    bool stopAsked;
    int beeps;
  } cases[] = {
      {"Escape, in a job that stops", true, false, TypedIn::kHeldWindow, Qt::Key_Escape, true, 0},
      {"Escape, in a job that cannot stop", false, false, TypedIn::kHeldWindow, Qt::Key_Escape, false, 1},
      {"another key", true, false, TypedIn::kHeldWindow, Qt::Key_A, false, 1},
      {"Escape after the window was dismissed", true, true, TypedIn::kHeldWindow, Qt::Key_Escape, false, 1},
      {"Escape in a window the job does not hold", true, false, TypedIn::kQtWindow, Qt::Key_Escape, false, 0},
      {"Escape in a popup menu", true, false, TypedIn::kPopupMenu, Qt::Key_Escape, false, 0},
      {"Escape in a dialog the job waits on", true, false, TypedIn::kDialog, Qt::Key_Escape, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressWindow progress(nullptr);
    rb::Window held(300, 200, "Held");
    held.SetDeleteOnClose(false);
    held.Show();
    KeyNotingWidget notHeld;
    notHeld.show();
    const rb::Job job(nullptr);
    std::optional<rb::Job::StopsWhenAsked> stops;
    if (c.stops) stops.emplace();
    progress.Open("Printing...", 0);
    if (c.dismissed) progress.Dismiss();
    rb::UiRecorder ui;
    switch (c.typedIn) {
      case TypedIn::kHeldWindow:
        QTest::keyClick(&held, c.key);
        break;
      case TypedIn::kQtWindow:
        QTest::keyClick(&notHeld, c.key);
        EXPECT_EQ(notHeld.keys, "Esc ") << "the window took no Escape";
        break;
      case TypedIn::kPopupMenu: {
        QMenu menu(&notHeld);
        menu.addAction("Copy");
        menu.popup(notHeld.mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(menu.isVisible());
        QTest::keyClick(&menu, c.key);
        EXPECT_FALSE(menu.isVisible()) << "the menu took no Escape";
        break;
      }
      case TypedIn::kDialog: {
        bool answered = false;
        QPointer<ConfirmDialog> question = new ConfirmDialog("Save As Image");
        testsupport::WhenShown<ConfirmDialog>([&](ConfirmDialog& d) {
          QTest::keyClick(&d, c.key);
          answered = !d.InModalRun();
          if (!answered) d.CancelBtn_Action();  // a failing check closes the dialog
        });
        question->GetAns("Replace it?");
        if (question) question->Close();
        EXPECT_TRUE(answered) << "the dialog took no Escape";
        break;
      }
    }
    EXPECT_EQ(rb::Job::StopAsked(), c.stopAsked);
    EXPECT_EQ(ui.beeps, c.beeps);
    EXPECT_FALSE(progress.Visible());
  }
}

// A dialog up as the job began (a dialog whose answer started the job) is no
// reason to wait: the progress window shows over it once due.
TEST_F(ProgressTest, ADialogUpAsTheJobBeganLetsTheProgressShowOverIt) {
  bool shown = false;
  testsupport::WhenShown<QMessageBox>([&](QMessageBox& box) {
    const rb::Job job(nullptr);
    window.Open("Searching...", 0);
    clock.ticks += 100;
    window.ShowWhenDue();
    shown = window.Visible();
    window.Hide();
    box.accept();
  });
  rb::QtUiSeam().MsgBox("Search the selection?");
  EXPECT_TRUE(shown);
}

// Shown over a job in steps that stop when asked, the progress window takes
// Escape as a stop, with no bell. Every other key is the user's input during
// the job and is refused with one bell, as in the windows the job holds; a
// modifier alone rings nothing. Nothing but Escape asks a stop or closes the
// window.
TEST_F(ProgressTest, EscapeAsksAStopAndEveryOtherKeyIsRefusedWithABell) {
  rb::Job job(nullptr);
  rb::Job::StopsWhenAsked stops;
  window.Show();
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int beeps;
  } keys[] = {
      {"a letter", Qt::Key_A, Qt::NoModifier, 1},
      {"Return", Qt::Key_Return, Qt::NoModifier, 1},
      {"Tab", Qt::Key_Tab, Qt::NoModifier, 1},
      {"the down arrow", Qt::Key_Down, Qt::NoModifier, 1},
      {"F1, which types nothing", Qt::Key_F1, Qt::NoModifier, 1},
      {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, 1},
      {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, 0},
      {"Ctrl alone", Qt::Key_Control, Qt::ControlModifier, 0},
      {"Alt alone", Qt::Key_Alt, Qt::AltModifier, 0},
  };
  for (const auto& typed : keys) {
    SCOPED_TRACE(typed.name);
    rb::UiRecorder ui;
    QTest::keyClick(&window, typed.key, typed.modifiers);
    EXPECT_EQ(ui.beeps, typed.beeps);
    EXPECT_FALSE(window.StopRequested());
    EXPECT_TRUE(window.Visible());
  }
  rb::UiRecorder ui;
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_EQ(ui.beeps, 0);
  EXPECT_TRUE(window.StopRequested());
}

// Answers the dialog's next modal run by a key or a click.
void AnswerSoon(ConfirmDialog& dialog, std::function<void()> answer) {
  QTimer::singleShot(0, &dialog, [&dialog, answer] {
    ASSERT_TRUE(dialog.InModalRun());
    answer();
  });
}

// Every question shows whole, under the title it was given: the dialog
// grows from its design size to wrap a long question (a long name is one
// word), stays on the screen, and gives the design size back for a short one.
TEST(ConfirmDialogTest, TheQuestionShowsWholeAndTheDialogGrowsToFit) {
  const std::string name56 = std::string(52, 'n') + ".png";
  const struct {
    const char* name;
    std::string question;
  } cases[] = {
      {"short", "Print 2000 pages?"},
      {"print", "You are printing more than 10kb sequnence.\rAre you sure?"},
      {"pages", "You are saving an image of 4,939 pages.\rAre you sure?"},
      {"folder", "The image has 12 pages and is saved as a folder of page files. Replace the link \"" + name56 +
                     "\" with that folder?"},
      {"renamed", "The image is saved as \"" + name56 + "\", which already exists. Replace it?"},
      {"many lines", std::string(30, '\r') + "Are you sure?"},
      {"short again", "Once more?"},
  };
  ConfirmDialog dialog("Save As Image");
  EXPECT_EQ(dialog.Title(), "Save As Image");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> clipped;
    bool onScreen = false;
    AnswerSoon(dialog, [&] {
      clipped = testsupport::ClippedTexts(dialog);
      onScreen = testsupport::OnScreen(dialog);
      QTest::mouseClick(dialog.OKBtn(), Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.GetAns(c.question));
    EXPECT_EQ(clipped, std::vector<std::string>{});
    EXPECT_TRUE(onScreen);
  }
  EXPECT_EQ(QSize(dialog.Width(), dialog.Height()), QSize(368, 99));
  EXPECT_EQ(dialog.MessageText()->Width(), 324);
}

TEST(ConfirmDialogTest, ReturnAndEscapeCancelAndOKConfirmsEachTime) {
  ConfirmDialog dialog("Print");
  AnswerSoon(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Return); });
  EXPECT_FALSE(dialog.GetAns("Print 2000 pages?"));
  EXPECT_EQ(dialog.MessageText()->Text(), "Print 2000 pages?");
  EXPECT_FALSE(dialog.Visible());

  AnswerSoon(dialog, [&] { QTest::mouseClick(dialog.OKBtn(), Qt::LeftButton); });
  EXPECT_TRUE(dialog.GetAns("Again?"));

  AnswerSoon(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_FALSE(dialog.GetAns("Once more?"));
}

}  // namespace

constexpr uint32_t kEscape = 0xff1b;

// The user at a real X server under a window manager, about to type Escape
// in a window of the program's that has the keyboard, closed at the end.
struct EscapeAtAnXServer {
  testsupport::WindowManager wm;
  testsupport::XUser user;
  rb::Window typedIn{300, 200, "Typed in"};

  // Shows the window typed in and waits until it is the active window and
  // has the keyboard at the server, the window manager caught up.
  void Prepare() {
    ASSERT_TRUE(wm.Running());
    ASSERT_TRUE(user.HasKey(kEscape));
    typedIn.SetDeleteOnClose(false);
    typedIn.Show();
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
          if (!typedIn.isActiveWindow()) typedIn.activateWindow();
          return wm.CaughtUp() && testsupport::HasTheKeyboard(typedIn) && typedIn.isActiveWindow();
        },
        10000))
        << "the window typed in has no keyboard";
  }
  ~EscapeAtAnXServer() { typedIn.Close(); }
};

// At a real X server under a window manager: the user types Escape in the
// window a job holds, which has the keyboard, and the job shows its
// progress window before it reads the key (it does not yield meanwhile).
// Shown, modal over every window, the progress window blocks the window
// typed in, whose key Qt would drop: that Escape asks the job's stop, as
// one given to the progress window does, with no bell.
TEST(ProgressAtAnXServer, AnEscapeWaitingAsTheProgressShowsAndBlocksTheWindowTypedInAsksTheStop) {
  if (testsupport::RanUnderAnXServer(
          "ProgressAtAnXServer.AnEscapeWaitingAsTheProgressShowsAndBlocksTheWindowTypedInAsksTheStop"))
    return;
  EscapeAtAnXServer at;
  ASSERT_NO_FATAL_FAILURE(at.Prepare());
  testsupport::XUser& user = at.user;
  rb::Window& typedIn = at.typedIn;
  rb::UiRecorder ui;
  FakeClock clock;
  {
    const rb::Job job(&typedIn);
    const rb::Job::StopsWhenAsked stops;
    QPointer<ProgressWindow> progress = new ProgressWindow(&typedIn);
    progress->Open("Printing...", 0);
    user.Type(kEscape);
    // Its answer comes once the server has sent the key to the window
    // typed in; the program reads that key only below.
    ASSERT_TRUE(testsupport::HasTheKeyboard(typedIn));
    clock.ticks += 100;
    progress->ShowWhenDue();
    ASSERT_TRUE(progress->Visible());
    ASSERT_TRUE(typedIn.BlockedByModal());
    EXPECT_TRUE(ProcessEventsUntil([] { return rb::Job::StopAsked(); }, 10000)) << ui.beeps << " bells";
    EXPECT_TRUE(at.wm.CaughtUp());
    EXPECT_EQ(ui.beeps, 0);
    progress->Dismiss();
  }
}

// At a real X server under a window manager: the user types Escape in the
// window a job that stops when asked holds, which has the keyboard, just
// before the job asks a question; the program has not read the key, and
// its progress window is hidden. The job's read of its stop before the
// question reads the key the server sent and takes it as the stop, with no
// bell.
TEST(ProgressAtAnXServer, TheReadOfTheStopBeforeAQuestionTakesAnEscapeTheServerSent) {
  if (testsupport::RanUnderAnXServer("ProgressAtAnXServer.TheReadOfTheStopBeforeAQuestionTakesAnEscapeTheServerSent"))
    return;
  EscapeAtAnXServer at;
  ASSERT_NO_FATAL_FAILURE(at.Prepare());
  testsupport::XUser& user = at.user;
  rb::Window& typedIn = at.typedIn;
  rb::UiRecorder ui;
  const FakeClock clock;  // the progress window never shows by time
  {
    const rb::Job job(&typedIn);
    const rb::Job::StopsWhenAsked stops;
    QPointer<ProgressWindow> progress = new ProgressWindow(&typedIn);
    progress->Open("Save Image...", 0);
    user.Type(kEscape);
    // Its answer comes once the server has sent the key to the window
    // typed in. Nothing but the read of the stop reads the program's events
    // below; the key may still be on its way in at its first reads.
    ASSERT_TRUE(testsupport::HasTheKeyboard(typedIn));
    EXPECT_TRUE(TurnUntil([] { return rb::Job::StopAskedBeforeAQuestion(); }, 10000, [] {})) << ui.beeps << " bells";
    EXPECT_FALSE(progress->Visible());
    EXPECT_EQ(ui.beeps, 0);
    progress->Dismiss();
  }
}

// At a real X server under a window manager: the user types Escape in the
// window a job holds just as the job asks a question, its bell rung, and
// the question, modal over every window, blocks that window before the key
// is read. The key is the question's Escape, its Cancel, with no second
// bell, and the question does not stay up waiting.
TEST(ConfirmDialogAtAnXServer, AnEscapeTypedInTheWindowTheQuestionBlocksAsItShowsIsItsCancel) {
  if (testsupport::RanUnderAnXServer(
          "ConfirmDialogAtAnXServer.AnEscapeTypedInTheWindowTheQuestionBlocksAsItShowsIsItsCancel"))
    return;
  EscapeAtAnXServer at;
  ASSERT_NO_FATAL_FAILURE(at.Prepare());
  testsupport::XUser& user = at.user;
  rb::Window& typedIn = at.typedIn;
  rb::UiRecorder ui;
  QPointer<ConfirmDialog> question = new ConfirmDialog("Save As Image");
  // A refused key, or none read within the bound, ends the question with
  // OK, so that a failing check ends the test.
  QElapsedTimer waited;
  waited.start();
  QTimer ending;
  QObject::connect(&ending, &QTimer::timeout, [&] {
    if (question && question->InModalRun() && (ui.beeps > 0 || waited.elapsed() > 10000)) question->OKBtn_Action();
  });
  ending.start(10);
  user.Type(kEscape);
  // Its answer comes once the server has sent the key to the window typed
  // in; the program reads that key only in the question's modal run.
  ASSERT_TRUE(testsupport::HasTheKeyboard(typedIn));
  EXPECT_FALSE(question->GetAns("You are saving an image of 21,363 pages.\rAre you sure?")) << ui.beeps << " bells";
  EXPECT_EQ(ui.beeps, 0);
  EXPECT_LT(waited.elapsed(), 10000) << "the key never reached the question";
  if (question) question->Close();
}

// At a real X server under a window manager: an Escape the program reads
// from the server while a job's progress window is open is the job's stop
// as it is read, given to a window the job holds or to a dialog just
// answered and hidden, or to the window of one that Qt destroyed as it hid
// the dialog; Qt would hand it to that window only later, and drop it
// unseen were the progress window to show and block the window first, or
// at once were the window gone. One given to a window the job does not hold
// is left to that window, as is any other key. No bell rings.
TEST(ProgressAtAnXServer, AnEscapeReadForAWindowTheJobHoldsOrADialogJustAnsweredIsTheStopAsItIsRead) {
  if (testsupport::RanUnderAnXServer(
          "ProgressAtAnXServer.AnEscapeReadForAWindowTheJobHoldsOrADialogJustAnsweredIsTheStopAsItIsRead"))
    return;
  EscapeAtAnXServer at;
  ASSERT_NO_FATAL_FAILURE(at.Prepare());
  const uint8_t escapeKey = at.user.KeycodeOf(kEscape);
  const uint8_t letterKey = at.user.KeycodeOf('a');
  ASSERT_NE(letterKey, 0);
  rb::Window answered(200, 100, "Answered");
  answered.SetDeleteOnClose(false);
  answered.Show();
  answered.Hide();
  QDialog notHeld;
  notHeld.show();
  xcb_window_t gone = 0;
  {
    QDialog hidden;
    hidden.show();
    gone = static_cast<xcb_window_t>(hidden.winId());
  }
  ASSERT_EQ(QWidget::find(gone), nullptr);
  struct Row {
    const char* name;
    xcb_window_t sentTo;
    uint8_t key;
    bool stops;
  };
  const auto typedIn = static_cast<xcb_window_t>(at.typedIn.winId());
  const Row rows[] = {
      {"the window the job holds", typedIn, escapeKey, true},
      {"a dialog answered and hidden", static_cast<xcb_window_t>(answered.winId()), escapeKey, true},
      {"a dialog whose window went as it hid", gone, escapeKey, true},
      {"a dialog the job does not hold", static_cast<xcb_window_t>(notHeld.winId()), escapeKey, false},
      {"a letter to the window the job holds", typedIn, letterKey, false},
      {"a letter to a window gone", gone, letterKey, false},
  };
  rb::UiRecorder ui;
  const FakeClock clock;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const rb::Job job(&at.typedIn);
    const rb::Job::StopsWhenAsked stops;
    QPointer<ProgressWindow> progress = new ProgressWindow(&at.typedIn);
    progress->Open("Save Image...", 0);
    xcb_key_press_event_t read{};
    read.response_type = XCB_KEY_PRESS;
    read.detail = row.key;
    read.event = row.sentTo;
    qintptr result = 0;
    const bool taken = QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &read, &result);
    EXPECT_EQ(taken, row.stops);
    EXPECT_EQ(rb::Job::StopAsked(), row.stops);
    EXPECT_EQ(ui.beeps, 0);
    progress->Dismiss();
  }
  answered.Close();
}
