/*
 * Limits typing in a text field to digits plus editing and navigation keys, and reads the field's
 * text back as an integer.
 */
#include "foundation/numberedit.h"

#include "framework/keyboard.h"
#include "framework/rbstring.h"

int32_t NumberEdit::Number() const { return rb::ToInteger(rb::Val(Text())); }

bool NumberEdit::Event_KeyDown(const std::string& key) {
  // Runs first, so a handler answering True can keep out even a digit.
  if (KeyDown && KeyDown(key)) return true;
  if (rb::CompareText(key, "0") >= 0 && rb::CompareText(key, "9") <= 0) return false;
  switch (rb::AscB(key)) {
    case rb::Key::kEnter:
    case rb::Key::kBackspace:
    case rb::Key::kTab:
    case rb::Key::kReturn:
    case rb::Key::kEscape:
    case rb::Key::kLeft:
    case rb::Key::kRight:
    case rb::Key::kUp:
    case rb::Key::kDown:
    case rb::Key::kDelete:
      return false;
    default:
      return true;
  }
}
