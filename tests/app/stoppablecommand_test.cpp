// A command that the user may stop (a print, an image save) takes an
// Escape typed right after the Return that answers one of its dialogs as
// its stop, at a real X server, whether the program read the Return before
// the Escape came or not: with the Escape sent to the dialog with its
// Return, and with it sent once the dialog has gone from the screen, when
// the keyboard would belong to no window had the dialog not handed it to
// the window it belongs to. No bell rings.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "app/confirmdialog.h"
#include "app/stoppablecommand.h"
#include "framework/folderitem.h"
#include "framework/job.h"
#include "framework/pagerange.h"
#include "framework/printersetup.h"
#include "framework/qtuiseam.h"
#include "framework/uirecorder.h"
#include "framework/window.h"
#include "support/eventwait.h"
#include "support/xserver.h"

namespace {

constexpr uint32_t kReturn = 0xff0d;
constexpr uint32_t kEscape = 0xff1b;
constexpr int kBoundMs = 10000;

// A dialog of the command's, run until answered.
struct Dialog {
  const char* name;
  std::function<void(rb::QtUiSeam& seam, rb::Window& owner, const QTemporaryDir& folder)> run;
};

const Dialog kDialogs[] = {
    {"the save dialog",
     [](rb::QtUiSeam& seam, rb::Window&, const QTemporaryDir& folder) {
       seam.SaveFileDialog("Save as", "", "picture.pct", rb::FolderItem(folder.path().toStdString()));
     }},
    {"the print dialog",
     [](rb::QtUiSeam& seam, rb::Window& owner, const QTemporaryDir& folder) {
       rb::PrinterSetup setup;
       setup.SetOutputFile(folder.filePath("printout.pdf").toStdString());
       rb::PageRange range;
       seam.PrintDialog(setup, &owner, range);
     }},
    {"a question of the program's",
     [](rb::QtUiSeam&, rb::Window&, const QTemporaryDir&) {
       QPointer<ConfirmDialog> question = new ConfirmDialog("Save As Image");
       question->GetAns("The image is saved as \"picture.pct\", which already exists. Replace it?");
       if (question) question->Close();
     }},
};

// When the user's Escape comes: typed with the Return, both sent before
// the program reads either; or typed once the dialog has gone.
enum class Escape { kWithTheReturn, kOnceTheDialogHasGone };

// Plays the user at the dialog the command shows next: once it is up and
// has the keyboard, types Return and Escape as `when` says. A dialog the
// user cannot answer within the bound is closed, so that a failing check
// ends the test.
class User : public QObject {
 public:
  User(testsupport::XUser& user, Escape when) : user_(user), when_(when) {
    waited_.start();
    connect(&answering_, &QTimer::timeout, this, [this] { AnswerWhenUp(); });
    answering_.start(10);
  }

 private:
  void AnswerWhenUp() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog != nullptr && waited_.elapsed() > kBoundMs) dialog->close();
    if (dialog == nullptr || !testsupport::HasTheKeyboard(*dialog)) return;
    answering_.stop();
    if (when_ == Escape::kWithTheReturn) {
      user_.Type(kReturn);
      user_.Type(kEscape);
      // Its answer comes once the server has sent both keys to the dialog;
      // the program reads them only as this call returns.
      testsupport::HasTheKeyboard(*dialog);
      return;
    }
    connect(
        dialog->windowHandle(), &QWindow::visibleChanged, this,
        [this](bool visible) {
          if (!visible) user_.Type(kEscape);
        },
        Qt::QueuedConnection);
    user_.Type(kReturn);
  }

  testsupport::XUser& user_;
  const Escape when_;
  QTimer answering_;
  QElapsedTimer waited_;
};

}  // namespace

// At a real X server with no window manager, which would give the keyboard
// to another window as a dialog goes: until the program does, a key sent
// then reaches no window of its. The pointer rests outside the program's
// windows, where the server would send it otherwise.
TEST(StoppableCommandAtAnXServer, AnEscapeTypedRightAfterTheReturnThatAnswersADialogIsTheStop) {
  if (testsupport::RanUnderAnXServer(
          "StoppableCommandAtAnXServer.AnEscapeTypedRightAfterTheReturnThatAnswersADialogIsTheStop"))
    return;
  testsupport::XUser user;
  ASSERT_TRUE(user.HasKey(kEscape) && user.HasKey(kReturn));
  rb::Window owner(300, 200, "Typed in");
  owner.SetDeleteOnClose(false);
  owner.move(400, 300);
  owner.Show();
  ASSERT_TRUE(ProcessEventsUntil(
      [&] {
        if (!owner.isActiveWindow()) owner.activateWindow();
        return testsupport::HasTheKeyboard(owner) && owner.isActiveWindow();
      },
      kBoundMs))
      << "the window typed in has no keyboard";
  user.PointAt(owner, owner.mapFromGlobal(QPoint(2, 2)));
  const QTemporaryDir folder;
  rb::UiRecorder ui;
  rb::QtUiSeam seam;
  for (const Dialog& dialog : kDialogs) {
    for (const Escape when : {Escape::kWithTheReturn, Escape::kOnceTheDialogHasGone}) {
      SCOPED_TRACE(std::string(dialog.name) +
                   (when == Escape::kWithTheReturn ? ", the Escape with the Return" : ", the Escape once it has gone"));
      ui.beeps = 0;
      {
        const rb::Job job(&owner);
        const StoppableCommand command(&owner, "Save Image...");
        const User answering(user, when);
        dialog.run(seam, owner, folder);
        EXPECT_TRUE(ProcessEventsUntil([] { return rb::Job::StopAsked(); }, kBoundMs)) << ui.beeps << " bells";
        EXPECT_EQ(ui.beeps, 0);
      }
    }
  }
  owner.Close();
}
