// The preferences dialog and its colour swatches: what OK stores, what
// Cancel forgets, and where a click opens the colour picker.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTest>

#include "app/app.h"
#include "app/apptestsupport.h"
#include "app/preferencesdialog.h"
#include "foundation/cmultiobject.h"
#include "framework/control.h"

namespace {

// Drives a hidden or shown preferences dialog through its buttons, swatches and labels, and checks
// the effects in three places: the swatch's own colour, the application's stored preferences, and
// the calls the UI recorder logs in place of a real colour picker. A pick changes the swatch
// alone; pushing OK carries both colours into the preferences, while Cancel leaves those
// untouched. Each test gets a fresh App and dialog from SetUp, with both colour keys removed
// first, so the default colours are the starting point.
class PrefsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    app.loadPreferences();
    // Start from defaults whatever an earlier test stored.
    app.GetPreferences()->Remove("MetColor");
    app.GetPreferences()->Remove("5bp");
    // Made only after the keys are removed: the swatches already hold their colours once the
    // dialog is constructed, without a Show.
    dialog = std::make_unique<PreferencesDialog>();
  }

  // Members are destroyed in reverse order, so the dialog goes before the application, and the
  // recorder goes last.
  rb::UiRecorder ui;
  App app;
  std::unique_ptr<PreferencesDialog> dialog;
};

TEST_F(PrefsDialog, OpensOnTheCurrentColours) {
  EXPECT_EQ(dialog->Title(), "Preferences");
  EXPECT_EQ(dialog->ColorMet()->GetColor(), rb::RGB(238, 0, 255));
  EXPECT_EQ(dialog->Color5bp()->GetColor(), rb::RGB(255, 51, 0));
  EXPECT_EQ(dialog->ColorMetText()->Text(), "Methylation recognition site");
  EXPECT_EQ(dialog->Color5bpText()->Text(), "Recognition sequence length of 5bp or more");
}

TEST_F(PrefsDialog, TheControlsStandWhereTheDialogPlacesThem) {
  EXPECT_EQ(dialog->Width(), 440);
  EXPECT_EQ(dialog->Height(), 200);
  EXPECT_EQ(dialog->FrameKind(), rb::Window::kMovableModal);
  EXPECT_FALSE(dialog->Visible()) << "made hidden";
  struct Placed {
    const char* name;
    int left, top, width, height;
    bool lockedRightBottom;
  };
  // The buttons end at the group box's right edge: 340 + 80 = 420 = 20 + 400, which leaves 20 of
  // the 440 width; below them 200 - 160 - 20 = 20 is left too.
  const std::vector<Placed> expected = {
      {"GroupBox1", 20, 14, 400, 126, false},    {"ColorMet", 48, 47, 28, 28, false},
      {"ColorMetText", 80, 55, 302, 20, false},  {"Color5bp", 48, 94, 28, 28, false},
      {"Color5bpText", 80, 102, 302, 20, false}, {"CancelBtn", 248, 160, 80, 20, true},
      {"OKBtn", 340, 160, 80, 20, true},
  };
  const std::vector<rb::Control*>& controls = dialog->Controls();
  // Order matters as well as count: each control is matched with the expected row at the same
  // index.
  ASSERT_EQ(controls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    const rb::Control& c = *controls[i];
    EXPECT_EQ(c.Name(), expected[i].name);
    EXPECT_EQ((std::vector<int>{c.Left(), c.Top(), c.Width(), c.Height()}),
              (std::vector<int>{expected[i].left, expected[i].top, expected[i].width, expected[i].height}));
    // True needs both locks; a control locked on one side only counts as false here.
    EXPECT_EQ(c.LockRight() && c.LockBottom(), expected[i].lockedRightBottom);
  }
  EXPECT_EQ(dialog->CancelBtn()->Caption(), "&Cancel");
  EXPECT_TRUE(dialog->CancelBtn()->IsCancel());
  EXPECT_EQ(dialog->OKBtn()->Caption(), "&OK");
  EXPECT_TRUE(dialog->OKBtn()->IsDefault());
}

