// The "Select Sequence Range" dialog run modally as its callers run it: the
// range it opens on, the checks of OK in their order with the one field each
// corrects, saturating typed numbers, the caller's question from its size on
// (and Cancel in it keeping the dialog open), "ALL" and Cancel.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include "app/confirmdialog.h"
#include "app/printsettingdialog.h"
#include "foundation/numberedit.h"
#include "framework/pushbutton.h"
#include "framework/statictext.h"
#include "framework/uirecorder.h"
#include "support/whenshown.h"

namespace {

using testsupport::ShownDialog;
using testsupport::WhenShown;

const std::string kQuestion = "You are printing more than 10kb sequnence.\rAre you sure?";
// The question as the confirmation shows it: the carriage return breaks the line.
const std::string kShownQuestion = "You are printing more than 10kb sequnence.\nAre you sure?";

struct Outcome {
  bool ok = false;
  int32_t start = 0;
  int32_t end = 0;
};

// Runs the dialog on (start, end) of a sequence of `length` bases; `act`
// runs once it shows and must end the run.
Outcome RunDialog(int32_t start, int32_t end, int32_t length, int32_t maxSelect,
                  std::function<void(PrintSettingDialog&)> act) {
  WhenShown<PrintSettingDialog>(std::move(act));
  auto* dialog = new PrintSettingDialog();
  Outcome out{false, start, end};
  out.ok = dialog->OpenPrintSetting(out.start, out.end, length, maxSelect, maxSelect > 0 ? kQuestion : "", nullptr);
  dialog->Close();
  return out;
}

void Type(PrintSettingDialog& d, const std::string& first, const std::string& last) {
  d.StartEdit()->SetText(first);
  d.EndEdit()->SetText(last);
}

// Answers the next question of a ConfirmDialog; records its text.
void AnswerQuestion(bool sure, std::string* asked) {
  QTimer::singleShot(0, [sure, asked] {
    ConfirmDialog* question = ShownDialog<ConfirmDialog>();
    ASSERT_NE(question, nullptr) << "no question was asked";
    *asked = question->MessageText()->Text();
    (sure ? question->OKBtn() : question->CancelBtn())->Push();
  });
}

TEST(PrintSettingDialogTest, OpensOnTheRangePutBackIntoTheSequence) {
  rb::UiRecorder ui;
  struct Case {
    const char* name;
    int32_t start, end, length;
    const char* first;
    const char* last;
    bool allEnabled;
  };
  const Case cases[] = {
      {"the whole sequence", 0, 5386, 5386, "1", "5386", false},
      {"a part", 99, 200, 5386, "100", "200", true},
      {"start below the first base", -7, 50, 100, "1", "50", true},
      {"start past the last base", 100, 100, 100, "1", "100", false},
      {"start of the largest Integer", std::numeric_limits<int32_t>::max(), 60, 100, "1", "60", true},
      {"end before the start", 49, 10, 100, "50", "100", true},
      {"end past the last base", 0, 500, 100, "1", "100", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string first, last;
    bool allEnabled = false;
    const Outcome out = RunDialog(c.start, c.end, c.length, -1, [&](PrintSettingDialog& d) {
      first = d.StartEdit()->Text();
      last = d.EndEdit()->Text();
      allEnabled = d.AllBtn()->Enabled();
      d.CancelBtn()->Push();
    });
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(allEnabled, c.allEnabled);
    // Cancel gives the caller's range back untouched.
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.start, c.start);
    EXPECT_EQ(out.end, c.end);
  }
  EXPECT_EQ(ui.beeps, 0);
}

TEST(PrintSettingDialogTest, OKTakesAGoodRangeAndCorrectsTheFirstWrongField) {
  struct Case {
    const char* name;
    const char* first;
    const char* last;
    bool accepted;
    int32_t start, end;      // the range given back when accepted
    const char* shownFirst;  // the fields after a refused OK
    const char* shownLast;
  };
  const Case cases[] = {
      {"the whole sequence", "1", "100", true, 0, 100, "", ""},
      {"a part", "20", "30", true, 19, 30, "", ""},
      {"one base", "100", "100", true, 99, 100, "", ""},
      {"first base 0", "0", "50", false, 0, 0, "1", "50"},
      {"empty first base", "", "50", false, 0, 0, "1", "50"},
      {"last base past the end", "5", "101", false, 0, 0, "5", "100"},
      {"digits beyond any Integer", "5", "99999999999999999999", false, 0, 0, "5", "100"},
      {"last before first", "60", "50", false, 0, 0, "60", "60"},
      {"two wrong fields: the first is corrected", "0", "500", false, 0, 0, "1", "500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rb::UiRecorder ui;
    bool stayedOpen = false;
    std::string shownFirst, shownLast;
    const Outcome out = RunDialog(0, 100, 100, -1, [&](PrintSettingDialog& d) {
      Type(d, c.first, c.last);
      d.OKBtn()->Push();
      stayedOpen = d.Visible();
      if (!stayedOpen) return;
      shownFirst = d.StartEdit()->Text();
      shownLast = d.EndEdit()->Text();
      d.CancelBtn()->Push();
    });
    EXPECT_EQ(out.ok, c.accepted);
    EXPECT_EQ(stayedOpen, !c.accepted);
    if (c.accepted) {
      EXPECT_EQ(out.start, c.start);
      EXPECT_EQ(out.end, c.end);
      EXPECT_EQ(ui.beeps, 0);
    } else {
      EXPECT_EQ(shownFirst, c.shownFirst);
      EXPECT_EQ(shownLast, c.shownLast);
      EXPECT_EQ(ui.beeps, 1);
    }
  }
}

TEST(PrintSettingDialogTest, TheCallersQuestionComesFromItsSizeOnAndCancelKeepsTheDialogOpen) {
  // 9,999 bases: no question.
  {
    rb::UiRecorder ui;
    const Outcome out = RunDialog(0, 9999, 20000, 10000, [](PrintSettingDialog& d) { d.OKBtn()->Push(); });
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.end, 9999);
    EXPECT_EQ(ui.beeps, 0);
  }
  // 10,000 bases: asked; OK takes the range.
  {
    rb::UiRecorder ui;
    std::string asked;
    const Outcome out = RunDialog(0, 10000, 20000, 10000, [&](PrintSettingDialog& d) {
      AnswerQuestion(true, &asked);
      d.OKBtn()->Push();
    });
    EXPECT_EQ(asked, kShownQuestion);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.start, 0);
    EXPECT_EQ(out.end, 10000);
    EXPECT_EQ(ui.beeps, 1);
  }
  // Cancel in the question leaves the dialog open and its fields as they
  // were; a narrower range then passes without a question.
  {
    rb::UiRecorder ui;
    std::string asked;
    bool stayedOpen = false;
    std::string last;
    const Outcome out = RunDialog(0, 15000, 20000, 10000, [&](PrintSettingDialog& d) {
      AnswerQuestion(false, &asked);
      d.OKBtn()->Push();
      stayedOpen = d.Visible();
      last = d.EndEdit()->Text();
      d.EndEdit()->SetText("9999");
      d.OKBtn()->Push();
    });
    EXPECT_EQ(asked, kShownQuestion);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(last, "15000");
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.end, 9999);
  }
  // Without a size the question is never asked.
  {
    rb::UiRecorder ui;
    const Outcome out = RunDialog(0, 20000, 20000, -1, [](PrintSettingDialog& d) { d.OKBtn()->Push(); });
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_EQ(ShownDialog<ConfirmDialog>(), nullptr);
  }
}

