// The key of a command (a digit or a Latin capital, as menu items name
// them: "Cmd+1", "Cmd+C") that a key press stands for on the user's
// keyboard layout. A key stands for the symbol it types when that is a
// digit or a Latin letter. Typed alone or with Shift, a key that types
// something else (AZERTY's "&" over "1", a Cyrillic letter) stands for the
// digit or Latin letter it types at another level of the active layout
// (Shift, AltGr); where the active layout types no Latin letter at all,
// for the one another layout of the keymap has on the key (a US layout
// beside a Russian one), else, in a keymap with no Latin letters at all,
// for the one of its place on a US keyboard, which is the letter printed
// beside the layout's own on such keyboards. Nothing else: a punctuation
// key of a Latin layout is no letter another layout has there (Dvorak's
// "'" is no Q beside a US layout), and a key typed with AltGr (any level
// past Shift) stands for nothing but the symbol it types (German AltGr+Q,
// "@", is no Q).
#pragma once

#include <xkbcommon/xkbcommon.h>

#include <QString>

class QKeyEvent;

namespace rb {

// '0' to '9' or 'A' to 'Z', or 0 for a key that stands for none. A key
// that types no character (an arrow, a function key, the keypad's with Num
// Lock off) stands for none; the layout is asked only on X11, where the
// event carries its key code, symbol, modifiers and group; elsewhere Qt's
// key is taken.
char CommandKeyOf(const QKeyEvent& event);

// Whether a key press is a command's key to a text field (Ctrl+C,
// Ctrl+Home), not a typed one: Ctrl or Meta held with a key that types no
// character (CharacterTyped), or, with nothing but Shift held beside Ctrl,
// one that stands for a command's digit or letter. A character typed with
// Ctrl that stands for none (German Ctrl+AltGr+E, the euro sign, which Qt
// puts in the field) is typed; so is every character typed with Alt,
// AltGr or Meta held too, whatever key it stands for: Qt's line edit
// inserts it (Qt reads Ctrl+Alt as AltGr: Russian Ctrl+Alt with the key at
// T's place, "е"), or X gives it as a control code, which inserts nothing
// (US Ctrl+Alt+T), and to the user both are the same press.
bool IsCommandKey(const QKeyEvent& event);

// The character a key press types to the user, one code point: its text's
// first, unless that is a control code; where X gives a control code with
// Ctrl instead (Ctrl+[ and German Ctrl+AltGr+7, "{", give Escape's, Ctrl+A
// gives 1), the key's own symbol, when it is a visible ASCII character;
// empty for every other press (Ctrl+Space, Ctrl+Backspace, an arrow, Tab).
QString CharacterTyped(const QKeyEvent& event);

// What `key` of `keymap` stands for when pressed in `group` with
// `modifiers` held: a mask of the keymap's modifiers, whose first eight are
// X's core ones in their order (Shift 1, Lock 2, Control 4, Mod1 to Mod5 8
// to 128), as the state of an X key event has them.
char CommandKeyOnLayout(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t group, xkb_mod_mask_t modifiers);

}  // namespace rb
