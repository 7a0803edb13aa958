// Every dialog of the program has the frame its definition gives: a fixed
// size and a dialog's frame without minimise or maximise button.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "app/aboutdialogj.h"
#include "app/app.h"
#include "app/confirmdialog.h"
#include "app/preferencesdialog.h"
#include "app/progresswindow.h"
#include "framework/uirecorder.h"
#include "listwindow/markereditor.h"
#include "listwindow/setorigindialog.h"

namespace {

TEST(DialogFrames, EveryDialogIsFixedWithoutMinimiseOrMaximise) {
  rb::UiRecorder ui;
  App app;
  const struct {
    const char* name;
    std::function<rb::Window*()> make;
  } dialogs[] = {
      {"About", [] { return new AboutDialogJ(); }},           {"SetOrigin", [] { return new SetOriginDialog(); }},
      {"Marker Editor", [] { return new MarkerEditor(); }},   {"Preferences", [] { return new PreferencesDialog(); }},
      {"Confirm", [] { return new ConfirmDialog("Print"); }}, {"Progress", [] { return new ProgressWindow(); }},
  };
  for (const auto& d : dialogs) {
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

}  // namespace
