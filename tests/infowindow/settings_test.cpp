// The information-window settings: each printout kind's page setup with
// the shared fallback, the window size, sharing through the preferences
// tree and the round trip through the object store as their own class.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/cbinaryfileiostream.h"
#include "foundation/objectmanager.h"
#include "framework/binarystream.h"
#include "framework/window.h"
#include "infowindow/cinfowdwpref.h"

namespace {

// Each test builds its own preferences here, and Initialize runs before any entry is read or
// written.
std::shared_ptr<CInfoWdwPref> NewPref() {
  auto pref = std::make_shared<CInfoWdwPref>();
  pref->Initialize();
  return pref;
}

std::string Stored(CInfoWdwPref& p, const char* key) {
  std::string s = "<none>";
  p.GetString(key, s);
  return s;
}

TEST(InfoWindowSettings, TheFirstPageSetupStoredBecomesTheSharedOne) {
  auto p = NewPref();
  EXPECT_EQ(p->GetLengthPrintSetupString(), "");
  EXPECT_EQ(p->GetMapPrintSetupString(), "");
  EXPECT_EQ(p->GetEnzymePrintSetupString(), "");

  // With nothing stored yet, this one call fills two keys, its own and the shared one. The map and
  // enzyme kinds have no entry of their own, so both read S1 through the shared key.
  p->SetLengthPrintSetupString("S1");
  EXPECT_EQ(Stored(*p, "PrintSetupLength"), "S1");
  EXPECT_EQ(Stored(*p, "PrintSetup"), "S1");
  EXPECT_EQ(p->GetMapPrintSetupString(), "S1");
  EXPECT_EQ(p->GetEnzymePrintSetupString(), "S1");

  // The shared key already holds S1, so only the map's own key changes and the enzyme kind still
  // follows S1.
  p->SetMapPrintSetupString("S2");
  EXPECT_EQ(Stored(*p, "PrintSetup"), "S1");
  EXPECT_EQ(p->GetMapPrintSetupString(), "S2");
  EXPECT_EQ(p->GetEnzymePrintSetupString(), "S1");

  p->setPrintPageSetupString("S3", "");  // the shared key alone, replaced
  EXPECT_EQ(Stored(*p, "PrintSetup"), "S3");
  EXPECT_EQ(p->GetEnzymePrintSetupString(), "S3");
  // A kind's own entry wins over the shared one, so the length setup stays S1 after the shared key
  // becomes S3.
  EXPECT_EQ(p->GetLengthPrintSetupString(), "S1");
  EXPECT_EQ(p->getPrintPageSetupString(""), "S3");
}

TEST(InfoWindowSettings, AnEmptyOrForeignEntryFallsBackToTheSharedOne) {
  auto p = NewPref();
  p->SetEnzymePrintSetupString("");
  EXPECT_EQ(Stored(*p, "PrintSetupEnzyme"), "");
  EXPECT_EQ(Stored(*p, "PrintSetup"), "");
  p->SetData("PrintSetup", rb::Variant("shared"));
  EXPECT_EQ(p->GetEnzymePrintSetupString(), "shared");
  // An integer under a text key counts as no setup, so the getter moves on to the shared text.
  p->SetData("PrintSetupMap", rb::Variant(int32_t(5)));
  EXPECT_EQ(p->GetMapPrintSetupString(), "shared");
  // Now neither the map's own entry nor the shared one is text, which leaves the empty string.
  p->SetData("PrintSetup", rb::Variant(true));
  EXPECT_EQ(p->GetMapPrintSetupString(), "");
}

TEST(InfoWindowSettings, WindowSizeRoundTripsAndRestoresEachSideAlone) {
  rb::Window window(711, 200, "size");
  window.SetMinimumSize(350, 100);
  auto pref = NewPref();
  // Nothing is stored yet, so the window must keep its 711 x 200.
  pref->RestoreWindowSize(window);
  EXPECT_EQ(window.Width(), 711);
  EXPECT_EQ(window.Height(), 200);

  window.SetSize(500, 300);
  pref->SaveWindowSize(window);
  rb::Window next(711, 200, "next");
  pref->RestoreWindowSize(next);
  EXPECT_EQ(next.Width(), 500);
  EXPECT_EQ(next.Height(), 300);

  // The window still has 500 x 300 from the restore above; only the height may change, to 250.
  auto heightOnly = NewPref();
  heightOnly->SetData("Height", rb::Variant(int32_t(250)));
  heightOnly->SetData("Width", rb::Variant(std::string("600")));  // not an Integer: ignored
  heightOnly->RestoreWindowSize(next);
  EXPECT_EQ(next.Width(), 500);
  EXPECT_EQ(next.Height(), 250);

  // A damaged file's huge size is cut to the screen.
  auto huge = NewPref();
  // The resulting size depends on the screen, so the checks only ask for less than 32000.
  huge->SetData("Width", rb::Variant(int32_t(32000)));
  huge->SetData("Height", rb::Variant(int32_t(32000)));
  huge->RestoreWindowSize(next);
  EXPECT_LT(next.Width(), 32000);
  EXPECT_LT(next.Height(), 32000);
}

TEST(InfoWindowSettings, TreeEntryIsSharedAndAForeignEntryIsReplaced) {
  auto tree = std::make_shared<CMultiObject>();
  tree->Initialize();
  // The first call puts an entry into the empty tree; the second must return that same object, not
  // an equal copy.
  auto first = InfoWdwPrefIn(*tree);
  EXPECT_EQ(InfoWdwPrefIn(*tree), first);

  auto foreign = std::make_shared<CMultiObject>();
  foreign->Initialize();
  tree->SetData("InfoWdwPref", rb::Variant(foreign));
  auto replaced = InfoWdwPrefIn(*tree);
  ASSERT_NE(replaced, nullptr);
  // The replacement must also be stored in the tree, or later callers would get a different
  // object.
  EXPECT_EQ(tree->GetData("InfoWdwPref").ObjectAs<CInfoWdwPref>(), replaced);
}

TEST(InfoWindowSettings, ObjectStoreKeepsEveryKeyWithItsKind) {
  // The registry outlives a single test, so it is cleared before the registrations and again after
  // the restore.
  ObjectManager_ResetRegistry();
  ObjectManager_RegisterClass(std::make_shared<CObject>());
  ObjectManager_RegisterClass(std::make_shared<CMultiObject>());
  ObjectManager_RegisterClass(std::make_shared<CInfoWdwPref>());
  auto pref = NewPref();
  // The enzyme setup is stored first, so "E" also becomes the shared entry checked below.
  pref->SetEnzymePrintSetupString("E");
  pref->SetLengthPrintSetupString("L");
  pref->SetMapPrintSetupString("M");
  rb::Window window(420, 180, "size");
  pref->SaveWindowSize(window);
  CBinaryFileIOStream out(std::make_unique<rb::BinaryStream>(std::string()));
  ASSERT_TRUE(ObjectManager_BackupObject(out, pref));
  CBinaryFileIOStream in(std::make_unique<rb::BinaryStream>(out.GetBinaryStream()->Bytes()));
  // The cast gives null if the object comes back as a mere CMultiObject, so the later null check
  // also covers the class.
  auto restored = std::dynamic_pointer_cast<CInfoWdwPref>(ObjectManager_RestoreObject(in));
  ObjectManager_ResetRegistry();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(Stored(*restored, "PrintSetupEnzyme"), "E");
  EXPECT_EQ(Stored(*restored, "PrintSetupLength"), "L");
  EXPECT_EQ(Stored(*restored, "PrintSetupMap"), "M");
  EXPECT_EQ(Stored(*restored, "PrintSetup"), "E");
  int32_t side = 0;
  EXPECT_TRUE(restored->GetInt("Width", side));
  EXPECT_EQ(side, 420);
  EXPECT_TRUE(restored->GetInt("Height", side));
  EXPECT_EQ(side, 180);
}

}  // namespace
