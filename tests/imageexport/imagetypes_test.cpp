// The image-type word as the settings store it, the file type a word is
// saved as, and the image file types declared at start-up.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "imageexport/cimagepref.h"
#include "imageexport/imagetypeword.h"
#include "imageexport/initfiletypes.h"
#include "imageexport/macimagetypes.h"

namespace {

// Reading adds the pages bit 0x20 to the stored integer: 0x41 reads as 0x61, while 0x170 holds the
// bit already and comes back unchanged. An entry of another type reads just as zero does, so the
// text "65", the real 65.0 and a boolean all give 0x20.
TEST(ImagePreference, TheStoredWordAlwaysCarriesPagesAndOnlyAnIntegerCounts) {
  struct Case {
    const char* name;
    rb::Variant stored;  // nil: no entry
    int32_t read;
  };
  const std::vector<Case> cases = {
      {"no entry", rb::Variant(), 0x20},
      {"zero", rb::Variant(int32_t(0)), 0x20},
      {"vector PNG bits", rb::Variant(int32_t(0x41)), 0x61},
      {"high PNG long", rb::Variant(int32_t(0x170)), 0x170},
      {"a text", rb::Variant(std::string("65")), 0x20},
      {"a real", rb::Variant(65.0), 0x20},
      {"a boolean", rb::Variant(true), 0x20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CImagePref pref;
    pref.Initialize();
    // Nil is not stored, so the first case reads an object that was never given this key.
    if (!c.stored.IsNil()) pref.SetData("ImageType", c.stored);
    EXPECT_EQ(pref.ImageType(), c.read);
  }
}

// The pages bit is added on reading and not on storing: 0x10 stays 0x10 in the entry but reads as
// 0x30. Nothing of the earlier 0x161 may remain, or the entry would hold 0x171.
TEST(ImagePreference, AWordSetIsStoredAsAnIntegerAndReplacesTheLastOne) {
  CImagePref pref;
  pref.Initialize();
  pref.SetImageType(0x161);
  pref.SetImageType(0x10);
  int32_t stored = 0;
  ASSERT_TRUE(pref.GetInt("ImageType", stored));
  EXPECT_EQ(stored, 0x10);
  EXPECT_EQ(pref.ImageType(), 0x30);
  EXPECT_EQ(pref.GetObjectName(), "CImagePref");
  EXPECT_EQ(pref.NewObject()->GetObjectName(), "CImagePref");
}

// PNG needs bit 0x40 with neither 0x01 (vector) nor 0x80 set: 0x70 gives PNG, but 0x61 and 0xE0
// give PICT although both hold 0x40.
TEST(ImageFileTypes, TheWordChoosesPNGOnlyForAPNGBitmap) {
  struct Case {
    int32_t word;
    const char* type;
    const char* extension;
  };
  const std::vector<Case> cases = {
      {0x20, "PICT Images", ".pct"}, {0x60, "PNG Images", ".png"},  {0x70, "PNG Images", ".png"},
      {0x21, "PICT Images", ".pct"}, {0x61, "PICT Images", ".pct"}, {0x161, "PICT Images", ".pct"},
      {0xA0, "PICT Images", ".pct"}, {0xE0, "PICT Images", ".pct"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const rb::FileType& type = MacImageTypes::ForImageType(c.word);
    EXPECT_EQ(type.Name(), c.type);
    EXPECT_EQ(type.ExtensionList().front(), c.extension);
  }
}

TEST(ImageFileTypes, StartUpDeclaresTheProgramsTypesThenTheImageTypes) {
  // The registry is shared by the whole process, so types declared earlier would upset the count
  // and the order checked below.
  rb::FileType::ClearRegistry();
  InitFileTypes();
  struct Expected {
    const char* name;
    const char* extensions;
    const char* macType;
    const char* creator;
  };
  // The second "PNG Images" takes the first one's place and codes.
  const std::vector<Expected> expected = {
      {"Any Files", "", "????", "????"},        {"Any Mac Files", "", "****", "Dmy1"},
      {"Enzyme Data", ".dat", "Ezym", "ZPQ4"},  {"text/plain", ".txt", "TEXT", "ttxt"},
      {"Preferences", ".pref", "PREF", "ZPQ4"}, {"Text Files", ".txt", "TEXT", "ttxt"},
      {"Images Folder", ".", "fldr", "MACS"},   {"EMF Images", ".emf", "", ""},
      {"PNG Images", ".png", "PNG", "prvw"},    {"BMP Images", ".bmp", "", ""},
      {"PICT Images", ".pct", "PICT", "ttxt"},
  };
  const std::vector<rb::FileType>& registered = rb::FileType::Registered();
  // A wrong count ends the test here, since the loop indexes the registered list up to the
  // expected one's length.
  ASSERT_EQ(registered.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(registered[i].Name(), expected[i].name);
    EXPECT_EQ(registered[i].Extensions(), expected[i].extensions);
    EXPECT_EQ(registered[i].MacType(), expected[i].macType);
    EXPECT_EQ(registered[i].MacCreator(), expected[i].creator);
  }
  // Addresses are compared, so the named accessor and the lookup must hand out one and the same
  // object, not equal copies.
  EXPECT_EQ(&MacImageTypes::PNG(), &MacImageTypes::ForImageType(0x60));
  EXPECT_EQ(&MacImageTypes::MacPICT(), &MacImageTypes::ForImageType(0x21));
}

}  // namespace
