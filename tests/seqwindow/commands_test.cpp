// The sequence window's menu commands as the user reaches them: the menu
// update in front of it, the show-mode shortcuts, the font and line-width
// dialogs applied and stored, Edit Marker, and the mouse wheel.
#include <gtest/gtest.h>

#include <string>

#include <QTest>

#include "app/menu.h"
#include "framework/checkbox.h"
#include "framework/fonts.h"
#include "framework/littlearrows.h"
#include "framework/menuitem.h"
#include "framework/popupmenu.h"
#include "framework/pushbutton.h"
#include "framework/statictext.h"
#include "seqwindow/fixedfontwindow.h"
#include "seqwindow/getlinewidthdialog.h"
#include "seqwindow/strandrows.h"
#include "support/whenshown.h"
#include "views/cgridpane.h"
#include "views/exscrollbar.h"
#include "windowfixture.h"

namespace {

using testsupport::WhenShown;

class SequenceCommands : public seqtest::SequenceWindowTest {
 protected:
  // Items are looked up by name and not through a window, so they show the state left by the last
  // menu update. Call UpdateMenuItems for the window in question before reading them.
  static bool Enabled(const char* name) { return Menu::Item(name)->Enabled(); }
  static bool Checked(const char* name) { return Menu::Item(name)->Checked(); }
};

TEST_F(SequenceCommands, InFrontEveryCommandIsEnabledAndTheShowModeChecked) {
  // The mode is stored before any window exists, because a window takes the stored mode when it is
  // made.
  Prefs()->SetShowMode(ShowModeAminoAcid);
  for (bool fed : {false, true}) {
    SCOPED_TRACE(fed ? "fed by its owner" : "before it has an owner");
    // A window without an owner must offer the same commands, so the second form is built without
    // the fixture's feeding.
    SequenceWdw* w = fed ? Open() : new SequenceWdw();
    app.UpdateMenuItems(w);
    for (const char* name :
         {"FileClose", "ViewFont", "FilePageSetup", "FilePrint", "FileSaveAsImage", "ViewSetLineWidth",
          "ViewShowTwoChain", "ViewShowAminoAcid", "ViewShowORF", "SequenceEditMarker"}) {
      EXPECT_TRUE(Enabled(name)) << name;
    }
    EXPECT_TRUE(Checked("ViewShowAminoAcid"));
    EXPECT_FALSE(Checked("ViewShowTwoChain"));
    EXPECT_FALSE(Checked("ViewShowORF"));
    for (const char* name : {"SortName", "SortCount", "SortMap", "ViewHideZero", "FileSaveAsText"}) {
      EXPECT_FALSE(Enabled(name)) << name << " belongs to the list window";
    }
    w->Close();
  }
}

// A shortcut changes the window it is sent to and the stored setting, but no other open window.
// That is why a second window is kept beside the first.
TEST_F(SequenceCommands, ShortcutsSwitchTheShowModeAndStoreIt) {
  SequenceWdw* w = Open();
  SequenceWdw* other = Open();
  EXPECT_TRUE(app.ChooseShortcut("Ctrl+3", w));
  EXPECT_EQ(w->ShowMode(), ShowModeORF);
  EXPECT_EQ(Prefs()->GetShowMode(), ShowModeORF);
  EXPECT_EQ(other->ShowMode(), ShowModeTwoChain) << "an open window keeps its mode";
  EXPECT_TRUE(app.ChooseShortcut("Ctrl+2", w));
  EXPECT_EQ(w->ShowMode(), ShowModeAminoAcid);
  EXPECT_TRUE(app.ChooseShortcut("Ctrl+1", w));
  EXPECT_EQ(w->ShowMode(), ShowModeTwoChain);

  // The mode in force: no re-layout and no write of the setting.
  Prefs()->SetShowMode(ShowModeORF);
  // The address of the page data stands for the layout. An unchanged pointer is taken as proof
  // that nothing was laid out again.
  const StrPageData* page = w->Data();
  EXPECT_TRUE(w->HandleMenu("ViewShowTwoChain", -1));
  EXPECT_EQ(w->Data(), page);
  EXPECT_EQ(Prefs()->GetShowMode(), ShowModeORF);

  SequenceWdw* next = Open();
  EXPECT_EQ(next->ShowMode(), ShowModeORF) << "the next window opens with the stored mode";
}

TEST_F(SequenceCommands, TheLineWidthDialogRelaysTheViewOrStoresOnlyThePrintWidth) {
  SequenceWdw* w = Open();
  // The action has to be set before the command, because HandleMenu returns only once the dialog
  // has been answered.
  WhenShown<GetLineWidthDialog>([](GetLineWidthDialog& d) {
    EXPECT_EQ(d.NumberText()->Text(), "100");
    // Each press adds 10, so five lead from 100 to 150. The grid then has 175 columns, 25 more
    // than the line has bases.
    for (int i = 0; i < 5; ++i) d.NumberControl()->PressUp();
    d.OKBtn()->Push();
  });
  EXPECT_TRUE(w->HandleMenu("ViewSetLineWidth", -1));
  EXPECT_EQ(w->LineWidth(), 150);
  EXPECT_EQ(Prefs()->GetLineWidth(), 150);
  EXPECT_EQ(w->GridPane()->GetXsize(), 175);

  const StrPageData* page = w->Data();
  WhenShown<GetLineWidthDialog>([](GetLineWidthDialog& d) {
    d.SetPrintCBox()->SetValue(true);
    // Two presses take the print width from 100 to 80, while the view's width is left at 150.
    d.PNumberControl()->PressDown();
    d.PNumberControl()->PressDown();
    d.OKBtn()->Push();
  });
  EXPECT_TRUE(w->HandleMenu("ViewSetLineWidth", -1));
  EXPECT_EQ(w->Data(), page) << "a new print width alone leaves the view";
  bool use = false;
  EXPECT_EQ(w->PrintLineWidth(use), 80);
  EXPECT_TRUE(use);
  EXPECT_EQ(Prefs()->GetPLineWidth(use), 80);
  EXPECT_TRUE(use);
  EXPECT_EQ(Prefs()->GetLineWidth(), 150);

  WhenShown<GetLineWidthDialog>([](GetLineWidthDialog& d) {
    // Both settings are changed before Cancel, so the checks below would notice either one
    // slipping through.
    d.NumberControl()->PressDown();
    d.SetPrintCBox()->SetValue(false);
    d.CancelBtn()->Push();
  });
  EXPECT_TRUE(w->HandleMenu("ViewSetLineWidth", -1));
  EXPECT_EQ(w->LineWidth(), 150);
  EXPECT_EQ(w->Data(), page);
  EXPECT_EQ(Prefs()->GetPLineWidth(use), 80);
  EXPECT_TRUE(use);
}

// Selects a row of the font popup other than the one it opened on.
void ChooseAnotherFont(FixedFontWindow& d) {
  // A fatal assertion leaves only this function. The caller's action goes on and still pushes OK,
  // which ends the dialog's run.
  ASSERT_GT(d.FontPopupMenu()->ListCount(), 1) << "one fixed-pitch font installed";
  // Row 0 gives way to row 1, and any other state, also -1 for no row, to row 0.
  d.FontPopupMenu()->SetListIndex(d.FontPopupMenu()->ListIndex() == 0 ? 1 : 0);
}

// The new font must reach three places: the open window, the stored settings and the next window
// opened. Five presses raise the size from 9 to 14.
TEST_F(SequenceCommands, AChosenFontAppliesAtOnceAndOpensTheNextWindow) {
  // Initialize makes the application list its fonts. Without that list the font command opens no
  // dialog.
  ASSERT_TRUE(app.Initialize());
  SequenceWdw* w = Open();
  double cellW = 0, cellH = 0;
  w->GridPane()->GetGridSize(cellW, cellH);
  std::string chosen;
  // The name is captured by reference because the action runs inside HandleMenu, while this
  // function's locals are still alive.
  WhenShown<FixedFontWindow>([&chosen](FixedFontWindow& d) {
    ChooseAnotherFont(d);
    chosen = d.FontPopupMenu()->Text();
    for (int i = 0; i < 5; ++i) d.FontSizeControl()->PressUp();
    d.OKBtn()->Push();
  });
  EXPECT_TRUE(w->HandleMenu("ViewFont", -1));
  EXPECT_EQ(w->FontName(), chosen);
  EXPECT_EQ(w->TextSize(), 14);
  EXPECT_EQ(Prefs()->GetFixedFont(), chosen);
  EXPECT_EQ(Prefs()->GetFixedFontSize(), 14);
  double grownW = 0, grownH = 0;
  w->GridPane()->GetGridSize(grownW, grownH);
  EXPECT_GT(grownH, cellH) << "the cells follow the new size at once";

  SequenceWdw* next = Open();
  EXPECT_EQ(next->FontName(), chosen);
  EXPECT_EQ(next->TextSize(), 14);
}

// The default "Monaco" is drawn in an installed stand-in: the dialog opens
// on that face, and OK without a change keeps the setting as it was.
TEST_F(SequenceCommands, TheFontDialogShowsTheFaceDrawnAndOKKeepsTheSetting) {
  ASSERT_TRUE(app.Initialize());
  SequenceWdw* w = Open();
  ASSERT_EQ(w->FontName(), "Monaco");
  std::string shown;
  WhenShown<FixedFontWindow>([&shown](FixedFontWindow& d) {
    // The placeholder stands in when no row is selected, so a missing selection shows up in the
    // failure message by itself.
    shown = d.FontPopupMenu()->ListIndex() >= 0 ? d.FontPopupMenu()->Text() : "(no row)";
    QTest::mouseClick(d.OKBtn(), Qt::LeftButton);
  });
  EXPECT_TRUE(w->HandleMenu("ViewFont", -1));
  EXPECT_EQ(shown, rb::DrawnFontFamily("Monaco"));
  EXPECT_EQ(w->FontName(), "Monaco");
  EXPECT_EQ(w->TextSize(), 9);
  EXPECT_EQ(Prefs()->GetFixedFont(), "Monaco");
}

// Name and size are taken separately: a text that holds no number leaves the size at 9, while the
// chosen face is still applied.
TEST_F(SequenceCommands, AFontSizeTheDialogCouldNotReadIsNeverTaken) {
  ASSERT_TRUE(app.Initialize());
  SequenceWdw* w = Open();
  std::string chosen;
  WhenShown<FixedFontWindow>([&chosen](FixedFontWindow& d) {
    ChooseAnotherFont(d);
    chosen = d.FontPopupMenu()->Text();
    d.FontSizeText()->SetText("Label:");  // as it stays over an empty font list
    d.OKBtn()->Push();
  });
  EXPECT_TRUE(w->HandleMenu("ViewFont", -1));
  EXPECT_EQ(w->FontName(), chosen);
  EXPECT_EQ(w->TextSize(), 9);
  EXPECT_EQ(Prefs()->GetFixedFontSize(), 9);
}

TEST_F(SequenceCommands, ACancelledFontDialogChangesNothing) {
  ASSERT_TRUE(app.Initialize());
  SequenceWdw* w = Open();
  WhenShown<FixedFontWindow>([](FixedFontWindow& d) {
    d.FontPopupMenu()->SetListIndex(0);
    d.FontSizeControl()->PressUp();
    d.CancelBtn()->Push();
  });
  EXPECT_TRUE(w->HandleMenu("ViewFont", -1));
  EXPECT_EQ(w->FontName(), "Monaco");
  EXPECT_EQ(w->TextSize(), 9);
  int32_t stored = 0;
  // Reading the size would give 9 whether it was stored or is merely the default. GetInt tells the
  // two apart, as it returns false when no value was written.
  EXPECT_FALSE(Prefs()->GetInt("FixedFontSize", stored)) << "nothing written";
}

TEST_F(SequenceCommands, WithoutAFontListTheFontCommandOnlyBeeps) {
  // Initialize is left out on purpose here, and no dialog action is set because none may open.
  SequenceWdw* w = Open();  // the application has not listed its fonts
  EXPECT_TRUE(w->HandleMenu("ViewFont", -1));
  EXPECT_EQ(ui.beeps, 1);
}

TEST_F(SequenceCommands, EditMarkerRunsTheOwnersEditor) {
  SequenceWdw* w = Open();
  EXPECT_TRUE(w->HandleMenu("SequenceEditMarker", -1));
  EXPECT_EQ(owner.markerEdits, 1);
  // Without an owner there is no editor to run. The command still counts as handled, and the other
  // window's owner must not be called instead.
  auto* orphan = new SequenceWdw();
  EXPECT_TRUE(orphan->HandleMenu("SequenceEditMarker", -1));
  EXPECT_EQ(owner.markerEdits, 1);
}

// The third argument is the horizontal movement and the fourth the vertical one. When the vertical
// scrollbar has no range, a vertical turn moves the horizontal one instead.
TEST_F(SequenceCommands, TheWheelScrollsThroughTheScrollbars) {
  SequenceWdw* w = Open(60);  // one line: every row fits, the line does not
  // The window is made too narrow for 60 bases but high enough for all rows. The two assertions
  // below confirm this, since the redirected wheel depends on it.
  w->SetSize(300, 400);
  ASSERT_EQ(w->VerticalScrollbar()->Maximum(), 0);
  ASSERT_GT(w->HorizontalScrollbar()->Maximum(), 1);
  EXPECT_TRUE(w->Event_MouseWheel(0, 0, 0, 1));
  EXPECT_EQ(w->HorizontalScrollbar()->Value(), 1);
  EXPECT_EQ(w->GridPane()->GetXposition(), 1);
  EXPECT_TRUE(w->Event_MouseWheel(0, 0, 0, -1));
  EXPECT_EQ(w->HorizontalScrollbar()->Value(), 0);

  SequenceWdw* tall = Open(5000);
  tall->SetSize(300, 300);
  // With 5000 bases in a low window both directions have room, so each amount goes to its own
  // scrollbar.
  EXPECT_TRUE(tall->Event_MouseWheel(0, 0, 2, 3));
  EXPECT_EQ(tall->VerticalScrollbar()->Value(), 3);
  EXPECT_EQ(tall->HorizontalScrollbar()->Value(), 2);
  EXPECT_TRUE(tall->Event_MouseWheel(0, 0, 0, 0)) << "handled also when nothing moves";
}

}  // namespace
