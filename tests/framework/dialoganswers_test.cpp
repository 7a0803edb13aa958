// The helpers that answer a dialog from inside its modal run end the test
// when a check in them fails: the dialog is closed, so the run returns and
// the failure is reported, where a dialog left open held the test until it
// was killed. Each case runs in a child of this program, which must fail
// with the check's message and end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTimer>

#include "framework/scheduler.h"
#include "framework/window.h"
#include "support/pagesanswer.h"
#include "support/printdialogexpansion.h"
#include "support/whenshown.h"

namespace {

constexpr char kFailingCase[] = "ORVANE_DIALOG_ANSWERS_FAILING_CASE";

// Qt's print dialog with one of its widgets hidden from the helpers, run
// modally until something closes it.
void RunPrintDialogWithout(const std::function<void(QPrintDialog&)>& hide) {
  QPrinter printer;
  QPrintDialog dialog(&printer);
  hide(dialog);
  dialog.exec();
}

void RenameOptionsButton(QPrintDialog& dialog) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == "&Options >>") button->setText("Hidden");
}

void RenamePagesField(QPrintDialog& dialog) {
  if (auto* field = dialog.findChild<QLineEdit*>("pagesLineEdit")) field->setObjectName("hidden");
}

struct FailingCase {
  const char* name;
  // Runs in the child: a helper whose check fails inside a modal run.
  std::function<void()> run;
  // What the child's failure says.
  const char* message;
};

const FailingCase kFailingCases[] = {
    {"ExpandThePrintDialogFindsNoOptionsButton",
     [] { testsupport::ExpandThePrintDialog([] { RunPrintDialogWithout(RenameOptionsButton); }); },
     "the print dialog has no \"&Options >>\" button"},
    {"AnswerPagesFindsNoPagesField",
     [] {
       testsupport::AnswerPages({"2"});
       RunPrintDialogWithout(RenamePagesField);
     },
     "the print dialog has no \"Pages\" field"},
    {"AnswerPagesMeetsAnotherDialog",
     [] {
       testsupport::AnswerPages({"2"});
       QMessageBox box(QMessageBox::Information, "Orvane", "Not the print dialog");
       box.exec();
     },
     "the print dialog did not show"},
    {"WhenShownActsWithAFailingCheck",
     [] {
       rb::Window dialog(200, 100, "Dialog");
       testsupport::WhenShown<rb::Window>([](rb::Window&) { FAIL() << "the answer's own check failed"; });
       dialog.ShowModal();
     },
     "the answer's own check failed"},
};

TEST(DialogAnswers, AFailedCheckInsideTheDialogClosesItAndEndsTheTest) {
  const QString only = qEnvironmentVariable(kFailingCase);
  if (!only.isEmpty()) {
    for (const FailingCase& c : kFailingCases)
      if (only == c.name) c.run();
    return;
  }
  // Every case ends within a fraction of a second; one still running at the
  // bound hangs in its dialog. The cases run at once, each in a child of its
  // own, so that every hang is told, each soon after the bound.
  constexpr int kHangMs = 20000;
  std::vector<std::unique_ptr<QProcess>> children;
  for (const FailingCase& c : kFailingCases) {
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kFailingCase, c.name);
    child->setProcessEnvironment(environment);
    child->setProcessChannelMode(QProcess::MergedChannels);
    child->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=DialogAnswers.AFailedCheckInsideTheDialogClosesItAndEndsTheTest"});
    children.push_back(std::move(child));
  }
  const QDeadlineTimer bound(kHangMs);
  for (size_t i = 0; i < children.size(); ++i) {
    const FailingCase& c = kFailingCases[i];
    QProcess& child = *children[i];
    SCOPED_TRACE(c.name);
    const bool ended = child.waitForFinished(std::max<int>(0, static_cast<int>(bound.remainingTime())));
    if (!ended) {
      child.kill();
      child.waitForFinished();
    }
    const std::string output = QString::fromUtf8(child.readAll()).toStdString();
    if (!ended) {
      ADD_FAILURE() << "the test hung in the dialog for " << kHangMs << " ms:\n" << output;
      continue;
    }
    EXPECT_NE(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  FAILED  ] DialogAnswers.AFailedCheckInsideTheDialogClosesItAndEndsTheTest"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
  }
}

// A command may yield before it shows its dialog, and a yield turns the
// event loop: the answer waits there for the dialog's modal run.
TEST(DialogAnswers, WhenShownWaitsThroughAYieldForTheDialogsRun) {
  rb::Window dialog(200, 100, "Dialog");
  bool answeredInItsRun = false;
  testsupport::WhenShown<rb::Window>([&](rb::Window& shown) {
    answeredInItsRun = shown.InModalRun();
    shown.Hide();
  });
  rb::DeliverEventsAsAYield([] { QCoreApplication::processEvents(); });
  // An answer spent in the yield would leave the run below to nothing.
  QTimer::singleShot(20000, &dialog, [&dialog] { dialog.Hide(); });
  dialog.ShowModal();
  EXPECT_TRUE(answeredInItsRun);
}

}  // namespace
