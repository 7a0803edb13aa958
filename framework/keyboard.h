// Keys as the framework hands them to KeyDown events, and the keyboard's
// modifier state.
//
// A key is a one-character string: the typed character, or a control code
// for the editing and navigation keys: 1 Home, 3 Enter, 4 End, 8
// Backspace, 9 Tab, 11 Page Up, 12 Page Down, 13 Return, 27 Escape, 28
// left, 29 right, 30 up, 31 down, 127 forward delete.
#pragma once

#include <functional>
#include <string>

class QKeyEvent;
class QString;

namespace rb {

namespace Key {
inline constexpr char kHome = 1, kEnter = 3, kEnd = 4, kBackspace = 8, kTab = 9, kPageUp = 11, kPageDown = 12,
                      kReturn = 13, kEscape = 27, kLeft = 28, kRight = 29, kUp = 30, kDown = 31, kDelete = 127;
}

// The key string of a key press; empty for a key that types nothing
// (a lone modifier, a function key).
std::string KeyString(const QKeyEvent& event);

// Whether a field's key rule (a KeyDown: true swallows) keeps a key press
// out of the field. The rule sees every typed key, with Ctrl held or not,
// and no command's key (IsCommandKey): the character it types
// (CharacterTyped: Ctrl+[, which X gives as a control code, as "["), else
// its key string. A key it refuses is dropped without a sound, as a digits
// field swallows a letter, but one typed with Ctrl or Meta held rings once,
// whatever else is held: to the user it is a command's key, and a
// command's key that does nothing rings.
bool KeyRuleRefuses(const QKeyEvent& event, const std::function<bool(const std::string& key)>& rule);

// Whether a field's key rule refuses text that comes by no key (an input
// method's commit, a paste, a drop): whether it refuses any of its
// characters, each as the key that would type it; a control character (a
// tab, a line's end) as the symbol that pictures it (U+2409 for a tab),
// which no editing key's code is.
bool TextRuleRefuses(const QString& text, const std::function<bool(const std::string& key)>& rule);

// The modifier keys held now. The Command key of the layouts is Control.
struct Keyboard {
  static bool AsyncShiftKey();
  static bool AsyncControlKey();
  static bool AsyncOptionKey();   // Alt
  static bool AsyncCommandKey();  // Control
};

}  // namespace rb
