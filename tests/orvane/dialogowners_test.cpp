// The dialogs and boxes a window's command opens belong to that window, at a
// real X server: each is transient for the window it serves
// (WM_TRANSIENT_FOR names it), so that a window manager keeps it over that
// window and minimizes it with it. The dialogs of the whole program belong
// to none of the program's windows.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include "app/aboutdialogj.h"
#include "app/confirmdialog.h"
#include "app/preferencesdialog.h"
#include "app/printsettingdialog.h"
#include "app/progresswindow.h"
#include "core/dnasequence.h"
#include "foundation/numberedit.h"
#include "framework/eventpump.h"
#include "framework/pushbutton.h"
#include "framework/scheduler.h"
#include "framework/uirecorder.h"
#include "framework/xclientmessages.h"
#include "imageexport/imagetypeanswer.h"
#include "imageexport/imagetypeselectdialog.h"
#include "listwindow/listwindow.h"
#include "listwindow/markereditor.h"
#include "listwindow/setorigindialog.h"
#include "orvane/threewindowsfixture.h"
#include "support/eventwait.h"
#include "support/realboxes.h"
#include "support/runningclock.h"
#include "support/whenshown.h"
#include "support/xserver.h"

namespace {

using testsupport::Choose;
using testsupport::WindowManager;

// A sequence whose image the sequence window saves in pages long enough to
// show the progress window, and fewer than the 1,000 the save asks about;
// its search, too, takes long enough to show one.
constexpr size_t kLongBases = 30000;

// The window the top-level `w` is transient for, as the server has it.
xcb_window_t TransientFor(const QWidget& w) {
  xcb_connection_t* connection = rb::XConnection();
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, 0, static_cast<xcb_window_t>(w.internalWinId()),
                                              XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
                             nullptr),
      &std::free);
  if (!reply || xcb_get_property_value_length(reply.get()) < 4) return XCB_NONE;
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

using testsupport::RealBoxes;

template <class Dialog>
bool Is(const QWidget& w) {
  return dynamic_cast<const Dialog*>(&w) != nullptr;
}

class DialogOwners : public testsupport::ThreeWindowsTest {
 protected:
  void SetUp() override {
    testsupport::ThreeWindowsTest::SetUp();
    rb::InstallEventPump();
  }
  void TearDown() override {
    testsupport::ThreeWindowsTest::TearDown();
    rb::RemoveEventPump();
  }

  // A list window on a sequence of `bases`, shown at the top left.
  static QPointer<ListWindow> ShownListWindow(size_t bases) {
    QPointer<ListWindow> list = new ListWindow();
    list->setSequence(std::make_shared<DNASequence>(std::string(bases, 'A'), "bases"), nullptr);
    list->SetPosition(0, 0);
    list->Show();
    return list;
  }

  // Runs `command` and, once the server shows the modal window that `is` picks,
  // `check` on it, then ends it with Escape as the user would (and hides it
  // should Escape not have). False when it never showed. A job's progress
  // window runs no loop of its own and is hidden as its job ends, which on a
  // loaded machine came before the window manager mapped it: the job's yield
  // that finds it shown by the program waits there until it has been checked.
  bool WhenItShows(const std::function<bool(const QWidget&)>& is, const std::function<void(QWidget&)>& check,
                   const std::function<void()>& command) {
    // A window manager on a loaded machine may take seconds to map a window.
    constexpr int kMapWait = 20000;
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (seen || modal == nullptr || !is(*modal) || !WindowManager::Shown(*modal)) return;
      seen = true;
      poll.stop();
      const QPointer<QWidget> dialog(modal);
      check(*modal);
      if (dialog) QTest::keyClick(dialog, Qt::Key_Escape);
      if (dialog && dialog->isVisible()) dialog->hide();
    });
    rb::SetEventPump([&] {
      rb::DeliverPendingEvents();
      const QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || !Is<ProgressWindow>(*modal) || !is(*modal)) return;
      TurnUntil([&] { return seen; }, kMapWait, rb::DeliverPendingEvents);
    });
    poll.start();
    command();
    poll.stop();
    rb::InstallEventPump();
    return seen;
  }

  RealBoxes ui;
  QTemporaryDir folder;
};

