// The "Font" and "Line Width" dialogs of the sequence window, driven as the
// user does: what they show for what they are given, the arrows and their
// bounds, the print-width box, and what OK and Cancel hand back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QTest>
#include <QTimer>

#include "foundation/cfixedfont.h"
#include "framework/checkbox.h"
#include "framework/fonts.h"
#include "framework/littlearrows.h"
#include "framework/popupmenu.h"
#include "framework/pushbutton.h"
#include "framework/statictext.h"
#include "seqwindow/fixedfontwindow.h"
#include "seqwindow/getlinewidthdialog.h"
#include "support/textfits.h"

namespace {

// A font list of the test's own names, every one taken as fixed-pitch.
class NamedFonts : public CFixedFont {
 public:
  explicit NamedFonts(std::vector<std::string> names) : names_(std::move(names)) {}
  // Every character gets the same width, so each name passes as fixed-pitch. The graphics argument
  // goes unused, so the lists need no drawing surface.
  int getFontWidth(rb::Graphics*, const std::string&, int size, const std::string& text) override {
    return size * static_cast<int>(text.size());
  }

 protected:
  // Replacing the installed fonts makes the rows the same on every machine.
  std::vector<std::string> InstalledFonts() const override { return names_; }

 private:
  std::vector<std::string> names_;
};

// Returns the rows in their shown order, so that one comparison covers number, order and
// duplicates.
std::vector<std::string> Rows(const rb::PopupMenu& popup) {
  std::vector<std::string> rows;
  for (int r = 0; r < popup.ListCount(); ++r) rows.push_back(popup.List(r));
  return rows;
}

class FontDialog : public ::testing::Test {
 protected:
  // "Monaco" appears twice on purpose: the list is shown as it is, without dropping the duplicate.
  FontDialog() : fonts({"Courier", "Monaco", "Menlo", "Monaco"}) {
    // The dialog is a member and not made with new, so it must not delete itself when it closes.
    // The dialogs local to the tests need the same setting.
    dialog.SetDeleteOnClose(false);
    dialog.Show();  // its buttons answer only while it shows
  }
  std::string Size() const { return dialog.FontSizeText()->Text(); }
  void Press(bool up, int times) {
    for (int i = 0; i < times; ++i) up ? dialog.FontSizeControl()->PressUp() : dialog.FontSizeControl()->PressDown();
  }

