/*
 * Keeps the current cursor in one static that the scopes share, and calls the UI seam only when
 * the cursor really changes.
 */
#include "framework/mousecursor.h"

namespace rb {
namespace {

MouseCursor& Shown() {
  static MouseCursor shown = MouseCursor::kArrow;
  return shown;
}

void Show(MouseCursor cursor) {
  if (Shown() == cursor) return;
  Shown() = cursor;
  Ui().SetMouseCursor(cursor);
}

}  // namespace

MouseCursor CurrentMouseCursor() { return Shown(); }

CursorScope::CursorScope(MouseCursor cursor) : previous_(Shown()) { Show(cursor); }

CursorScope::~CursorScope() { Show(previous_); }

}  // namespace rb
