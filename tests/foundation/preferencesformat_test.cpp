// The object backup stream that the preferences file holds: golden bytes,
// round trips of every value kind, and damaged streams, which must restore
// as nil without a crash.
#include <gtest/gtest.h>

#include <random>

#include "storefixture.h"

namespace {

// Builders of stream bytes, big-endian.
std::string be16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
// Keeps the low 32 bits of a wider argument, so counts and negative values share one builder: -2
// becomes FF FF FF FE.
std::string be32(int64_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string pstr(const std::string& s) { return static_cast<char>(s.size()) + s; }
const std::string kVersion1("\x3F\xF0\0\0\0\0\0\0", 8);
// The start of a store. After it come the alias count with its pairs of alias and target, then the
// entry count and the entries.
std::string storeHeader(const std::string& className = "CMultiObject") { return pstr(className) + kVersion1; }
// A colour is type code 16, a tag and three 16-bit parts. For MetColor with the tag RGB that makes
// 9 + 2 + 4 + 6 = 21 bytes.
std::string colorEntry(const std::string& key, const std::string& tag) {
  return pstr(key) + be16(16) + pstr(tag) + be16(238) + be16(0) + be16(255);
}

using PreferencesFormat = ObjectStoreTest;

TEST_F(PreferencesFormat, GoldenFilesAreWrittenAndReadByteForByte) {
  EXPECT_EQ(backupBytes(newStore()), fixtureBytes("empty_store.pref"));

  EXPECT_EQ(backupBytes(metColorStore()), fixtureBytes("metcolor_store.pref"));

  auto stream = memoryStream(fixtureBytes("metcolor_store.pref"));
  auto restored = std::dynamic_pointer_cast<CMultiObject>(ObjectManager_RestoreObject(*stream));
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->GetData("MetColor").ColorValue(), rb::RGB(238, 0, 255));
  EXPECT_TRUE(stream->GetBinaryStream()->IsEOF());
}

// Backs up a tree, restores it and backs it up again. Equal bytes show that order, alias links and
// markers have survived, which the value checks after that cannot show on their own.
TEST_F(PreferencesFormat, EveryValueKindNestedObjectsAliasesAndMarkersRoundTrip) {
  auto inner = std::make_shared<CTestPref>();
  inner->Initialize();
  inner->SetData("Width", rb::Variant(640));
  inner->SetData("Deeper", rb::Variant(newStore()));
  auto shared = newStore();
  shared->SetData("Flag", rb::Variant(false));

  auto root = newStore();
  root->SetData("Int", rb::Variant(-123456789));
  root->SetData("Double", rb::Variant(-0.1));
  root->SetData("Empty", rb::Variant::Bytes(""));
  // Brings a second entry, Font!e, which has to be restored too for GetString to report Shift_JIS.
  root->SetData("Font", rb::Variant(std::string("\x82\xA0", 2), rb::TextEncoding::ShiftJIS()));
  root->SetData("Bytes", rb::Variant::Bytes(std::string("a\0b\xFF", 4)));
  root->SetData("True", rb::Variant(true));
  root->SetData("5bp", rb::Variant(rb::RGB(1, 2, 3)));
  root->SetData("ListWindow", rb::Variant(inner));
  root->SetData("Later", rb::Variant(shared));    // written in full
  root->SetData("Earlier", rb::Variant(shared));  // alias of Later
  root->SetData("Later", rb::Variant(shared));    // now Later is the alias, and it comes first

  const std::string bytes = backupBytes(root);
  ASSERT_FALSE(bytes.empty());
  auto restored = std::dynamic_pointer_cast<CMultiObject>(restoreBytes(bytes));
  ASSERT_TRUE(restored);
  EXPECT_EQ(backupBytes(restored), bytes);

  EXPECT_EQ(restored->GetData("Int"), rb::Variant(-123456789));
  EXPECT_EQ(restored->GetData("Double"), rb::Variant(-0.1));
  EXPECT_EQ(restored->GetData("True"), rb::Variant(true));
  EXPECT_EQ(restored->GetData("5bp"), rb::Variant(rb::RGB(1, 2, 3)));
  EXPECT_EQ(restored->GetData("Bytes"), rb::Variant::Bytes(std::string("a\0b\xFF", 4)));
  std::string s = "x";
  EXPECT_TRUE(restored->GetString("Empty", s));
  EXPECT_EQ(s, "");
  rb::TextEncoding encoding;
  ASSERT_TRUE(restored->GetString("Font", s, encoding));
  EXPECT_EQ(s, std::string("\x82\xA0", 2));
  EXPECT_EQ(encoding, rb::TextEncoding::ShiftJIS());

  auto list = restored->GetData("ListWindow").ObjectAs<CTestPref>();
  ASSERT_TRUE(list);
  int32_t width = 0;
  EXPECT_TRUE(list->GetInt("Width", width));
  EXPECT_EQ(width, 640);
  EXPECT_TRUE(list->GetData("Deeper").ObjectAs<CMultiObject>());

  auto later = restored->GetData("Later").ObjectAs<CMultiObject>();
  ASSERT_TRUE(later);
  // Compares pointers: both keys must share one object again, not hold two equal copies.
  EXPECT_EQ(later, restored->GetData("Earlier").ObjectAs<CMultiObject>());
  EXPECT_EQ(restored->GetAliasTarget("Later"), "Earlier");
  EXPECT_EQ(later->GetData("Flag"), rb::Variant(false));
}

TEST_F(PreferencesFormat, EmptyStringIsItsKeyTypeAndZeroLength) {
  auto store = newStore();
  store->SetData("E", rb::Variant::Bytes(""));
  // Type code 8 and a length of 0 follow the key, and the entry count is 1 because bytes without
  // encoding get no marker.
  EXPECT_EQ(backupBytes(store), storeHeader() + be32(0) + be32(1) + pstr("E") + be16(8) + be32(0));
}

// The format has no layout for nil or for 2 to the power of 40, which needs more than 32 bits. The
// count of 3, entry A and Bad's type number are already out when the backup gives up, and C is not
// reached; these bytes do not restore either.
TEST_F(PreferencesFormat, ValueWithoutTypeCodeStopsTheBackupAfterItsTypeCode) {
  for (const rb::Variant& value : {rb::Variant(), rb::Variant(int64_t{1} << 40)}) {
    auto store = newStore();
    store->SetData("A", rb::Variant(1));
    store->SetData("Bad", value);
    store->SetData("C", rb::Variant(2));
    auto stream = memoryStream();
    EXPECT_FALSE(ObjectManager_BackupObject(*stream, store));
    const std::string expected =
        storeHeader() + be32(0) + be32(3) + pstr("A") + be16(2) + be32(1) + pstr("Bad") + be16(value.GetType());
    EXPECT_EQ(bytesOf(*stream), expected);
    EXPECT_EQ(restoreBytes(expected), nullptr);
  }
}

TEST_F(PreferencesFormat, ObjectThatIsNoCObjectFailsTheBackup) {
  struct Plain : rb::Object {};
  auto store = newStore();
  store->SetData("P", rb::Variant(std::make_shared<Plain>()));
  // Plain has no class name to write, so the backup fails; backupBytes reports that as an empty
  // string.
  EXPECT_EQ(backupBytes(store), "");
}

TEST_F(PreferencesFormat, KeyLongerThanAPStringFailsInsteadOfWrapping) {
  auto store = newStore();
  store->SetData(std::string(255, 'k'), rb::Variant(1));
  EXPECT_NE(backupBytes(store), "");
  // A length of 256 would wrap to 0 in the length byte, and the key's characters would then be
  // read as the fields after it.
  store->SetData(std::string(256, 'k'), rb::Variant(1));
  EXPECT_EQ(backupBytes(store), "");
}

TEST_F(PreferencesFormat, OnlyVersionOneIsAccepted) {
  const std::string two("\x40\0\0\0\0\0\0\0", 8);
  auto stream = memoryStream(pstr("CMultiObject") + two + be32(0) + be32(0));
  EXPECT_EQ(ObjectManager_RestoreObject(*stream), nullptr);
  EXPECT_EQ(stream->GetBinaryStream()->Position(), 13 + 8);  // nothing read after the version
}

// The whole tag is compared and only case is ignored, so RGBA fails despite its first three
// letters.
TEST_F(PreferencesFormat, ColourTagIsRgbInAnyCase) {
  const struct {
    const char* tag;
    bool accepted;
  } cases[] = {{"RGB", true}, {"rgb", true}, {"rGb", true}, {"RGX", false}, {"RGBA", false}, {"", false}};
  for (const auto& c : cases) {
    auto restored = restoreBytes(storeHeader() + be32(0) + be32(1) + colorEntry("MetColor", c.tag));
    EXPECT_EQ(restored != nullptr, c.accepted) << c.tag;
  }
}

TEST_F(PreferencesFormat, UnknownTypeCodeOrUnregisteredNestedClassFailsTheWholeTree) {
  const std::string nested = pstr("CTestPref") + kVersion1 + be32(0) + be32(0);
  EXPECT_TRUE(restoreBytes(storeHeader() + be32(0) + be32(1) + pstr("ListWindow") + be16(9) + nested));

  ObjectManager_ResetRegistry();
  ObjectManager_RegisterClass(std::make_shared<CMultiObject>());
  // Same bytes as before; only the registry has changed. A nested object of an unknown class
  // cannot be skipped, since its length is not stored, so the whole tree is refused.
  EXPECT_EQ(restoreBytes(storeHeader() + be32(0) + be32(1) + pstr("ListWindow") + be16(9) + nested), nullptr);
  EXPECT_EQ(restoreBytes(storeHeader() + be32(0) + be32(1) + pstr("K") + be16(3) + be32(0) + be32(1)), nullptr);
}

TEST_F(PreferencesFormat, AliasesRestoreWhateverTheOrderOfEntries) {
  // Used as an entry's value. An alias entry has no value at all: it is just its key, and the
  // pairs before the entries tell the reader not to expect a type code.
  const std::string object = be16(9) + pstr("CMultiObject") + kVersion1 + be32(0) + be32(0);
  const struct {
    const char* name;
    std::string body;
    bool restores;
  } cases[] = {
      {"alias after its target", be32(1) + pstr("B") + pstr("A") + be32(2) + pstr("A") + object + pstr("B"), true},
      {"alias before its target", be32(1) + pstr("B") + pstr("A") + be32(2) + pstr("B") + pstr("A") + object, true},
      {"chain of aliases",
       be32(2) + pstr("C") + pstr("B") + pstr("B") + pstr("A") + be32(3) + pstr("C") + pstr("B") + pstr("A") + object,
       true},
      {"target missing", be32(1) + pstr("B") + pstr("A") + be32(1) + pstr("B"), false},
      {"cycle", be32(2) + pstr("A") + pstr("B") + pstr("B") + pstr("A") + be32(2) + pstr("A") + pstr("B"), false},
  };
  // In the chain C points to B and B to A, and C comes first, so its link cannot be followed until
  // the later entries are read. In the cycle the links never reach an object, so it must end as a
  // failure and not as an endless loop.
  for (const auto& c : cases) {
    auto restored = std::dynamic_pointer_cast<CMultiObject>(restoreBytes(storeHeader() + c.body));
    ASSERT_EQ(restored != nullptr, c.restores) << c.name;
    if (!restored) continue;
    auto a = restored->GetData("A").ObjectValue();
    EXPECT_TRUE(a) << c.name;
    EXPECT_EQ(restored->GetData("B").ObjectValue(), a) << c.name;
    EXPECT_EQ(backupBytes(restored), storeHeader() + c.body) << c.name;
  }
}

// k0 points to k1 and so on up to k19999, which points to T, and T's object comes last. Following
// the links with one nested call each would go 20000 calls deep.
TEST_F(PreferencesFormat, LongChainOfAliasesRestoresToOneObject) {
  const int length = 20000;
  std::string pairs = be32(length), entries = be32(length + 1);
  for (int i = 0; i < length; ++i) {
    const std::string key = "k" + std::to_string(i);
    pairs += pstr(key) + pstr(i + 1 < length ? "k" + std::to_string(i + 1) : "T");
    entries += pstr(key);
  }
  entries += pstr("T") + be16(9) + pstr("CMultiObject") + kVersion1 + be32(0) + be32(0);
  auto restored = std::dynamic_pointer_cast<CMultiObject>(restoreBytes(storeHeader() + pairs + entries));
  ASSERT_TRUE(restored);
  EXPECT_TRUE(restored->GetData("T").ObjectValue());
  EXPECT_EQ(restored->GetData("k0").ObjectValue(), restored->GetData("T").ObjectValue());
  EXPECT_EQ(restored->GetData("k19999").ObjectValue(), restored->GetData("T").ObjectValue());
}

// A stream of nested stores, `depth` levels deep.
std::string nestedStores(int depth) {
  // Each level is a store whose one entry, In, of type code 9, holds the next store. The loop adds
  // depth - 1 of them and the last store is empty, so depth 1 gives just that one.
  const std::string level = storeHeader() + be32(0) + be32(1) + pstr("In") + be16(9);
  std::string bytes;
  for (int i = 1; i < depth; ++i) bytes += level;
  return bytes + storeHeader() + be32(0) + be32(0);
}

TEST_F(PreferencesFormat, DamagedLengthsCountsAndNestingFailWithoutHarm) {
  // Where a length or count claims 2147483647, only a few bytes follow, so a reader that reserved
  // the memory first would ask for gigabytes before noticing.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"string longer than the file",
       storeHeader() + be32(0) + be32(1) + pstr("S") + be16(8) + be32(0x7FFFFFFF) + "abc"},
      {"negative string length", storeHeader() + be32(0) + be32(1) + pstr("S") + be16(8) + be32(-2) + "abc"},
      {"entry count beyond the file", storeHeader() + be32(0) + be32(0x7FFFFFFF) + pstr("I") + be16(2) + be32(1)},
      {"alias count beyond the file", storeHeader() + be32(0x7FFFFFFF) + pstr("a") + pstr("b")},
      // A negative count is no count of an intact store: the file is damaged.
      {"negative alias count", storeHeader() + be32(-1) + be32(0)},
      {"negative entry count", storeHeader() + be32(0) + be32(-5)},
      {"nesting deeper than any preferences", nestedStores(kObjectNestingLimit + 1)},
      {"nesting as deep as a file can hold", nestedStores(20000)},
  };
  for (const auto& c : cases) EXPECT_EQ(restoreBytes(c.bytes), nullptr) << c.name;
  // The limit itself is still allowed; one level more, in the table above, is not.
  EXPECT_TRUE(restoreBytes(nestedStores(kObjectNestingLimit)));
}

