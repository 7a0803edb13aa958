// Every dialog of the program has the frame its definition gives (a fixed
// size and a dialog's frame without minimise or maximise button), shows its
// texts whole with what it is given to show, and ends its modal run on
// Escape.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "app/aboutdialogj.h"
#include "app/app.h"
#include "app/confirmdialog.h"
#include "app/preferencesdialog.h"
#include "app/printsettingdialog.h"
#include "app/progresswindow.h"
#include "foundation/cfixedfont.h"
#include "framework/pushbutton.h"
#include "framework/uirecorder.h"
#include "imageexport/imagetypeselectdialog.h"
#include "listwindow/markereditor.h"
#include "listwindow/setorigindialog.h"
#include "seqwindow/fixedfontwindow.h"
#include "seqwindow/getlinewidthdialog.h"
#include "support/textfits.h"
#include "support/whenshown.h"

namespace {

struct Dialog {
  const char* name;
  std::function<rb::Window*()> make;
  // Asks something: runs modally until answered (the progress window runs
  // beside its job instead).
  bool asks = true;
};

// Each dialog as the program fills it before it shows (the font dialog with
// the fonts installed here). A question's text comes with its modal run: the
// confirm dialog has asked its longest question once, answered at once, and
// keeps the question and the size it grew to for it.
std::vector<Dialog> EveryDialog(CFixedFont& fonts) {
  return {
      {"About", [] { return new AboutDialogJ(); }},
      {"SetOrigin", [] { return new SetOriginDialog(); }},
      {"Marker Editor", [] { return new MarkerEditor(); }},
      {"Preferences", [] { return new PreferencesDialog(); }},
      {"Confirm",
       [] {
         auto* confirm = new ConfirmDialog("Save As Image");
         testsupport::WhenShown<ConfirmDialog>([](ConfirmDialog& d) { d.CancelBtn()->Push(); });
         confirm->GetAns("The image has 4939 pages and is saved as a folder of page files. Replace the link \"" +
                         std::string(52, 'n') + ".png\" with that folder?");
         return confirm;
       }},
      {"Progress",
       [] {
         auto* progress = new ProgressWindow(nullptr);
         progress->Open("Save Image...", 10);
         return progress;
       },
       false},
      {"Select Sequence Range", [] { return new PrintSettingDialog(); }},
      {"Font",
       [&fonts] {
         auto* font = new FixedFontWindow();
         font->SetFont("Monaco", 9);
         font->SetFontList(fonts);
         return font;
       }},
      {"Line Width", [] { return new GetLineWidthDialog(); }},
      {"Select Type", [] { return new ImageTypeSelectDialog(); }},
  };
}

class Dialogs : public ::testing::Test {
 protected:
  rb::UiRecorder ui;
  App app;
  CFixedFont fonts;
};

TEST_F(Dialogs, EveryDialogIsFixedWithoutMinimiseOrMaximise) {
  for (const Dialog& d : EveryDialog(fonts)) {
    std::unique_ptr<rb::Window> dialog(d.make());
    EXPECT_TRUE(dialog->IsDialog()) << d.name;
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << d.name;
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << d.name;
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << d.name << ": the window manager would add both buttons";
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << d.name << " can be resized";
    EXPECT_EQ(dialog->minimumSize(), QSize(dialog->Width(), dialog->Height())) << d.name;
  }
}

TEST_F(Dialogs, EveryDialogShowsItsTextsWholeOnTheScreen) {
  for (const Dialog& d : EveryDialog(fonts)) {
    SCOPED_TRACE(d.name);
    std::unique_ptr<rb::Window> dialog(d.make());
    dialog->Show();
    EXPECT_EQ(testsupport::ClippedTexts(*dialog), std::vector<std::string>{});
    EXPECT_TRUE(testsupport::OnScreen(*dialog));
    dialog->Hide();
  }
}

// Escape goes where Qt sends a key: to the control with the focus, from
// which a key it does not take goes on to the dialog.
TEST_F(Dialogs, EscapeEndsEveryQuestion) {
  for (const Dialog& d : EveryDialog(fonts)) {
    if (!d.asks) continue;
    SCOPED_TRACE(d.name);
    std::unique_ptr<rb::Window> dialog(d.make());
    bool stillShown = false;
    QTimer::singleShot(0, dialog.get(), [&] {
      ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus != nullptr ? focus : dialog.get(), Qt::Key_Escape);
      stillShown = dialog->Visible();
      dialog->Hide();  // ends the run whatever happened
    });
    dialog->ShowModal();
    EXPECT_FALSE(stillShown);
  }
}

}  // namespace
