// The recorder, but for the message boxes: the program's own (rb::QtUiSeam),
// shown as the user sees them, for tests that answer a box as the user does
// or read what the server shows of it. Each box is recorded as the recorder
// records it.
#pragma once

#include <string>

#include "framework/qtuiseam.h"
#include "framework/uirecorder.h"

namespace testsupport {

class RealBoxes : public rb::UiRecorder {
 public:
  void MsgBox(const std::string& text) override {
    UiRecorder::MsgBox(text);
    rb::QtUiSeam().MsgBox(text);
  }
};

}  // namespace testsupport
