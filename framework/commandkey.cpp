#include "framework/commandkey.h"

#include <cstring>
#include <memory>

#include <QKeyEvent>

#include <xkbcommon/xkbcommon-x11.h>

#include "framework/xclientmessages.h"

namespace rb {

namespace {

struct KeymapFree {
  void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
struct StateFree {
  void operator()(xkb_state* state) const { xkb_state_unref(state); }
};
struct ContextFree {
  void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
using Keymap = std::unique_ptr<xkb_keymap, KeymapFree>;

char DigitOrLatin(xkb_keysym_t symbol) {
  if (symbol >= XKB_KEY_0 && symbol <= XKB_KEY_9) return char('0' + (symbol - XKB_KEY_0));
  if (symbol >= XKB_KEY_a && symbol <= XKB_KEY_z) return char('A' + (symbol - XKB_KEY_a));
  if (symbol >= XKB_KEY_A && symbol <= XKB_KEY_Z) return char('A' + (symbol - XKB_KEY_A));
  return 0;
}

// What a key that typed `symbol` stands for by the symbol alone: the
// keypad's digits, typed with Num Lock on, are digits too (with it off the
// same key is an arrow, which stands for none, whatever its other level).
char Typed(xkb_keysym_t symbol) {
  if (symbol >= XKB_KEY_KP_0 && symbol <= XKB_KEY_KP_9) return char('0' + (symbol - XKB_KEY_KP_0));
  return DigitOrLatin(symbol);
}

// The first digit or Latin letter `key` types in `group`, level by level.
char InGroup(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t group) {
  const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, key, group);
  for (xkb_level_index_t level = 0; level < levels; ++level) {
    const xkb_keysym_t* symbols = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, key, group, level, &symbols);
    for (int i = 0; i < count; ++i)
      if (const char c = DigitOrLatin(symbols[i])) return c;
  }
  return 0;
}

bool TypesLatinLetterUnshifted(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t group) {
  const xkb_keysym_t* symbols = nullptr;
  const int count = xkb_keymap_key_get_syms_by_level(keymap, key, group, 0, &symbols);
  for (int i = 0; i < count; ++i)
    if (symbols[i] >= XKB_KEY_a && symbols[i] <= XKB_KEY_z) return true;
  return false;
}

// Whether any key types a Latin letter unshifted: in the group `active`
// gives it, or in any group when `active` is null.
bool HasLatinLetters(xkb_keymap* keymap, xkb_state* active) {
  for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap); ++key) {
    if (active != nullptr) {
      const xkb_layout_index_t group = xkb_state_key_get_layout(active, key);
      if (group != XKB_LAYOUT_INVALID && TypesLatinLetterUnshifted(keymap, key, group)) return true;
      continue;
    }
    for (xkb_layout_index_t group = 0; group < xkb_keymap_num_layouts_for_key(keymap, key); ++group)
      if (TypesLatinLetterUnshifted(keymap, key, group)) return true;
  }
  return false;
}

// The digit or letter at `key`'s place on a US keyboard, by the place's
// name (the same in every keymap): "AE01" is the first key of the digit row,
// "AB03" the third of the bottom row.
char AtItsUsPlace(xkb_keymap* keymap, xkb_keycode_t key) {
  const char* name = xkb_keymap_key_get_name(keymap, key);
  if (name == nullptr || std::strlen(name) != 4 || name[0] != 'A') return 0;
  const struct {
    char row;
    const char* keys;
  } rows[] = {{'E', "1234567890"}, {'D', "QWERTYUIOP"}, {'C', "ASDFGHJKL"}, {'B', "ZXCVBNM"}};
  const int column = (name[2] - '0') * 10 + (name[3] - '0');
  for (const auto& row : rows)
    if (name[1] == row.row && column >= 1 && column <= int(std::strlen(row.keys))) return row.keys[column - 1];
  return 0;
}