  NamedFonts fonts;
  FixedFontWindow dialog;
};

// SetFont and SetFontList may come in either order, and the selection must be right after the
// second of them. Rows count from 0, so "Menlo" is row 2.
TEST_F(FontDialog, ShowsTheCurrentFontAndSizeInEitherOrder) {
  for (bool listFirst : {false, true}) {
    SCOPED_TRACE(listFirst ? "list first" : "font first");
    FixedFontWindow d;
    d.SetDeleteOnClose(false);
    d.Show();
    if (listFirst) d.SetFontList(fonts);
    d.SetFont("Menlo", 9);
    if (!listFirst) d.SetFontList(fonts);
    EXPECT_EQ(d.Title(), "Font");
    EXPECT_EQ(Rows(*d.FontPopupMenu()), (std::vector<std::string>{"Courier", "Monaco", "Menlo", "Monaco"}));
    EXPECT_EQ(d.FontPopupMenu()->ListIndex(), 2);
    EXPECT_EQ(d.FontSizeText()->Text(), "9");
    d.OKBtn()->Push();
    EXPECT_FALSE(d.IsCanceled());
    EXPECT_EQ(d.GetFontName(), "Menlo");
    EXPECT_EQ(d.GetFontSize(), 9);
  }
}

// Up gives the smaller of size + 1 and 64, Down the larger of size - 1 and 6. Only the bound in
// the direction of travel applies, so 100 Down gives 99 and 3 Up gives 4, both still out of range.
// Zero and negative sizes are replaced by 12 before any press.
TEST_F(FontDialog, TheArrowsMoveOnePointBetweenSixAndSixtyFour) {
  struct Case {
    const char* name;
    int32_t size;
    bool up;
    int clicks;
    const char* shown;
  };
  const Case cases[] = {
      {"at 64 Up stays", 64, true, 1, "64"},
      {"at 6 Down stays", 6, false, 1, "6"},
      {"from 6 Up", 6, true, 1, "7"},
      {"from 12 five Downs", 12, false, 5, "7"},
      {"100 Down", 100, false, 1, "99"},
      {"100 Up goes to the top", 100, true, 1, "64"},
      {"3 Up", 3, true, 1, "4"},
      {"3 Down goes to the bottom", 3, false, 1, "6"},
      {"no size shows 12", 0, true, 0, "12"},
      {"a negative size shows 12", -4, true, 0, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One dialog serves every row, so SetFont has to replace the size left by the row before.
    dialog.SetFont("Monaco", c.size);
    dialog.SetFontList(fonts);
    Press(c.up, c.clicks);
    EXPECT_EQ(Size(), c.shown);
  }
}

TEST_F(FontDialog, OKTakesTheChosenRowAndTheShownSize) {
  // A size of 0 starts the display at 12, and two presses make it the 14 expected below.
  dialog.SetFont("Monaco", 0);
  dialog.SetFontList(fonts);
  dialog.FontPopupMenu()->SetListIndex(0);
  Press(true, 2);
  dialog.OKBtn()->Push();
  EXPECT_EQ(dialog.GetFontName(), "Courier");
  EXPECT_EQ(dialog.GetFontSize(), 14);
}

TEST_F(FontDialog, AFontNotInTheListSelectsNoRowAndOKKeepsIt) {
  dialog.SetFont("Osaka", 10);
  dialog.SetFontList(fonts);
  // With no row selected there is no name to read from the popup, so OK has to fall back on the
  // name given to SetFont.
  EXPECT_EQ(dialog.FontPopupMenu()->ListIndex(), -1);
  dialog.OKBtn()->Push();
  EXPECT_EQ(dialog.GetFontName(), "Osaka");
  EXPECT_EQ(dialog.GetFontSize(), 10);
}

// "Monaco" is not installed here: the window draws it in the fixed-pitch
// face that stands in for it, and the dialog shows that face. OK without a
// change keeps the setting; another row chosen is taken.
TEST_F(FontDialog, AFontDrawnInAnotherFaceShowsThatFaceAndOKKeepsIt) {
  const std::string drawn = rb::DrawnFontFamily("Monaco");
  // The case exists only where "Monaco" is missing. If it were installed, the face drawn would be
  // "Monaco" itself and the rows below would prove nothing.
  ASSERT_NE(drawn, "Monaco") << "Monaco is installed here";
  NamedFonts installed({"Courier", drawn, "Menlo"});
  struct Case {
    const char* label;
    int chosenRow;  // -1: no change
    const char* taken;
  };
  const Case cases[] = {
      {"no change", -1, "Monaco"},
      {"another row", 2, "Menlo"},
  };
  // In both rows the dialog opens on row 1, the face that is drawn. Left alone, OK must return
  // "Monaco" and not the text of that row; only a row the user picked replaces the name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FixedFontWindow d;
    d.SetDeleteOnClose(false);
    d.Show();
    d.SetFont("Monaco", 9);
    d.SetFontList(installed);
    EXPECT_EQ(d.FontPopupMenu()->ListIndex(), 1);
    EXPECT_EQ(d.FontPopupMenu()->Text(), drawn);
    if (c.chosenRow >= 0) d.FontPopupMenu()->SetListIndex(c.chosenRow);
    QTest::mouseClick(d.OKBtn(), Qt::LeftButton);
    EXPECT_FALSE(d.IsCanceled());
    EXPECT_EQ(d.GetFontName(), c.taken);
    EXPECT_EQ(d.GetFontSize(), 9);
  }
}

// The getters must return the values given and not those on display, which by now are "Courier"
// and 12.
TEST_F(FontDialog, CancelGivesBackWhatItWasGiven) {
  dialog.SetFont("Monaco", 9);
  dialog.SetFontList(fonts);
  dialog.FontPopupMenu()->SetListIndex(0);
  Press(true, 3);
  dialog.CancelBtn()->Push();
  EXPECT_TRUE(dialog.IsCanceled());
  EXPECT_EQ(dialog.GetFontName(), "Monaco");
  EXPECT_EQ(dialog.GetFontSize(), 9);
}

// Escape, pressed while the dialog runs within its window, answers Cancel
// after a change as the Cancel button does.
TEST_F(FontDialog, EscapeCancels) {
  rb::Window parent(400, 300, "Sequence: pBR322");  // outlives the sheet it holds
  parent.Show();
  FixedFontWindow d;
  d.SetDeleteOnClose(false);
  d.SetFont("Monaco", 9);
  d.SetFontList(fonts);
  // ShowModalWithin does not return until the dialog is answered, so the key press is queued
  // beforehand and runs from the event loop of the modal run.
  QTimer::singleShot(0, &d, [&d] {
    ASSERT_TRUE(d.InModalRun());
    d.FontPopupMenu()->SetListIndex(0);
    d.FontSizeControl()->PressUp();
    QTest::keyClick(&d, Qt::Key_Escape);
    if (d.Visible()) d.Hide();  // ends the run should Escape not have
  });
  // The getters are read after the run has ended, as the font command does with its dialog.
  d.ShowModalWithin(&parent);
  EXPECT_TRUE(d.IsCanceled());
  EXPECT_EQ(d.GetFontName(), "Monaco");
  EXPECT_EQ(d.GetFontSize(), 9);
}

// The face box, and the dialog with it, widen until the longest name shows
// whole; the buttons keep to the dialog's right edge.
TEST_F(FontDialog, TheFaceBoxWidensForItsLongestName) {
  // The last name is meant to be too long for the box at its design width, which is what forces
  // the dialog to grow.
  NamedFonts named({"Courier", "DejaVu Sans Mono", "Nimbus Mono PS [urw]", "A Fixed Font With A Long Name [foundry]"});
  FixedFontWindow d;
  d.SetDeleteOnClose(false);
  d.SetFont("Courier", 9);
  d.SetFontList(named);
  d.Show();
  EXPECT_EQ(testsupport::ClippedTexts(d), std::vector<std::string>{});
  EXPECT_TRUE(testsupport::OnScreen(d));
  EXPECT_GT(d.Width(), 303);
  // The design is 303 wide with OK at 221 and Cancel at 132, so their left edges must stay 82 and
  // 171 from the right edge, however wide the dialog becomes.
  EXPECT_EQ(d.Width() - d.OKBtn()->Left(), 303 - 221);
  EXPECT_EQ(d.Width() - d.CancelBtn()->Left(), 303 - 132);
  EXPECT_EQ(QSize(d.width(), d.height()), QSize(d.Width(), 113)) << "still of fixed size";
  // Equal minimum and maximum sizes are what keeps the user from resizing it, so widening has to
  // move both.
  EXPECT_EQ(d.minimumSize(), d.maximumSize());

  // Names that fit leave the design's size.
  FixedFontWindow small;
  small.SetDeleteOnClose(false);
  small.SetFontList(fonts);
  EXPECT_EQ(small.Width(), 303);
}

// Without fonts the size is never filled in and the label's initial text stays. That text holds no
// number, so the size comes back as 0, although a size of 9 was given.
TEST_F(FontDialog, AnEmptyListLeavesTheLabelAndOKGivesNoSize) {
  NamedFonts none({});
  dialog.SetFont("Monaco", 9);
  dialog.SetFontList(none);
  EXPECT_EQ(dialog.FontPopupMenu()->ListCount(), 0);
  EXPECT_EQ(Size(), "Label:");
  dialog.OKBtn()->Push();
  EXPECT_EQ(dialog.GetFontName(), "Monaco");
  EXPECT_EQ(dialog.GetFontSize(), 0);  // the window never takes it (see the font command)
}

class LineWidthDialog : public ::testing::Test {
 protected:
  LineWidthDialog() {
    // Several tests read the dialog after a button has closed it, so closing must not delete it.
    dialog.SetDeleteOnClose(false);
    dialog.Show();  // its buttons answer only while it shows
  }
  GetLineWidthDialog dialog;
};

TEST_F(LineWidthDialog, ShowsBothWidthsAndTheBox) {
  EXPECT_EQ(dialog.Title(), "Line Width");
  EXPECT_TRUE(dialog.IsCanceled()) << "cancelled unless OK ends it";
  // The arguments are the line width, the print width, whether the print width is used, the lower
  // and upper bounds, and the step.
  dialog.SetValue(100, 100, false, 30, 300, 10);
  EXPECT_EQ(dialog.NumberText()->Text(), "100");
  EXPECT_EQ(dialog.PNumberText()->Text(), "100");
  EXPECT_FALSE(dialog.SetPrintCBox()->Value());
  EXPECT_FALSE(dialog.PNumberText()->Enabled());
  EXPECT_FALSE(dialog.PNumberControl()->Enabled());
  dialog.OKBtn()->Push();
  EXPECT_FALSE(dialog.IsCanceled());
  // The flag starts as the opposite of the expected answer, so the check fails unless GetPValue
  // writes it.
  bool use = true;
  EXPECT_EQ(dialog.GetValue(), 100);
  EXPECT_EQ(dialog.GetPValue(use), 100);
  EXPECT_FALSE(use);

  // This dialog is never shown or answered: the getters already reflect what SetValue was given.
  GetLineWidthDialog checked;
  checked.SetDeleteOnClose(false);
  checked.SetValue(100, 80, true, 30, 300, 10);
  EXPECT_TRUE(checked.PNumberText()->Enabled());
  EXPECT_TRUE(checked.PNumberControl()->Enabled());
  EXPECT_EQ(checked.GetPValue(use), 80);
  EXPECT_TRUE(use);
}

// Up gives the smaller of width + 10 and 300, Down the larger of width - 10 and 30. Widths are not
// rounded to tens, so 105 becomes 125 after two Ups. As in the font dialog, a width outside the
// range is held only by the bound it moves towards: 350 Down gives 340.
TEST_F(LineWidthDialog, TheArrowsStepByTenAndStopAtTheirOwnBound) {
  struct Case {
    const char* name;
    int32_t width;
    bool up;
    int clicks;
    int32_t shown;
  };
  const Case cases[] = {
      {"at 300 Up stays", 300, true, 1, 300},        {"295 Up lands on 300", 295, true, 1, 300},
      {"at 30 Down stays", 30, false, 1, 30},        {"35 Down lands on 30", 35, false, 1, 30},
      {"100, three Ups", 100, true, 3, 130},         {"105 keeps its last digit", 105, true, 2, 125},
      {"350 Down moves by ten", 350, false, 1, 340}, {"350 Up goes to the top", 350, true, 1, 300},
      {"15 Up moves by ten", 15, true, 1, 25},       {"15 Down goes to the bottom", 15, false, 1, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both widths get the same start and the box is checked, which enables the second pair of
    // arrows. One expected value then serves both.
    dialog.SetValue(c.width, c.width, true, 30, 300, 10);
    for (int i = 0; i < c.clicks; ++i) {
      c.up ? dialog.NumberControl()->PressUp() : dialog.NumberControl()->PressDown();
      c.up ? dialog.PNumberControl()->PressUp() : dialog.PNumberControl()->PressDown();
    }
    bool use = false;
    EXPECT_EQ(dialog.GetValue(), c.shown);
    EXPECT_EQ(dialog.GetPValue(use), c.shown);
  }
}

// The box only decides whether the print width is used. Unchecking greys out its controls, but the
// 90 reached before is still handed back, with the flag false.
TEST_F(LineWidthDialog, UncheckingKeepsTheChangedPrintWidth) {
  dialog.SetValue(100, 100, true, 30, 300, 10);
  dialog.PNumberControl()->PressDown();
  dialog.SetPrintCBox()->SetValue(false);
  EXPECT_FALSE(dialog.PNumberText()->Enabled());
  EXPECT_FALSE(dialog.PNumberControl()->Enabled());
  dialog.OKBtn()->Push();
  bool use = true;
  EXPECT_EQ(dialog.GetPValue(use), 90);
  EXPECT_FALSE(use);
}

TEST_F(LineWidthDialog, CancelAfterAChangeIsCancelled) {
  dialog.SetValue(100, 100, false, 30, 300, 10);
  // Ending with OK first clears the cancelled state a new dialog starts with. Only then does the
  // second round show that Cancel sets it again, rather than finding it already set.
  dialog.OKBtn()->Push();
  ASSERT_FALSE(dialog.IsCanceled());
  dialog.Show();
  dialog.NumberControl()->PressUp();
  dialog.CancelBtn()->Push();
  EXPECT_TRUE(dialog.IsCanceled());
  EXPECT_FALSE(dialog.Visible());
}

}  // namespace
