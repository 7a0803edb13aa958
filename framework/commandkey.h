// The key of a command (a digit or a Latin capital, as menu items name
// them: "Cmd+1", "Cmd+C") that a key press stands for on the user's
// keyboard layout. A key stands for its own symbol when that is a digit or
// a Latin letter; a key whose own symbol is something else (AZERTY's "&"
// over "1", a Cyrillic letter) stands for the digit or Latin letter it also
// types: at its other levels (Shift, AltGr), else in the keymap's other
// groups (a Latin layout beside a Cyrillic one), else, in a keymap with no
// Latin letters at all, the one of its place on a US keyboard, which is the
// letter printed beside the layout's own on such keyboards.
#pragma once

#include <xkbcommon/xkbcommon.h>

class QKeyEvent;

namespace rb {

// '0' to '9' or 'A' to 'Z', or 0 for a key that stands for none. A key
// that types no character (an arrow, a function key, the keypad's with Num
// Lock off) stands for none; the layout is asked only on X11, where the
// event carries its key code and group.
char CommandKeyOf(const QKeyEvent& event);

// What `key` of `keymap` stands for when its own symbol in `group` is no
// digit or Latin letter.
char CommandKeyOnLayout(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t group);

}  // namespace rb
