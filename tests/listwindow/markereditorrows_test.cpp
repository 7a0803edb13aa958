// The marker editor's rule for leaving a cell, as a table over plain rows:
// empty rows, duplicates, the range 1 to the length, leading zeros, moves up
// and down, and numbers too large for an Integer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listwindow/markereditorrows.h"

namespace {

using Rows = std::vector<std::string>;

// Carries an action out on plain rows, as the dialog does on its list.
void Apply(Rows& rows, int row, const std::string& oldValue, const MarkerEditorRows::LeaveAction& action) {
  // The rule reaches the list only through these three callbacks: remove, insert and set text.
  // They refer to the caller's rows, so the edits show up there directly.
  const MarkerEditorRows::RowEdits edits{
      [&rows](int i) { rows.erase(rows.begin() + i); },
      [&rows](int i, const std::string& text) { rows.insert(rows.begin() + i, text); },
      [&rows](int i, const std::string& text) { rows[static_cast<size_t>(i)] = text; },
  };
  MarkerEditorRows::Apply(edits, row, oldValue, action);
}

// The row is the index of the cell being left, already holding the new text. An empty oldValue
// marks a newly added row, which is dropped when refused, while an existing row gets its old text
// back.
struct Case {
  const char* name;
  Rows rows;
  int row;
  const char* oldValue;
  bool beep;
  Rows after;
};

// LeaveCell decides and Apply carries out, so the beep is checked on the decision and the rows on
// its effect.
TEST(MarkerEditorLeaveCell, RowsStayCleanAndAscending) {
  const int32_t length = 100;
  // Comparison goes by number and not by text: 007 duplicates 7. A row that stays keeps its typed
  // text, but one that moves is rewritten, so 007 placed before 10 becomes 7. With 25, 20, 30 the
  // edited first row ends up between the other two. The value 99999999999 exceeds the 32-bit
  // maximum of 2147483647 and must be refused, not wrapped into range.
  const Case cases[] = {
      {"new row left empty goes quietly", {"10", "20", ""}, 2, "", false, {"10", "20"}},
      {"blanks only count as empty", {"10", "  "}, 1, "", false, {"10"}},
      {"existing row cleared goes quietly", {"10", "", "30"}, 1, "20", false, {"10", "30"}},
      {"duplicate in a new row: beep, row goes", {"10", "20", "10"}, 2, "", true, {"10", "20"}},
      {"duplicate in an existing row: beep, old text back", {"10", "10", "30"}, 1, "20", true, {"10", "20", "30"}},
      {"zero refused", {"10", "0"}, 1, "", true, {"10"}},
      {"the length accepted", {"10", "100"}, 1, "", false, {"10", "100"}},
      {"the length plus one refused", {"10", "101"}, 1, "", true, {"10"}},
      {"the length plus one in an existing row", {"10", "101"}, 1, "50", true, {"10", "50"}},
      {"too large for an Integer refused", {"10", "99999999999"}, 1, "", true, {"10"}},
      {"new value between two markers moves up", {"10", "30", "20"}, 2, "", false, {"10", "20", "30"}},
      {"new value larger than all stays last", {"10", "30", "50"}, 2, "", false, {"10", "30", "50"}},
      {"first of three changed to 25 moves down", {"25", "20", "30"}, 0, "10", false, {"20", "25", "30"}},
      {"first of three changed to 5 stays", {"5", "20", "30"}, 0, "10", false, {"5", "20", "30"}},
      {"leading zeros kept where the row stays", {"5", "007", "30"}, 1, "", false, {"5", "007", "30"}},
      {"leading zeros rewritten when it moves", {"10", "20", "007"}, 2, "", false, {"7", "10", "20"}},
      {"leading zeros compare as their value", {"7", "20", "007"}, 2, "", true, {"7", "20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The edits go to a copy, as the table itself is constant.
    Rows rows = c.rows;
    const auto action = MarkerEditorRows::LeaveCell(rows, c.row, c.oldValue, length);
    EXPECT_EQ(action.beep, c.beep);
    Apply(rows, c.row, c.oldValue, action);
    EXPECT_EQ(rows, c.after);
  }
}

// Text that is no number comes back as 0 and still takes its place, so the result has one value
// for each row, in row order.
TEST(MarkerEditorLeaveCell, HandedBackAsTheirValues) {
  EXPECT_EQ(MarkerEditorRows::Markers({"007", "20", "x"}), (std::vector<int32_t>{7, 20, 0}));
  EXPECT_TRUE(MarkerEditorRows::Markers({}).empty());
}

}  // namespace
