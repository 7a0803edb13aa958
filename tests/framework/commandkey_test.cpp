// What a key pressed with Ctrl stands for as a command's key on keyboard
// layouts where the symbol it types is no digit or Latin letter, read from
// the keymaps the X server compiles for them (libxkbcommon, from the
// layouts' names). The keys are named by their place, which every layout
// shares: "AE01" is the first key of the digit row ("1" on a US keyboard),
// "AB03" the third of the bottom row ("C"), "RALT" the right Alt key
// (AltGr where the layout has one), "LFSH" the left Shift.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QKeyEvent>

#include <xkbcommon/xkbcommon.h>

#include "framework/commandkey.h"

namespace {

struct KeymapFree {
  void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
using Keymap = std::unique_ptr<xkb_keymap, KeymapFree>;

struct StateFree {
  void operator()(xkb_state* state) const { xkb_state_unref(state); }
};

// `layouts` as setxkbmap takes them: "us,fr", a variant in brackets
// ("us(dvorak)").
Keymap Compiled(const char* layouts) {
  static xkb_context* const context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_rule_names names{};
  names.rules = "evdev";
  names.model = "pc105";
  names.layout = layouts;
  return Keymap(xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

// The modifiers of an X key event's state while the left Control and the
// keys at `held` are down, as the keymap's actions set them.
xkb_mod_mask_t ModifiersWhileDown(xkb_keymap* keymap, const std::vector<const char*>& held) {
  const std::unique_ptr<xkb_state, StateFree> state(xkb_state_new(keymap));
  std::vector<const char*> down{"LCTL"};
  down.insert(down.end(), held.begin(), held.end());
  for (const char* place : down) {
    const xkb_keycode_t key = xkb_keymap_key_by_name(keymap, place);
    EXPECT_NE(key, XKB_KEYCODE_INVALID) << place;
    if (key != XKB_KEYCODE_INVALID) xkb_state_update_key(state.get(), key, XKB_KEY_DOWN);
  }
  return xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_EFFECTIVE);
}

struct Row {
  const char* layouts;
  xkb_layout_index_t group;       // the active one
  std::vector<const char*> held;  // besides Ctrl
  const char* place;
  char standsFor;  // 0: none
  const char* why;
};

const Row kRows[] = {
    // French AZERTY: the digit row types "&", "é", "\"", ..., "à" and the
    // digits with Shift.
    {"fr", 0, {}, "AE01", '1', "\"&\", \"1\" with Shift"},
    {"fr", 0, {}, "AE02", '2', "\"é\", \"2\" with Shift"},
    {"fr", 0, {}, "AE03", '3', "\"\\\"\", \"3\" with Shift"},
    {"fr", 0, {}, "AE10", '0', "\"à\", \"0\" with Shift"},
    {"fr", 0, {}, "AB07", 0, "\",\" and \"?\": no letter, though a US keyboard has M there"},
    {"fr", 0, {}, "AE12", 0, "\"=\" and \"+\""},
    // Lithuanian: the digit row types letters, the digits with AltGr.
    {"lt", 0, {}, "AE01", '1', "\"ą\", \"Ą\", \"1\" with AltGr"},
    // German: umlauts stand for nothing, though a US keyboard has ";" and
    // "[" there.
    {"de", 0, {}, "AC10", 0, "\"ö\""},
    {"de", 0, {}, "AD11", 0, "\"ü\""},
    // Russian alone: no Latin letter anywhere in the keymap; a key is the
    // letter of its place on a US keyboard.
    {"ru", 0, {}, "AB03", 'C', "\"с\""},
    {"ru", 0, {}, "AB04", 'V', "\"м\""},
    {"ru", 0, {}, "AD03", 'E', "\"у\""},
    {"ru", 0, {}, "AB07", 'M', "\"ь\""},
    {"ru", 0, {}, "AD10", 'P', "\"з\""},
    {"ru", 0, {}, "AB08", 0, "\"б\": a US keyboard has \",\" there"},
    {"ru", 0, {}, "AC10", 0, "\"ж\": a US keyboard has \";\" there"},
    // Russian beside a Latin layout: the Latin group's letter.
    {"us,ru", 1, {}, "AB03", 'C', "\"с\" in the Russian group, \"c\" in the US one"},
    {"fr,ru", 1, {}, "AD01", 'A', "\"й\" in the Russian group, \"a\" in the French one"},
    {"us,ru", 1, {}, "AB08", 0, "\"б\" in the Russian group, \",\" in the US one"},
    {"fr,ru", 1, {}, "AC10", 'M', "\"ж\" in the Russian group, \"m\" in the French one"},
    {"fr,ru",
     1,
     {},
     "AB07",
     0,
     "\"ь\" in the Russian group, \",\" in the French one, though a US keyboard has M there"},
    // Greek alone: as Russian alone.
    {"gr", 0, {}, "AB03", 'C', "\"ψ\""},
    // A key whose layout types no Latin letter is no letter of another
    // layout's, nor of its US place, where the keymap has Latin letters.
    {"us,ru", 0, {}, "AB08", 0, "\",\" in the US group, \"б\" in the Russian one"},
    {"be", 0, {}, "AE01", '1', "\"&\", \"1\" with Shift"},
    {"cz", 0, {}, "AE02", '2', "\"ě\", \"2\" with Shift"},
    {"us(dvorak)", 0, {}, "AB03", 'J', "\"j\": a key is the letter it types"},
    {"us(dvorak)", 0, {}, "AD01", 0, "\"'\", though a US keyboard has Q there"},
    // Two Latin layouts: a key that types punctuation in the active one is
    // none of the other's letters at its place.
    {"us,us(dvorak)", 1, {}, "AD01", 0, "Dvorak's \"'\", \"q\" in the US group (Quit)"},
    {"us,us(dvorak)", 1, {}, "AD02", 0, "Dvorak's \",\", \"w\" in the US group (Close)"},
    {"us,us(dvorak)", 1, {}, "AD03", 0, "Dvorak's \".\", \"e\" in the US group"},
    {"us,us(dvorak)", 1, {}, "AB01", 0, "Dvorak's \";\", \"z\" in the US group"},
    {"us,us(dvorak)", 1, {}, "AB03", 'J', "Dvorak's \"j\""},
    {"us,us(dvorak)", 0, {}, "AC10", 0, "the US \";\", \"s\" in the Dvorak group"},
    {"us,fr", 1, {}, "AB07", 0, "the French \",\", \"m\" in the US group"},
    {"us,fr", 1, {}, "AE01", '1', "the French \"&\", \"1\" with Shift"},
    {"us,fr", 0, {}, "AC10", 0, "the US \";\", \"m\" in the French group"},
    {"fr,us", 0, {}, "AB07", 0, "the French \",\", \"m\" in the US group"},
    {"fr,de", 0, {}, "AB07", 0, "the French \",\", \"m\" in the German group"},
    {"us,be", 1, {}, "AB07", 0, "the Belgian \",\", \"m\" in the US group"},
    {"us,be", 0, {}, "AC10", 0, "the US \";\", \"m\" in the Belgian group"},
    {"de,fr", 0, {}, "AC10", 0, "the German \"ö\", \"m\" in the French group"},
    {"us,us(colemak)", 1, {}, "AD10", 0, "Colemak's \";\", \"p\" in the US group (Print)"},
    // Shift: a key types its second level, and stands for what it stands
    // for alone.
    {"fr", 0, {"LFSH"}, "AE01", '1', "\"1\""},
    {"fr", 0, {"LFSH"}, "AB07", 0, "\"?\""},
    {"us,ru", 1, {"LFSH"}, "AB03", 'C', "\"С\" in the Russian group, \"C\" in the US one"},
    {"ru", 0, {"LFSH"}, "AB03", 'C', "\"С\""},
    // AltGr: a key stands for the symbol it types, never for the letter or
    // digit it types without AltGr.
    {"de", 0, {"RALT"}, "AD01", 0, "\"@\", \"q\" without AltGr (Quit)"},
    {"de", 0, {"RALT"}, "AD03", 0, "\"€\", \"e\" without AltGr"},
    {"de", 0, {"RALT"}, "AB03", 0, "\"¢\", \"c\" without AltGr"},
    {"de", 0, {"RALT"}, "AE07", 0, "\"{\", \"7\" without AltGr"},
    {"fr", 0, {"RALT"}, "AE10", 0, "\"@\", \"à\" and \"0\" with Shift without AltGr"},
    {"lt", 0, {"RALT"}, "AE01", '1', "\"1\""},
    {"us", 0, {"RALT"}, "AD01", 'Q', "no AltGr on a US keyboard: the right Alt leaves \"q\""},
    // The keypad: a digit with Num Lock on, an arrow with it off.
    {"us", 0, {"NMLK"}, "KP1", '1', "\"1\""},
    {"us", 0, {}, "KP1", 0, "End"},
};

TEST(CommandKeyOnLayout, AKeyStandsForTheDigitOrLatinLetterItTypesOrItsLayoutGives) {
  for (const Row& row : kRows) {
    std::string held;
    for (const char* place : row.held) held += std::string("+") + place;
    SCOPED_TRACE(std::string(row.layouts) + " group " + std::to_string(row.group) + ", Ctrl" + held + "+" + row.place +
                 ": " + row.why);
    const Keymap keymap = Compiled(row.layouts);
    ASSERT_TRUE(keymap) << "the keymap compiles";
    const xkb_keycode_t key = xkb_keymap_key_by_name(keymap.get(), row.place);
    ASSERT_NE(key, XKB_KEYCODE_INVALID);
    const xkb_mod_mask_t modifiers = ModifiersWhileDown(keymap.get(), row.held);
    EXPECT_EQ(rb::CommandKeyOnLayout(keymap.get(), key, row.group, modifiers), row.standsFor);
  }
}

// A press as Qt gives it (no native codes: Qt's key decides what it stands
// for) is a command's key to a field, or typed: a character typed with Alt,
// AltGr or Meta held is typed, whatever key it stands for, also where X
// gives it as a control code; Ctrl and Shift alone keep the command; a
// press that types no character is a command's.
TEST(IsCommandKey, ACharacterTypedWithAltAltGrOrMetaIsTyped) {
  const struct {
    const char* name;
    Qt::Key key;
    const char* text;
    Qt::KeyboardModifiers modifiers;
    bool command;
  } presses[] = {
      {"Ctrl+T", Qt::Key_T, "t", Qt::ControlModifier, true},
      {"Ctrl+Shift+Z", Qt::Key_Z, "Z", Qt::ControlModifier | Qt::ShiftModifier, true},
      {"Ctrl+T on Russian, \"е\"", Qt::Key_T, "\u0435", Qt::ControlModifier, true},
      {"Ctrl+Alt+T on Russian, \"е\"", Qt::Key_T, "\u0435", Qt::ControlModifier | Qt::AltModifier, false},
      {"Ctrl+AltGr+T on Greek, \"τ\"", Qt::Key_T, "\u03c4", Qt::ControlModifier | Qt::GroupSwitchModifier, false},
      {"Meta+E", Qt::Key_E, "e", Qt::MetaModifier, false},
      {"Ctrl+Alt+A on US, given as its control code", Qt::Key_A, "\x01", Qt::ControlModifier | Qt::AltModifier, false},
      {"Ctrl+A given as its control code", Qt::Key_A, "\x01", Qt::ControlModifier, true},
      {"Ctrl+Alt+Home", Qt::Key_Home, "", Qt::ControlModifier | Qt::AltModifier, true},
      {"Ctrl+Shift+Space on Persian, a zero-width non-joiner", Qt::Key_Space, "\u200c",
       Qt::ControlModifier | Qt::ShiftModifier, false},
      {"Ctrl with the keypad's 5, which a line edit inserts", Qt::Key_5, "5", Qt::ControlModifier | Qt::KeypadModifier,
       false},
      {"Alt+E", Qt::Key_E, "e", Qt::AltModifier, false},
  };
  for (const auto& press : presses) {
    const QKeyEvent event(QEvent::KeyPress, press.key, press.modifiers, QString::fromUtf8(press.text));
    EXPECT_EQ(rb::IsCommandKey(event), press.command) << press.name;
  }
}

}  // namespace