TEST(PrintSettingDialogTest, AllTakesTheWholeSequenceAndIsOffWhileItIsChosen) {
  rb::UiRecorder ui;
  bool beforeAll = false, afterAll = true, wrongField = false;
  std::string first, last;
  int selStart = -1, selLength = -1;
  const Outcome out = RunDialog(4, 10, 300, -1, [&](PrintSettingDialog& d) {
    beforeAll = d.AllBtn()->Enabled();
    d.AllBtn()->Push();
    first = d.StartEdit()->Text();
    last = d.EndEdit()->Text();
    selStart = d.StartEdit()->SelStart();
    selLength = d.StartEdit()->SelLength();
    afterAll = d.AllBtn()->Enabled();
    // A range that fails the check enables it again.
    d.StartEdit()->SetText("0");
    wrongField = d.AllBtn()->Enabled();
    d.StartEdit()->SetText("1");
    d.OKBtn()->Push();
  });
  EXPECT_TRUE(beforeAll);
  EXPECT_EQ(first, "1");
  EXPECT_EQ(last, "300");
  EXPECT_EQ(selStart, 0);
  EXPECT_EQ(selLength, 1);
  EXPECT_FALSE(afterAll);
  EXPECT_TRUE(wrongField);
  EXPECT_TRUE(out.ok);
  EXPECT_EQ(out.start, 0);
  EXPECT_EQ(out.end, 300);
}

// A text pasted over a field's whole number with a character no digits
// field takes (another notation of a number, a sign, a space, digits of
// other scripts) is refused whole with one bell: OK takes the range the
// fields show. Digits go in.
TEST(PrintSettingDialogTest, APasteIntoAFieldTakesDigitsOnly) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  std::vector<std::string> seen, expected;
  for (const bool first : {true, false}) {
    for (const char* text : {"1e3", "12\u20ac", " 7 ", "\u0661\u0662\u0663", "\uff11\uff12", "-5", "15"}) {
      const std::string row = std::string(first ? "first " : "last ") + text + ": ";
      rb::UiRecorder ui;
      const Outcome out = RunDialog(9, 20, 5000, -1, [&](PrintSettingDialog& d) {
        NumberEdit* field = first ? d.StartEdit() : d.EndEdit();
        field->SetFocus();
        field->SelectAll();
        clipboard->setText(QString::fromUtf8(text));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        d.OKBtn()->Push();
        if (d.Visible()) d.CancelBtn()->Push();
      });
      seen.push_back(row + (out.ok ? "" : "not ") + "taken, " + std::to_string(out.start + 1) + "-" +
                     std::to_string(out.end) + ", " + std::to_string(ui.beeps) + " bell");
      const bool digits = std::string_view(text) == "15";
      expected.push_back(row + "taken, " + (digits ? (first ? "15-20" : "10-15") : "10-20") + ", " +
                         (digits ? "0" : "1") + " bell");
    }
  }
  EXPECT_EQ(seen, expected);
}

}  // namespace