// A table of the dialogs a window's command opens, each with the window it
// serves. The dialog is transient for that window (a box a sheet shows, for
// the sheet, which is transient for the window) and stays as modal as it was
// (over every window: the command runs as a job, the box over its sheet).
TEST_F(DialogOwners, EachDialogOfAWindowsCommandIsTransientForIt) {
  if (testsupport::RanUnderAnXServer("DialogOwners.EachDialogOfAWindowsCommandIsTransientForIt")) return;
  const auto sequenceWindow = [](ListWindow* l) {
    l->openSequenceView();
    return l->SequenceWindow()->AsWindow();
  };
  const auto informationWindow = [](ListWindow* l) {
    l->openInformationWindow();
    return l->InformationWindow()->AsWindow();
  };
  const auto listWindow = [](ListWindow* l) -> rb::Window* { return l; };
  const std::string image = folder.filePath("image.png").toStdString();
  const struct Row {
    const char* name;
    std::function<rb::Window*(ListWindow*)> served;
    std::function<bool(const QWidget&)> is;
    // What runs the command; answers what comes before the dialog.
    std::function<void(rb::Window*)> run;
    size_t bases = 3000;
    // The sheet of the served window that the dialog is shown over and
    // belongs to; null: the dialog belongs to the served window itself.
    std::function<QWidget*()> shownOver = nullptr;
  } rows[] = {
      {"Select Sequence Range of the list window's print", listWindow, Is<PrintSettingDialog>,
       [](rb::Window* w) { Choose(w, "FilePrint"); }},
      {"Select Sequence Range of the sequence window's print", sequenceWindow, Is<PrintSettingDialog>,
       [](rb::Window* w) { Choose(w, "FilePrint"); }},
      {"Select Type of the list window's image", listWindow, Is<ImageTypeSelectDialog>,
       [](rb::Window* w) { Choose(w, "FileSaveAsImage"); }},
      {"Select Type of the sequence window's image", sequenceWindow, Is<ImageTypeSelectDialog>,
       [](rb::Window* w) { Choose(w, "FileSaveAsImage"); }},
      {"Select Type of the information window's image", informationWindow, Is<ImageTypeSelectDialog>,
       [](rb::Window* w) { Choose(w, "FileSaveAsImage"); }},
      {"the Marker Editor", listWindow, Is<MarkerEditor>, [](rb::Window* w) { Choose(w, "SequenceEditMarker"); }},
      {"the box of an image save that failed", listWindow, Is<QMessageBox>,
       [this](rb::Window* w) {
         testsupport::AnswerImageType(testsupport::ImageKind::kLowBitmap, true);
         ui.fileAnswers.push_back(rb::FolderItem(folder.filePath("no such folder/image.png").toStdString()));
         Choose(w, "FileSaveAsImage");
       }},
      {"the question of an image save whose file is named anew", listWindow, Is<ConfirmDialog>,
       [this, image](rb::Window* w) {
         std::ofstream(image) << "taken";
         testsupport::AnswerImageType(testsupport::ImageKind::kLowBitmap, true);
         ui.fileAnswers.push_back(rb::FolderItem(folder.filePath("image.pct").toStdString()));
         Choose(w, "FileSaveAsImage");
       }},
      {"the progress window of the sequence window's image save", sequenceWindow, Is<ProgressWindow>,
       [this](rb::Window* w) {
         testsupport::AnswerImageType(testsupport::ImageKind::kLowBitmap, true);
         ui.fileAnswers.push_back(rb::FolderItem(folder.filePath("long.png").toStdString()));
         // However quick the save, the window shows at its bar's first change.
         testsupport::RunningClock clock;
         Choose(w, "FileSaveAsImage");
       },
       kLongBases},
      {"the progress window of the list window's search", listWindow, Is<ProgressWindow>,
       [](rb::Window* w) {
         // However quick the search, the window shows at its bar's first change.
         const testsupport::RunningClock clock;
         Choose(w, "SequenceReverse");
       },
       kLongBases},
      {"the box of a value Set Origin refuses", listWindow, Is<QMessageBox>,
       [](rb::Window* w) {
         testsupport::WhenShown<SetOriginDialog>([](SetOriginDialog& d) {
           d.EditField1()->SetText("99999999");
           d.OKButton()->Push();  // the box's run, which the check ends
           d.CancelButton()->Push();
         });
         Choose(w, "SequenceSetOrigin");
       },
       3000, [] { return testsupport::ShownDialog<SetOriginDialog>(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QPointer<ListWindow> list = ShownListWindow(row.bases);
    const QPointer<rb::Window> served = row.served(list);
    ASSERT_TRUE(served);
    ASSERT_TRUE(ProcessEventsUntil([&] { return WindowManager::Shown(*served); }));
    const bool shown = WhenItShows(
        row.is,
        [&](QWidget& dialog) {
          const QWidget* over = row.shownOver ? row.shownOver() : nullptr;
          if (row.shownOver) {
            ASSERT_NE(over, nullptr) << "the sheet is gone";
          }
          EXPECT_EQ(TransientFor(dialog), (over != nullptr ? over : served.data())->internalWinId());
          if (over != nullptr) {
            EXPECT_EQ(TransientFor(*over), served->internalWinId());
          }
          EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
        },
        [&] { row.run(served); });
    EXPECT_TRUE(shown) << "the dialog never showed";
    CloseAll();
  }
}

// The dialogs of the whole program, opened while a document window is in
// front, and the box of a file that cannot be opened belong to no window of
// the program.
TEST_F(DialogOwners, TheProgramsOwnDialogsBelongToNoWindow) {
  if (testsupport::RanUnderAnXServer("DialogOwners.TheProgramsOwnDialogsBelongToNoWindow")) return;
  const struct Row {
    const char* name;
    std::function<bool(const QWidget&)> is;
    // The application's command.
    std::function<void()> run;
  } rows[] = {
      {"Preferences", Is<PreferencesDialog>, [this] { app._EditPreferences_Action(); }},
      {"About", Is<AboutDialogJ>, [this] { app._AppleAboutOrvane_Action(); }},
      {"the box of a file that cannot be opened", Is<QMessageBox>,
       [this] {
         ui.fileAnswers.push_back(rb::FolderItem(folder.filePath("no such file.fa").toStdString()));
         app._FileOpen_Action();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QPointer<ListWindow> list = ShownListWindow(3000);
    list->openSequenceView();
    ASSERT_TRUE(ProcessEventsUntil([&] { return WindowManager::Shown(*list); }));
    const bool shown = WhenItShows(
        row.is,
        [&](QWidget& dialog) {
          const xcb_window_t owner = TransientFor(dialog);
          for (rb::Window* w : rb::Window::Windows()) {
            if (w == &dialog) continue;
            EXPECT_NE(owner, w->internalWinId()) << w->Title();
          }
          EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
        },
        row.run);
    EXPECT_TRUE(shown) << "the dialog never showed";
    CloseAll();
  }
}

}  // namespace
