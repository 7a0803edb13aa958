// The list-window settings: defaults for absent and wrongly typed entries,
// the window size, sharing through the preferences tree and the round trip
// through the object store as their own class.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/cbinaryfileiostream.h"
#include "foundation/objectmanager.h"
#include "framework/binarystream.h"
#include "framework/window.h"
#include "listwindow/clistwindowpref.h"

namespace {

// Gives an initialised object with nothing stored, so each getter answers its default until a test
// stores something.
std::shared_ptr<CListWindowPref> NewPref() {
  auto pref = std::make_shared<CListWindowPref>();
  pref->Initialize();
  return pref;
}

// One reading of the settings as plain values, so that a case can check a single field without
// knowing which getter supplies it.
struct Snapshot {
  int32_t sortType;
  bool hideZero;
  bool pack;
  bool circular;
  std::string printSetup;
  std::string withoutMapSetup;
};

Snapshot Read(CListWindowPref& p) {
  // The values fill the fields by position, so this order must match the struct. Three of them are
  // adjacent bools, and swapping two would still compile.
  return {p.GetSortType(),
          p.GetHideZero(),
          p.PackIsoschizomer(),
          p.GetShowCircular(),
          p.GetPrintPageSetupString(),
          p.GetPrintWithoutMapSetupString()};
}

struct StoredCase {
  const char* name;
  const char* key;
  // The kind of the variant matters as much as its value: the text "1" and the double 2.0 are both
  // refused as a sort type.
  rb::Variant stored;
  std::function<void(const Snapshot&)> check;
};

TEST(ListWindowSettings, EmptyStoreGivesTheDefaults) {
  auto pref = NewPref();
  const Snapshot s = Read(*pref);
  // 3 is the map order.
  EXPECT_EQ(s.sortType, 3);
  EXPECT_FALSE(s.hideZero);
  EXPECT_TRUE(s.pack);
  EXPECT_TRUE(s.circular);
  EXPECT_EQ(s.printSetup, "");
  EXPECT_EQ(s.withoutMapSetup, "");
}

TEST(ListWindowSettings, StoredValuesOfTheRightKindOnlyAreAnswered) {
  // Wrongly typed values are chosen so that a conversion would show: "1" would give sort type 1
  // and 2.0 would give 2, not the default 3, and an integer 0 would turn the true default of
  // `circular` into false. The 7 shows that the getter checks the kind but not the range.
  const StoredCase cases[] = {
      {"sort type out of range kept", "SortType", rb::Variant(int32_t(7)),
       [](const Snapshot& s) { EXPECT_EQ(s.sortType, 7); }},
      {"sort type as digits ignored", "SortType", rb::Variant("1"),
       [](const Snapshot& s) { EXPECT_EQ(s.sortType, 3); }},
      {"sort type as double ignored", "SortType", rb::Variant(2.0),
       [](const Snapshot& s) { EXPECT_EQ(s.sortType, 3); }},
      {"circular as integer ignored", "Circular", rb::Variant(int32_t(0)),
       [](const Snapshot& s) { EXPECT_TRUE(s.circular); }},
      {"linear kept", "Circular", rb::Variant(false), [](const Snapshot& s) { EXPECT_FALSE(s.circular); }},
      {"hide zero as string ignored", "HideZero", rb::Variant("true"),
       [](const Snapshot& s) { EXPECT_FALSE(s.hideZero); }},
      {"hide zero kept", "HideZero", rb::Variant(true), [](const Snapshot& s) { EXPECT_TRUE(s.hideZero); }},
      {"packing as integer ignored", "PackIsoschizomer", rb::Variant(int32_t(0)),
       [](const Snapshot& s) { EXPECT_TRUE(s.pack); }},
      {"unpacked kept", "PackIsoschizomer", rb::Variant(false), [](const Snapshot& s) { EXPECT_FALSE(s.pack); }},
      {"page setup as integer ignored", "ListWdw_PrintSetup", rb::Variant(int32_t(5)),
       [](const Snapshot& s) { EXPECT_EQ(s.printSetup, ""); }},
      {"page setup kept", "PrintWithoutMapSetup", rb::Variant("v1;A4"),
       [](const Snapshot& s) { EXPECT_EQ(s.withoutMapSetup, "v1;A4"); }},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh object for each case, so that no entry stored by an earlier case can affect this
    // one.
    auto pref = NewPref();
    pref->SetData(c.key, c.stored);
    c.check(Read(*pref));
  }
}

TEST(ListWindowSettings, SettersStoreUnderTheFileKeys) {
  auto pref = NewPref();
  // Each value set here is the opposite of, or differs from, its default: 2 for 3, true for false,
  // and false for true twice. A setter that stored nothing could not pass unnoticed.
  pref->SetSortType(2);
  pref->SetHideZero(true);
  pref->PackIsoschizomer(false);
  pref->SetShowCircular(false);
  int32_t i = 0;
  bool b = true;
  // Reads the raw entry by its key, past the typed getter, because settings already saved under
  // these names depend on them staying the same.
  EXPECT_TRUE(pref->GetInt("SortType", i));
  EXPECT_EQ(i, 2);
  EXPECT_TRUE(pref->GetBool("HideZero", b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(pref->GetBool("PackIsoschizomer", b));
  EXPECT_FALSE(b);
  EXPECT_TRUE(pref->GetBool("Circular", b));
  EXPECT_FALSE(b);
}

TEST(ListWindowSettings, WindowSizeRoundTripsAndRestoresEachSideAlone) {
  rb::Window window(618, 278, "size");
  auto pref = NewPref();
  pref->RestoreWindowSize(window);
  EXPECT_EQ(window.Width(), 618);  // nothing stored: untouched
  EXPECT_EQ(window.Height(), 278);

  window.SetSize(700, 400);
  pref->SaveWindowSize(window);
  // Moves the window away from the saved size, so 700 by 400 can only come back from the store.
  window.SetSize(500, 300);
  pref->RestoreWindowSize(window);
  EXPECT_EQ(window.Width(), 700);
  EXPECT_EQ(window.Height(), 400);

  auto widthOnly = NewPref();
  // With no height stored, the restore sets the width to 650 and leaves the height at 300. The two
  // sides are looked up separately.
  widthOnly->SetData("Width", rb::Variant(int32_t(650)));
  window.SetSize(500, 300);
  widthOnly->RestoreWindowSize(window);
  EXPECT_EQ(window.Width(), 650);
  EXPECT_EQ(window.Height(), 300);
}

TEST(ListWindowSettings, TreeEntryIsSharedAndAForeignEntryIsReplaced) {
  auto tree = std::make_shared<CMultiObject>();
  tree->Initialize();
  auto first = ListWindowPrefIn(*tree);
  auto second = ListWindowPrefIn(*tree);
  // Compares pointers, not contents: the first call creates the entry in the tree and the second
  // must find that very object, so a change made through one is seen through the other.
  EXPECT_EQ(first, second);

  auto damaged = std::make_shared<CMultiObject>();
  damaged->Initialize();
  auto foreign = std::make_shared<CMultiObject>();
  foreign->Initialize();
  // An object of the general class under the settings' key, as a damaged file might hold. It lacks
  // the typed getters, so it cannot serve as the settings.
  damaged->SetData("ListWindow", rb::Variant(foreign));
  auto replaced = ListWindowPrefIn(*damaged);
  ASSERT_NE(replaced, nullptr);
  // The replacement must also be put into the tree, or the next caller would meet the foreign
  // object again and get settings of its own.
  EXPECT_EQ(damaged->GetData("ListWindow").ObjectAs<CListWindowPref>(), replaced);
}

TEST(ListWindowSettings, ObjectStoreReadsThemBackAsTheirOwnClass) {
  // The registry is shared by the whole process, so the test starts from an empty one and
  // registers just the classes it needs.
  ObjectManager_ResetRegistry();
  ObjectManager_RegisterClass(std::make_shared<CObject>());
  ObjectManager_RegisterClass(std::make_shared<CMultiObject>());
  ObjectManager_RegisterClass(std::make_shared<CListWindowPref>());
  auto pref = NewPref();
  pref->SetSortType(1);
  pref->SetPrintPageSetupString("setup");
  CBinaryFileIOStream out(std::make_unique<rb::BinaryStream>(std::string()));
  ASSERT_TRUE(ObjectManager_BackupObject(out, pref));
  // A second stream over the bytes written, so reading starts at the beginning and uses nothing
  // but what was stored.
  CBinaryFileIOStream in(std::make_unique<rb::BinaryStream>(out.GetBinaryStream()->Bytes()));
  // The cast gives null if the object comes back as a plain CMultiObject, which is how a lost
  // class would show.
  auto restored = std::dynamic_pointer_cast<CListWindowPref>(ObjectManager_RestoreObject(in));
  // Done before the ASSERT, which returns from the test on failure and would leave the classes
  // registered.
  ObjectManager_ResetRegistry();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->GetSortType(), 1);
  EXPECT_EQ(restored->GetPrintPageSetupString(), "setup");
}

}  // namespace
