/*
 * Settles what happens to a marker row when its edit ends. LeaveCell only decides, from a snapshot
 * of the rows, and Apply carries the decision out through callbacks, so the rule needs no listbox.
 * Comparisons and the final Markers conversion all read text through ValueOf, so "007" and "7" are
 * the same marker throughout.
 */
#include "listwindow/markereditorrows.h"

#include "framework/rbstring.h"
#include "framework/scheduler.h"

namespace MarkerEditorRows {

int32_t ValueOf(const std::string& text) { return rb::ToInteger(rb::Val(text)); }

LeaveAction LeaveCell(const std::vector<std::string>& rows, int row, const std::string& oldValue, int32_t length) {
  LeaveAction action;
  const std::string text = rb::Trim(rows[static_cast<size_t>(row)]);
  if (text.empty()) {
    action.kind = LeaveAction::kRemove;
    return action;
  }
  const int32_t v = ValueOf(text);
  const int n = static_cast<int>(rows.size());
  bool duplicate = false;
  for (int j = 0; j < n && !duplicate; ++j) {
    duplicate = j != row && ValueOf(rows[static_cast<size_t>(j)]) == v;
    rb::YieldToScheduler();
  }
  if (duplicate || v < 1 || v > length) {
    action.beep = true;
    action.kind = oldValue.empty() ? LeaveAction::kRemove : LeaveAction::kRestoreOld;
    return action;
  }
  // Finds the first other row with a greater value, or the end if there is none. With rows 60, 20,
  // 40 and row 0 edited, place is 3, so the row moves down.
  int place = n;
  for (int j = 0; j < n; ++j) {
    rb::YieldToScheduler();
    if (j == row) continue;
    if (ValueOf(rows[static_cast<size_t>(j)]) > v) {
      place = j;
      break;
    }
  }
  // A place of row + 1 means the row already stands in order; the action stays kStay and the text
  // remains as typed.
  if (place < row) {
    action.kind = LeaveAction::kMove;
    action.insertAt = place;
  } else if (place > row + 1) {
    action.kind = LeaveAction::kMove;
    action.moveDown = true;
    action.insertAt = place;
  }
  action.text = rb::Str(v);
  return action;
}

void Apply(const RowEdits& edits, int row, const std::string& oldValue, const LeaveAction& action) {
  switch (action.kind) {
    case LeaveAction::kStay:
      break;
    case LeaveAction::kRemove:
      edits.remove(row);
      break;
    case LeaveAction::kRestoreOld:
      edits.setText(row, oldValue);
      break;
    case LeaveAction::kMove:
      // insertAt counts the rows before any change. Moving 60 down from row 0 to 3 inserts first,
      // since removing first would shift the target to 2. Moving up removes first, as inserting
      // above would push the old row to row + 1.
      if (action.moveDown) {
        edits.insert(action.insertAt, action.text);
        edits.remove(row);
      } else {
        edits.remove(row);
        edits.insert(action.insertAt, action.text);
      }
      break;
  }
}

std::vector<int32_t> Markers(const std::vector<std::string>& rows) {
  std::vector<int32_t> markers;
  markers.reserve(rows.size());
  for (const std::string& text : rows) {
    markers.push_back(ValueOf(text));
    rb::YieldToScheduler();
  }
  return markers;
}

}  // namespace MarkerEditorRows
