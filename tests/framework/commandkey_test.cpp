// What a key stands for as a command's key on keyboard layouts where its
// own symbol is no digit or Latin letter, read from the keymaps the X
// server compiles for them (libxkbcommon, from the layouts' names). The
// keys are named by their place, which every layout shares: "AE01" is the
// first key of the digit row ("1" on a US keyboard), "AB03" the third of the
// bottom row ("C").
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <xkbcommon/xkbcommon.h>

#include "framework/commandkey.h"

namespace {

struct KeymapFree {
  void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
using Keymap = std::unique_ptr<xkb_keymap, KeymapFree>;

Keymap Compiled(const char* layouts) {
  static xkb_context* const context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_rule_names names{};
  names.rules = "evdev";
  names.model = "pc105";
  names.layout = layouts;
  return Keymap(xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

struct Row {
  const char* layouts;
  xkb_layout_index_t group;  // the active one
  const char* place;
  char standsFor;  // 0: none
  const char* why;
};

const Row kRows[] = {
    // French AZERTY: the digit row types "&", "é", "\"", ..., "à" and the
    // digits with Shift.
    {"fr", 0, "AE01", '1', "\"&\", \"1\" with Shift"},
    {"fr", 0, "AE02", '2', "\"é\", \"2\" with Shift"},
    {"fr", 0, "AE03", '3', "\"\\\"\", \"3\" with Shift"},
    {"fr", 0, "AE10", '0', "\"à\", \"0\" with Shift"},
    {"fr", 0, "AB07", 0, "\",\" and \"?\": no letter, though a US keyboard has M there"},
    {"fr", 0, "AE12", 0, "\"=\" and \"+\""},
    // Lithuanian: the digit row types letters, the digits with AltGr.
    {"lt", 0, "AE01", '1', "\"ą\", \"Ą\", \"1\" with AltGr"},
    // German: umlauts stand for nothing, though a US keyboard has ";" and
    // "[" there.
    {"de", 0, "AC10", 0, "\"ö\""},
    {"de", 0, "AD11", 0, "\"ü\""},
    // Russian alone: no Latin letter anywhere in the keymap; a key is the
    // letter of its place on a US keyboard.
    {"ru", 0, "AB03", 'C', "\"с\""},
    {"ru", 0, "AB04", 'V', "\"м\""},
    {"ru", 0, "AD03", 'E', "\"у\""},
    {"ru", 0, "AB07", 'M', "\"ь\""},
    {"ru", 0, "AD10", 'P', "\"з\""},
    {"ru", 0, "AB08", 0, "\"б\": a US keyboard has \",\" there"},
    {"ru", 0, "AC10", 0, "\"ж\": a US keyboard has \";\" there"},
    // Russian beside a Latin layout: the Latin group's letter.
    {"us,ru", 1, "AB03", 'C', "\"с\" in the Russian group, \"c\" in the US one"},
    {"fr,ru", 1, "AD01", 'A', "\"й\" in the Russian group, \"a\" in the French one"},
    {"us,ru", 1, "AB08", 0, "\"б\" in the Russian group, \",\" in the US one"},
    // Greek alone: as Russian alone.
    {"gr", 0, "AB03", 'C', "\"ψ\""},
};

TEST(CommandKeyOnLayout, AKeyStandsForTheDigitOrLatinLetterItAlsoTypes) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::string(row.layouts) + " group " + std::to_string(row.group) + ", " + row.place + ": " + row.why);
    const Keymap keymap = Compiled(row.layouts);
    ASSERT_TRUE(keymap) << "the keymap compiles";
    const xkb_keycode_t key = xkb_keymap_key_by_name(keymap.get(), row.place);
    ASSERT_NE(key, XKB_KEYCODE_INVALID);
    EXPECT_EQ(rb::CommandKeyOnLayout(keymap.get(), key, row.group), row.standsFor);
  }
}

}  // namespace