TEST_F(PreferencesFormat, StoreHoldingItselfFailsToBackUp) {
  auto store = newStore();
  // Backup goes down into each nested object, and here it would meet the same store again without
  // end, so it has to stop by itself.
  store->SetData("Self", rb::Variant(store));
  EXPECT_EQ(backupBytes(store), "");
  store->Remove("Self");  // breaks the reference cycle
}

// A tree with one entry of every kind, as a preferences file holds it.
std::string richPreferences() {
  auto pref = std::make_shared<CTestPref>();
  pref->Initialize();
  pref->SetData("Width", rb::Variant(500));
  pref->SetData("Font", rb::Variant("Monaco"));
  auto root = newStore();
  root->SetData("ListWindow", rb::Variant(pref));
  // The same object under a second key, so the bytes hold an alias pair as well.
  root->SetData("Again", rb::Variant(pref));
  root->SetData("MetColor", rb::Variant(rb::RGB(238, 0, 255)));
  root->SetData("Scale", rb::Variant(2.5));
  root->SetData("Hide", rb::Variant(true));
  root->SetData("Name", rb::Variant::Bytes("abc"));
  return backupBytes(root);
}

TEST_F(PreferencesFormat, FileCutShortAtEveryByteRestoresAsNil) {
  const std::string bytes = richPreferences();
  ASSERT_GT(bytes.size(), 100u);
  // The uncut bytes must restore, or the nils below would prove nothing.
  ASSERT_TRUE(restoreBytes(bytes));
  for (size_t length = 0; length < bytes.size(); ++length)
    EXPECT_EQ(restoreBytes(bytes.substr(0, length)), nullptr) << "cut at " << length;
}

TEST_F(PreferencesFormat, RandomAndFlippedBytesNeverCrash) {
  // A fixed seed repeats the same rounds in each run, so a failure can be found again.
  std::mt19937 random(1234);
  const std::string valid = richPreferences();
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    if (round % 2 == 0) {
      bytes.resize(random() % 300);
      for (char& c : bytes) c = static_cast<char>(random());
      // A quarter of the rounds get a registered class name in front; pure noise would mostly fail
      // at the name and not reach the store's own reader.
      if (round % 4 == 0) bytes = pstr("CMultiObject") + bytes;
    } else {
      bytes = valid;
      // Flips one to four single bits, so much of the stream stays intact and the damage can lie
      // deeper.
      for (int flips = 1 + random() % 4; flips > 0; --flips)
        bytes[random() % bytes.size()] ^= static_cast<char>(1 << (random() % 8));
    }
    auto restored = restoreBytes(bytes);
    if (restored) {
      EXPECT_FALSE(backupBytes(restored).empty());  // anything accepted can be written again
    }
  }
}

}  // namespace
