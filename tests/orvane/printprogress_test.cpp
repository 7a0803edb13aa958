// Every window's print shows the program's progress window once it lasts
// (the test's clock makes every moment last), the pages printed of all, and
// Escape typed there stops it after the page it is given on: the printout's
// file is not written. A print of pages past the printout's end says how
// many pages it has, and the progress window never shows over that message.
// The windows repaint as the pages print: the sequence window, whose view
// the print lays out anew, shows what it showed, and a close of another
// window rings once while the print goes on.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "app/printsettingdialog.h"
#include "app/progresswindow.h"
#include "app/rangeanswer.h"
#include "framework/canvas.h"
#include "framework/eventpump.h"
#include "framework/job.h"
#include "framework/scheduler.h"
#include "framework/uirecorder.h"
#include "orvane/userswindows.h"
#include "support/pdftext.h"
#include "support/realboxes.h"
#include "support/runningclock.h"
#include "support/timerturns.h"
#include "support/whenshown.h"
#include "support/windowclick.h"
#include "views/cgridpane.h"

namespace {

using testsupport::OnInformationTab;
using testsupport::ShownDialog;
using testsupport::UsersWindows;

class PrintProgress : public testsupport::ThreeWindowsTest {
 protected:
  // The plasmid's list window and its companions, shown; the information
  // window holds many groups, so that each of its printouts has pages
  // enough to stop between.
  void OpenWindows() {
    ASSERT_NO_FATAL_FAILURE(testsupport::OpenPlasmidWithCompanions(w));
    for (int g = 0; g < 24; ++g) {
      if (g > 0) w.information->Groups().NewGroup();
      for (const char* name : {"EcoRI", "Sau3AI", "HaeIII", "AluI"}) EXPECT_TRUE(w.information->AppendData(name));
    }
  }
  std::string Pdf() const { return folder.filePath("printout.pdf").toStdString(); }

