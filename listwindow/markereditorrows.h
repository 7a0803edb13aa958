// The rule that keeps the marker editor's rows clean when the edit of a cell
// ends: an emptied row goes, a duplicate, a value below 1 or beyond the
// sequence beeps and is undone, and an accepted value moves to its place in
// ascending order. Row texts are read as numbers (leading digits; 0 for no
// number) without overflow: a number too large for an Integer counts as the
// largest one, so it is refused as beyond the sequence.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace MarkerEditorRows {

// The value a row's text stands for.
int32_t ValueOf(const std::string& text);

struct LeaveAction {
  enum Kind {
    kStay,        // the row keeps its text as typed
    kRemove,      // the row goes
    kRestoreOld,  // the row gets its text from before the edit back
    kMove,        // the row goes and `text` is inserted at `insertAt` (an
                  // index of the rows before the removal when moving up,
                  // after the insertion when moving down; see Apply)
  };
  Kind kind = kStay;
  bool beep = false;
  bool moveDown = false;  // insert first, then remove
  int insertAt = 0;
  std::string text;
};

// What leaving the cell of `row` does; `oldValue` is its text when the edit
// began, `length` the number of bases.
LeaveAction LeaveCell(const std::vector<std::string>& rows, int row, const std::string& oldValue, int32_t length);

// The three edits of a list's rows through which an action is carried out.
struct RowEdits {
  std::function<void(int)> remove;
  std::function<void(int, const std::string&)> insert;
  std::function<void(int, const std::string&)> setText;
};

// Carries the action out on the rows of `row`'s list.
void Apply(const RowEdits& edits, int row, const std::string& oldValue, const LeaveAction& action);

// The markers the rows hand back, in row order.
std::vector<int32_t> Markers(const std::vector<std::string>& rows);

}  // namespace MarkerEditorRows