// The keymap the X server has now for its keyboard; null elsewhere.
Keymap ServersKeymap() {
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return nullptr;
  static const bool extension =
      xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                  XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr) != 0;
  static const std::unique_ptr<xkb_context, ContextFree> context(xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES));
  if (!extension || !context) return nullptr;
  const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
  if (device < 0) return nullptr;
  return Keymap(xkb_x11_keymap_new_from_device(context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

}  // namespace

char CommandKeyOnLayout(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t group, xkb_mod_mask_t modifiers) {
  if (keymap == nullptr || !xkb_keymap_key_get_name(keymap, key)) return 0;
  const std::unique_ptr<xkb_state, StateFree> state(xkb_state_new(keymap));
  if (!state) return 0;
  // The group the key has in `group` (a key of fewer groups wraps or clamps
  // it, as the keymap says), and the level the modifiers choose in it.
  xkb_state_update_mask(state.get(), modifiers, 0, 0, 0, 0, group);
  const xkb_layout_index_t own = xkb_state_key_get_layout(state.get(), key);
  if (own == XKB_LAYOUT_INVALID) return 0;
  const xkb_keysym_t typed = xkb_state_key_get_one_sym(state.get(), key);
  if (const char c = Typed(typed)) return c;
  // Past Shift (AltGr) a key types a symbol of its own, not the letter it
  // types without it.
  if (xkb_state_key_get_level(state.get(), key, own) > 1) return 0;
  if (const char c = InGroup(keymap, key, own)) return c;
  // A Latin layout's punctuation is no letter of another layout's.
  if (HasLatinLetters(keymap, state.get())) return 0;
  for (xkb_layout_index_t other = 0; other < xkb_keymap_num_layouts_for_key(keymap, key); ++other) {
    if (other == own) continue;
    if (const char c = InGroup(keymap, key, other)) return c;
  }
  return HasLatinLetters(keymap, nullptr) ? 0 : AtItsUsPlace(keymap, key);
}

char CommandKeyOf(const QKeyEvent& event) {
  // A key that types no character (Qt's codes for those start at Escape's)
  // has no digit or letter on its levels.
  const int k = event.key();
  if (k == 0 || k >= Qt::Key_Escape) return 0;
  const auto qtsOwn = [k]() -> char {
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return char('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return char('A' + (k - Qt::Key_A));
    return 0;
  };
  if (event.nativeScanCode() == 0) return qtsOwn();
  // On X11 the event carries the symbol the key typed, which decides
  // without the server; Qt's key may instead be a Latin letter that Qt took,
  // with Ctrl held, from another layout of the keymap.
  if (const char c = Typed(event.nativeVirtualKey())) return c;
  const Keymap keymap = ServersKeymap();
  if (!keymap) return qtsOwn();
  // The event's state holds the core modifiers in its low byte and the
  // group the key was pressed in in bits 13 and 14.
  const quint32 state = event.nativeModifiers();
  return CommandKeyOnLayout(keymap.get(), event.nativeScanCode(), (state >> 13) & 3, state & 0xff);
}

bool IsCommandKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (!(modifiers & (Qt::ControlModifier | Qt::MetaModifier))) return false;
  if (CharacterTyped(event).isEmpty()) return true;
  // A character typed with any modifier but Ctrl and Shift held is typed:
  // Qt's line edit inserts it (Ctrl+Alt is AltGr to Qt), or X gave it as a
  // control code, which is the same press to the user.
  if (modifiers & ~(Qt::ControlModifier | Qt::ShiftModifier)) return false;
  return CommandKeyOf(event) != 0;
}

QString CharacterTyped(const QKeyEvent& event) {
  const QList<uint> text = event.text().toUcs4();
  if (text.isEmpty()) return {};
  const char32_t first = text.front();
  if (QChar::category(first) != QChar::Other_Control) return QString::fromUcs4(&first, 1);
  // X's event carries the key's symbol; Qt's key of an ASCII symbol is its
  // character's code. X turns only ASCII characters into control codes.
  const char32_t symbol =
      event.nativeScanCode() != 0 ? xkb_keysym_to_utf32(event.nativeVirtualKey()) : char32_t(event.key());
  return symbol > 0x20 && symbol < 0x7f ? QString(QChar(char16_t(symbol))) : QString();
}

}  // namespace rb