  rb::UiRecorder ui;
  UsersWindows w;
  QTemporaryDir folder;
};

struct Print {
  const char* name;
  std::function<rb::Window*(UsersWindows&)> window;  // the window that prints, on the tab it prints
  const char* item;
  bool asksRange;
};

const Print kPrints[] = {
    {"the list window, with the map", [](UsersWindows& w) -> rb::Window* { return w.list; }, "FilePrint", true},
    {"the list window, without the map", [](UsersWindows& w) -> rb::Window* { return w.list; }, "FilePrintWithoutMap",
     false},
    {"the sequence window", [](UsersWindows& w) -> rb::Window* { return w.sequence; }, "FilePrint", true},
    {"the information window's enzyme information",
     [](UsersWindows& w) { return OnInformationTab(w, InformationWdw::kEnzymeTab); }, "FilePrint", false},
    {"the information window's lengths",
     [](UsersWindows& w) { return OnInformationTab(w, InformationWdw::kLengthTab); }, "FilePrint", false},
    {"the information window's map", [](UsersWindows& w) { return OnInformationTab(w, InformationWdw::kMapTab); },
     "FilePrint", false},
};

TEST_F(PrintProgress, EveryWindowsPrintShowsItsProgressAndEscapeThereStopsIt) {
  OpenWindows();
  const testsupport::RunningClock clock;
  for (const Print& print : kPrints) {
    SCOPED_TRACE(print.name);
    rb::Window* printing = print.window(w);
    ui.printToFile = Pdf();
    if (print.asksRange) testsupport::AnswerRange(true);
    // At the first yield the progress window shows the pages at, the user
    // types Escape in it; what the yields deliver is delivered as the
    // program's pump delivers it.
    std::string shown;
    bool given = false;
    rb::SetEventPump([&] {
      ProgressWindow* progress = ShownDialog<ProgressWindow>();
      if (progress != nullptr && !given && progress->Message()->Text().find(" of ") != std::string::npos) {
        given = true;
        shown = progress->Message()->Text();
        QCoreApplication::postEvent(progress, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QCoreApplication::postEvent(progress, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
      }
      rb::DeliverPendingEvents();
    });
    const int beeps = ui.beeps;
    testsupport::Choose(printing, print.item);
    rb::SetEventPump(nullptr);
    EXPECT_TRUE(given) << "no progress window showed";
    // "Printing... 1 of 12 pages": the pages printed of all.
    const size_t of = shown.find(" of ");
    ASSERT_EQ(shown.rfind("Printing... ", 0), 0u) << shown;
    ASSERT_NE(of, std::string::npos) << shown;
    EXPECT_LE(std::stoi(shown.substr(12, of - 12)), 1) << shown;
    EXPECT_GE(std::stoi(shown.substr(of + 4)), 2) << shown << ": a printout of one page has no page to stop before";
    EXPECT_FALSE(std::filesystem::exists(Pdf())) << "the print went on to its end";
    EXPECT_EQ(ui.beeps, beeps);
    Flush();
    EXPECT_EQ(ShownDialog<ProgressWindow>(), nullptr);
  }
}

// The boxes a print shows are the program's own, answered by the test as
// the user answers them (`answer`): from the print dialog on, where the
// print to a file begins.
class AnsweredBoxes : public testsupport::RealBoxes {
 public:
  std::function<void(QMessageBox&)> answer;
  bool PrintDialog(rb::PrinterSetup& setup, rb::Window* parent, rb::PageRange& range) override {
    testsupport::WhenShown<QMessageBox>(answer);
    return RealBoxes::PrintDialog(setup, parent, range);
  }
};

// Every window's print of a page past its printout's end says how many
// pages the printout has. The print's progress window, due all along (the
// test's clock), does not show over that message however long it stays up
// (the print's timers have their turns under it): the message takes the
// user's click on OK, and the print ends with nothing printed and no
// progress window.
TEST_F(PrintProgress, APagePastThePrintoutsEndIsToldAndTheMessageTakesItsAnswerWithNoProgressOverIt) {
  OpenWindows();
  const testsupport::RunningClock clock;
  for (const Print& print : kPrints) {
    SCOPED_TRACE(print.name);
    rb::Window* printing = print.window(w);
    AnsweredBoxes boxes;
    boxes.printToFile = Pdf();
    boxes.printRange = {99999, 99999};
    bool answered = false;
    boxes.answer = [&](QMessageBox& box) {
      ASSERT_TRUE(ProcessTimerTurns()) << "a timer had no turn";
      EXPECT_EQ(ShownDialog<ProgressWindow>(), nullptr) << "the progress window showed over the message";
      QAbstractButton* ok = box.button(QMessageBox::Ok);
      ASSERT_NE(ok, nullptr);
      testsupport::ClickThroughItsWindow(*ok);
      answered = !box.isVisible();
      EXPECT_TRUE(answered) << "the message took no click";
    };
    if (print.asksRange) testsupport::AnswerRange(true);
    testsupport::Choose(printing, print.item);
    EXPECT_TRUE(answered) << "the message was not answered";
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].rfind("The printout has ", 0), 0u) << boxes.messages[0];
    EXPECT_FALSE(std::filesystem::exists(Pdf()));
    Flush();
    EXPECT_EQ(ShownDialog<ProgressWindow>(), nullptr);
  }
}

// A clock that never moves: no job lasts, and no progress window shows by
// time.
struct StandingClock {
  StandingClock() {
    rb::SetClockSource([] { return int64_t{1} << 40; });
  }
  ~StandingClock() { rb::SetClockSource({}); }
};

// Records the print dialog's answer, then has the user type Escape in the
// window that prints, which has the keyboard once the dialog is gone: the
// job's next yield delivers it, before its progress window shows (the
// test's clock stands still, so the progress never shows by time). Notes
// whether a running print took it as its stop.
class EscapeAfterThePrintDialog : public rb::UiRecorder {
 public:
  explicit EscapeAfterThePrintDialog(rb::Window*& typedIn) : typedIn_(typedIn) {}
  bool PrintDialog(rb::PrinterSetup& setup, rb::Window* parent, rb::PageRange& range) override {
    if (!UiRecorder::PrintDialog(setup, parent, range)) return false;
    QCoreApplication::postEvent(typedIn_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(typedIn_, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    // The job's next yield runs the pump.
    rb::SetEventPump(
        [this] {
          rb::DeliverPendingEvents();
          stopTaken = stopTaken || rb::Job::StopAsked();
        },
        0);
    for (int i = 0; i < 1023; ++i) rb::YieldToScheduler();
    return true;
  }

  bool stopTaken = false;

 private:
  rb::Window*& typedIn_;
};

// An Escape the user gives as the print begins, before its progress window
// shows (a print that lays out first, and a slow machine), is the stop he
// asks: every window's print, which ran and took it as its stop, stops with
// no bell, its file not written.
TEST_F(PrintProgress, AnEscapeGivenBeforeTheProgressShowsStopsEveryWindowsPrint) {
  OpenWindows();
  const StandingClock clock;
  for (const Print& print : kPrints) {
    SCOPED_TRACE(print.name);
    rb::Window* printing = print.window(w);
    EscapeAfterThePrintDialog boxes(printing);
    boxes.printToFile = Pdf();
    if (print.asksRange) testsupport::AnswerRange(true);
    testsupport::Choose(printing, print.item);
    rb::SetEventPump(nullptr);
    EXPECT_TRUE(boxes.stopTaken) << "no print ran to take the Escape";
    EXPECT_FALSE(std::filesystem::exists(Pdf())) << "the print went on to its end";
    EXPECT_EQ(boxes.beeps, 0);
    Flush();
    EXPECT_EQ(ShownDialog<ProgressWindow>(), nullptr);
  }
}

// The print's dialogs (the range dialog where the print asks a range), of
// which the user answers `after` with OK and then types Escape in the
// window that prints as that dialog's run ends (its last turn delivers the
// key), before the print's job is made. Counts the print dialogs shown.
class EscapeAsADialogCloses : public rb::UiRecorder {
 public:
  enum class After { kRange, kPageSetup, kPrint };
  EscapeAsADialogCloses(rb::Window& typedIn, bool asksRange, After after) : typedIn_(typedIn), after_(after) {
    if (!asksRange) return;
    testsupport::WhenShown<PrintSettingDialog>([this](PrintSettingDialog& d) {
      d.OKBtn()->Push();
      if (after_ == After::kRange) TypeEscape();
    });
  }
  bool PageSetupDialog(rb::PrinterSetup& setup, rb::Window* parent) override {
    const bool ok = UiRecorder::PageSetupDialog(setup, parent);
    if (ok && after_ == After::kPageSetup) TypeEscape();
    return ok;
  }
  bool PrintDialog(rb::PrinterSetup& setup, rb::Window* parent, rb::PageRange& range) override {
    ++printDialogs;
    const bool ok = UiRecorder::PrintDialog(setup, parent, range);
    if (ok && after_ == After::kPrint) TypeEscape();
    return ok;
  }

  int printDialogs = 0;

 private:
  void TypeEscape() {
    QCoreApplication::postEvent(&typedIn_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(&typedIn_, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::processEvents();
  }

  rb::Window& typedIn_;
  After after_;
};

// An Escape the user gives to the window that prints as one of the print's
// dialogs closes, before the print could stop, is the stop he asks, kept
// until the print can stop: the print ends before its next dialog, or,
// after the print dialog, before its first page, with no bell and no file.
// Every window's print, after each of its dialogs.
TEST_F(PrintProgress, AnEscapeGivenAsAPrintDialogClosesIsKeptAsTheStop) {
  OpenWindows();
  const StandingClock clock;
  using After = EscapeAsADialogCloses::After;
  for (const Print& print : kPrints) {
    std::vector<std::pair<After, const char*>> afters = {{After::kPrint, "the print dialog"}};
    if (print.asksRange) afters.emplace_back(After::kRange, "the range dialog");
    if (std::string(print.item) == "FilePrintWithoutMap") afters.emplace_back(After::kPageSetup, "the page setup");
    for (const auto& [after, dialog] : afters) {
      SCOPED_TRACE(std::string(print.name) + ", after " + dialog);
      rb::Window* printing = print.window(w);
      EscapeAsADialogCloses boxes(*printing, print.asksRange, after);
      boxes.printToFile = Pdf();
      rb::SetEventPump(rb::DeliverPendingEvents);
      testsupport::Choose(printing, print.item);
      rb::SetEventPump(nullptr);
      EXPECT_EQ(boxes.printDialogs, after == After::kPrint ? 1 : 0) << "print dialogs shown";
      EXPECT_FALSE(std::filesystem::exists(Pdf())) << "the print went on to its end";
      EXPECT_EQ(boxes.beeps, 0);
      EXPECT_EQ(boxes.messages, std::vector<std::string>{});
      Flush();
      EXPECT_EQ(ShownDialog<ProgressWindow>(), nullptr);
    }
  }
}

// Notes whether a progress window is up as the print dialog opens.
class ProgressAtThePrintDialog : public rb::UiRecorder {
 public:
  bool PrintDialog(rb::PrinterSetup& setup, rb::Window* parent, rb::PageRange& range) override {
    upAtThePrintDialog = ShownDialog<ProgressWindow>() != nullptr;
    return UiRecorder::PrintDialog(setup, parent, range);
  }
  bool upAtThePrintDialog = true;
};

// The print's progress window counts from the print's job, not from its
// command's start: the dialogs are the user's time. However long the user
// takes over the range dialog (the progress window's timer has its turns
// meanwhile, and as the dialog's run ends), no progress window shows before
// the print dialog opens.
TEST_F(PrintProgress, NoProgressShowsBeforeThePrintDialog) {
  OpenWindows();
  const testsupport::RunningClock clock;
  for (const Print& print : kPrints) {
    if (!print.asksRange) continue;
    SCOPED_TRACE(print.name);
    ProgressAtThePrintDialog boxes;
    boxes.acceptPrint = false;
    testsupport::WhenShown<PrintSettingDialog>([](PrintSettingDialog& d) {
      EXPECT_TRUE(ProcessTimerTurns()) << "a timer had no turn";
      d.OKBtn()->Push();
      // The last turn of the dialog's run, with the dialog gone.
      EXPECT_TRUE(ProcessTimerTurns()) << "a timer had no turn";
    });
    testsupport::Choose(print.window(w), print.item);
    EXPECT_FALSE(boxes.upAtThePrintDialog);
    Flush();
  }
}

// An Escape typed in the print's own range dialog, which the print's stop
// already covers, is that dialog's Cancel, not the print's stop: the
// dialog goes and the print ends there, with no bell.
TEST_F(PrintProgress, AnEscapeInThePrintsRangeDialogIsItsCancel) {
  OpenWindows();
  for (const Print& print : kPrints) {
    if (!print.asksRange) continue;
    SCOPED_TRACE(print.name);
    rb::UiRecorder boxes;
    boxes.printToFile = Pdf();
    bool stopAsked = true;
    testsupport::WhenShown<PrintSettingDialog>([&](PrintSettingDialog& d) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(d.StartEdit(), &escape);
      stopAsked = rb::Job::StopAsked();
      EXPECT_FALSE(d.Visible()) << "the dialog did not take its Escape";
      if (d.Visible()) d.CancelBtn()->Push();  // a failing check ends the dialog
    });
    testsupport::Choose(print.window(w), print.item);
    EXPECT_FALSE(stopAsked) << "the dialog's Escape was taken as the print's stop";
    EXPECT_EQ(boxes.calls, std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(Pdf()));
    Flush();
    EXPECT_EQ(ShownDialog<ProgressWindow>(), nullptr);
  }
}

// The sequence window lays its rows out anew for the page as it prints; a
// repaint of its view as the pages print shows what it showed before the
// print, not an empty pane. A close of its list window given then (the
// window manager's, delivered at the yield) rings once, and the print goes
// on to its last page.
TEST_F(PrintProgress, TheSequenceWindowRepaintsAsItPrintsAndACloseOfAnotherRingsOnce) {
  OpenWindows();
  CGridPane* pane = w.sequence->GridPane();
  pane->RefreshNow();
  const QImage before = pane->Image().copy();
  ui.printToFile = Pdf();
  testsupport::AnswerRange(true);
  int repaints = 0;
  int closes = 0;
  QImage during;
  rb::SetEventPump(
      [&] {
        if (ShownDialog<ProgressWindow>() != nullptr && repaints == 0) {
          ++repaints;
          pane->Refresh();
          QTimer::singleShot(0, w.list, [&] {
            ++closes;
            w.list->close();
          });
        }
        rb::DeliverPendingEvents();
        if (repaints == 1 && during.isNull()) {
          pane->repaint();
          during = pane->Image().copy();
        }
      },
      20);
  const testsupport::RunningClock clock;
  const int beeps = ui.beeps;
  testsupport::Choose(w.sequence, "FilePrint");
  rb::SetEventPump(nullptr);
  ASSERT_EQ(repaints, 1) << "no progress window showed";
  EXPECT_EQ(during, before) << "the view repainted as the print laid it out";
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(w.list && !w.list->IsClosing());
  EXPECT_EQ(ui.beeps, beeps + 1);
  EXPECT_GE(testsupport::PdfPages(Pdf()).size(), 2u);
}

}  // namespace
