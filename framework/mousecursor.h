// The application's mouse cursor for the length of a job: a WatchCursor
// shows the watch while it lives, an ArrowCursor the arrow (a question asked
// in the middle of a job); each puts back the cursor it found when it ends,
// however the job ends, so nested ones restore in turn. The cursor reaches
// the screen through the UI seam, where tests see it.
#pragma once

#include "framework/uiseam.h"

namespace rb {

// The cursor shown now.
MouseCursor CurrentMouseCursor();

class CursorScope {
 public:
  explicit CursorScope(MouseCursor cursor);
  ~CursorScope();
  CursorScope(const CursorScope&) = delete;
  CursorScope& operator=(const CursorScope&) = delete;

 private:
  MouseCursor previous_;
};

class WatchCursor : public CursorScope {
 public:
  WatchCursor() : CursorScope(MouseCursor::kWatch) {}
};

class ArrowCursor : public CursorScope {
 public:
  ArrowCursor() : CursorScope(MouseCursor::kArrow) {}
};

}  // namespace rb