TEST_F(PrefsDialog, OKStoresBothColoursEvenUnchanged) {
  // The recorder's answer to the picker has to be queued before SelectColor asks for it.
  ui.colorAnswers = {rb::RGB(0, 128, 0)};
  dialog->ColorMet()->SelectColor();
  EXPECT_EQ(ui.calls, std::vector<std::string>{"SelectColor: Select Color"});
  dialog->Show();
  dialog->OKBtn()->Push();
  EXPECT_FALSE(dialog->Visible()) << "OK ends the modal run by hiding";
  EXPECT_EQ(app.GetMetColor(), rb::RGB(0, 128, 0));
  rb::Variant stored;
  // Removed in SetUp, the key can only be back because OK wrote it, though this swatch was never
  // touched.
  ASSERT_TRUE(app.GetPreferences()->GetData("5bp", stored)) << "the unchanged colour is stored too";
  EXPECT_EQ(stored.ColorValue(), rb::RGB(255, 51, 0));
}

TEST_F(PrefsDialog, CancelForgetsThePicks) {
  ui.colorAnswers = {rb::RGB(1, 1, 1)};
  dialog->Color5bp()->SelectColor();
  EXPECT_EQ(dialog->Color5bp()->GetColor(), rb::RGB(1, 1, 1));
  dialog->CancelBtn()->Push();
  rb::Variant stored;
  // Both keys were absent from the start, so finding neither shows that Cancel wrote nothing, not
  // even the unpicked colour.
  EXPECT_FALSE(app.GetPreferences()->GetData("5bp", stored));
  EXPECT_FALSE(app.GetPreferences()->GetData("MetColor", stored));
}

TEST_F(PrefsDialog, ASwatchOpensThePickerOnReleasesInsideItsTopAndLeftFrame) {
  struct Release {
    int x, y;
    bool opens;
  };
  // The swatch is 28 x 28: lines 0 do not count, 27 (right, bottom) do.
  const std::vector<Release> releases = {{0, 10, false}, {10, 0, false},  {1, 1, true},
                                         {27, 27, true}, {28, 10, false}, {10, 28, false}};
  for (const Release& r : releases) {
    SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y));
    // Cleared for each release, so the count below is 0 or 1 for that release alone.
    ui.calls.clear();
    dialog->ColorMet()->Event_MouseUp(r.x, r.y);
    EXPECT_EQ(ui.calls.size(), r.opens ? 1u : 0u);
  }
}

TEST_F(PrefsDialog, AClickReleasedOverALabelOpensItsSwatchsPicker) {
  dialog->Show();
  QTest::mouseClick(dialog->Color5bpText(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(ui.calls.size(), 1u);
  QTest::mousePress(dialog->Color5bpText(), Qt::LeftButton, {}, QPoint(5, 5));
  // The label is 20 high, so a release at y = 40 lies outside it although the press was inside;
  // the count stays at the 1 of the first click.
  QTest::mouseRelease(dialog->Color5bpText(), Qt::LeftButton, {}, QPoint(5, 40));
  EXPECT_EQ(ui.calls.size(), 1u) << "released outside the label";
  ui.colorAnswers = {rb::RGB(7, 7, 7)};
  QTest::mouseClick(dialog->ColorMetText(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(dialog->ColorMet()->GetColor(), rb::RGB(7, 7, 7));
}

TEST_F(PrefsDialog, SetColorAnnouncesOnlyAChange) {
  int changes = 0;
  dialog->ColorMet()->Changed = [&] { ++changes; };
  dialog->ColorMet()->SetColor(dialog->ColorMet()->GetColor());
  EXPECT_EQ(changes, 0);
  // The first real change brings the count to 1; the picker then confirms this same colour, and
  // the count must stay there.
  dialog->ColorMet()->SetColor(rb::RGB(5, 6, 7));
  EXPECT_EQ(changes, 1);
  ui.colorAnswers = {rb::RGB(5, 6, 7)};  // the same colour confirmed
  dialog->ColorMet()->SelectColor();
  EXPECT_EQ(changes, 1);
}

TEST_F(PrefsDialog, TheSwatchPaintsItsColourInABlackFrame) {
  dialog->Show();
  dialog->ColorMet()->SetColor(rb::RGB(0, 0, 255));
  // Paints at once, so that the image read next already holds the new colour.
  dialog->ColorMet()->RefreshNow();
  const QImage& image = dialog->ColorMet()->Image();
  EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));
  // On a 28 x 28 swatch 27 is the last row and column, so the two corners test opposite sides of
  // the frame, and (14, 14) the fill.
  EXPECT_EQ(image.pixelColor(27, 27), QColor(0, 0, 0));
  EXPECT_EQ(image.pixelColor(14, 14), QColor(0, 0, 255));
}

}  // namespace
