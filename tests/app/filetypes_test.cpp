// The program's file types as registered at start-up.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/filetypes1.h"

namespace {

// Rebuilds the file type registry and compares it, entry by entry and in order, with a table of
// names, extensions and two codes. The second test goes through the accessors instead, calling
// each by pointer and checking the name of the type it returns.
TEST(FileTypes, TheSevenTypesAreRegisteredInOrderWithTheirCodes) {
  // The registry is static and outlives a test, so entries registered earlier in the process would
  // otherwise add to the size checked below.
  rb::FileType::ClearRegistry();
  FileTypes1::Initialize();
  struct Expected {
    const char* name;
    const char* extensions;
    const char* macType;
    const char* creator;
  };
  const std::vector<Expected> expected = {
      {"Any Files", "", "????", "????"},        {"Any Mac Files", "", "****", "Dmy1"},
      {"Enzyme Data", ".dat", "Ezym", "ZPQ4"},  {"text/plain", ".txt", "TEXT", "ttxt"},
      {"Preferences", ".pref", "PREF", "ZPQ4"}, {"Text Files", ".txt", "TEXT", "ttxt"},
      {"Images Folder", ".", "fldr", "MACS"},
  };
  const std::vector<rb::FileType>& registered = rb::FileType::Registered();
  // Asserted, since the loop indexes the registry by the table's size and would read past a
  // shorter one.
  ASSERT_EQ(registered.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(registered[i].Name(), expected[i].name);
    EXPECT_EQ(registered[i].Extensions(), expected[i].extensions);
    EXPECT_EQ(registered[i].MacType(), expected[i].macType);
    EXPECT_EQ(registered[i].MacCreator(), expected[i].creator);
  }
  EXPECT_EQ(FileTypes1::TextFiles().ExtensionList().front(), ".txt");
}

// Each accessor gives its own registered type, not one of the types that
// share its extension and codes ("text/plain" and "Text Files").
TEST(FileTypes, AccessorsGiveTheirOwnType) {
  struct Case {
    const rb::FileType& (*accessor)();
    const char* name;
  };
  const Case cases[] = {
      {&FileTypes1::AnyFiles, "Any Files"},
      {&FileTypes1::TextPlain, "text/plain"},
      {&FileTypes1::Preferences, "Preferences"},
      {&FileTypes1::TextFiles, "Text Files"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.accessor().Name(), c.name);
}

}  // namespace
