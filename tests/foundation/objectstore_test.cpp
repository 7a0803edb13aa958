// The registry and its entry points: framing by class name, initialisation,
// and every failure turned into False or nil.
#include <gtest/gtest.h>

#include "foundation/cprogramerrexception.h"
#include "storefixture.h"

namespace {

using ObjectManagerTest = ObjectStoreTest;

// CObject has no data of its own, so its backup is the length byte and seven letters. Restoring
// takes those 8 bytes and leaves "rest" for the next read.
TEST_F(ObjectManagerTest, BaseObjectIsItsClassNameAlone) {
  auto o = std::make_shared<CObject>();
  o->Initialize();
  EXPECT_EQ(backupBytes(o), std::string("\x07"
                                        "CObject"));

  auto stream =
      memoryStream(std::string("\x07"
                               "CObject"
                               "rest"));
  auto restored = ObjectManager_RestoreObject(*stream);
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->GetObjectName(), "CObject");
  EXPECT_TRUE(restored->IsInitialized());
  EXPECT_EQ(stream->GetBinaryStream()->Position(), 8);
}

// The name is written before the object's state is checked, so the failed backup leaves 13 bytes
// behind: 0x0C for 12, then the letters. The entry point turns the exception into False, while a
// direct call of Backup lets it through.
TEST_F(ObjectManagerTest, UninitialisedObjectFailsAfterItsName) {
  auto o = std::make_shared<CMultiObject>()->NewObject();  // never initialised
  auto stream = memoryStream();
  EXPECT_FALSE(ObjectManager_BackupObject(*stream, o));
  EXPECT_EQ(bytesOf(*stream), std::string("\x0C"
                                          "CMultiObject"));
  try {
    o->Backup(*stream);
    ADD_FAILURE() << "no exception";
  } catch (const CProgramErrException& e) {
    EXPECT_EQ(e.Message(), "CObject::Backup: not initialized CMultiObject");
  }
  EXPECT_FALSE(ObjectManager_BackupObject(*stream, nullptr));
}

// The name must be read to look the class up. The two bytes after it stay unread, for the stream
// gives no size by which to skip an unknown object.
TEST_F(ObjectManagerTest, UnknownClassGivesNilAfterReadingItsName) {
  auto stream =
      memoryStream(std::string("\x07"
                               "CNobody"
                               "\x3F\xF0",
                               10));
  EXPECT_EQ(ObjectManager_RestoreObject(*stream), nullptr);
  EXPECT_EQ(stream->GetBinaryStream()->Position(), 8);
}

// An empty registry is noticed before the name is read, so the position stays 0 and not 8 as for
// an unknown class.
TEST_F(ObjectManagerTest, WithoutAnyRegisteredClassNothingIsRead) {
  ObjectManager_ResetRegistry();
  auto stream =
      memoryStream(std::string("\x07"
                               "CObject"));
  EXPECT_EQ(ObjectManager_RestoreObject(*stream), nullptr);
  EXPECT_EQ(stream->GetBinaryStream()->Position(), 0);
}

// Registered under "CTestPref" too, so it replaces CTestPref's prototype.
class CReplacementPref : public CMultiObject {
 public:
  std::string GetObjectName() const override { return "CTestPref"; }
  std::shared_ptr<CObject> NewObject() const override { return std::make_shared<CReplacementPref>(); }
};

TEST_F(ObjectManagerTest, SecondPrototypeOfANameReplacesTheFirst) {
  auto pref = std::make_shared<CTestPref>();
  pref->Initialize();
  const std::string bytes = backupBytes(pref);
  EXPECT_TRUE(std::dynamic_pointer_cast<CTestPref>(restoreBytes(bytes)));

  // The lookup uses the class name alone, so the same bytes now give the other type.
  ObjectManager_RegisterClass(std::make_shared<CReplacementPref>());
  EXPECT_TRUE(std::dynamic_pointer_cast<CReplacementPref>(restoreBytes(bytes)));
}

TEST_F(ObjectManagerTest, RestoredObjectsAreReadyToBackUp) {
  auto restored = restoreBytes(fixtureBytes("metcolor_store.pref"));
  ASSERT_TRUE(restored);
  // Backup refuses an uninitialised object, so equal bytes also show that restoring initialised
  // it.
  EXPECT_EQ(backupBytes(restored), fixtureBytes("metcolor_store.pref"));
}

// A class whose prototype makes nothing: restoring it fails instead of crashing.
class CBrokenPrototype : public CObject {
 public:
  std::string GetObjectName() const override { return "CBroken"; }
  std::shared_ptr<CObject> NewObject() const override { return nullptr; }
};

// The name is found in the registry here, so the nil comes from NewObject and not from a failed
// lookup.
TEST_F(ObjectManagerTest, PrototypeThatMakesNothingFailsTheRestore) {
  ObjectManager_RegisterClass(std::make_shared<CBrokenPrototype>());
  EXPECT_EQ(restoreBytes(std::string("\x07"
                                     "CBroken")),
            nullptr);
}

}  // namespace
