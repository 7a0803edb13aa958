// Shared by the object store tests: a registry holding the store's own
// classes and a preference-like subclass, and streams over bytes in memory.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/cbinaryfileiostream.h"
#include "foundation/cmultiobject.h"
#include "foundation/objectmanager.h"

// A preference class as the windows derive them: its own name, nothing else.
class CTestPref : public CMultiObject {
 public:
  std::string GetObjectName() const override { return "CTestPref"; }
  std::shared_ptr<CObject> NewObject() const override { return std::make_shared<CTestPref>(); }
};

inline std::unique_ptr<CBinaryFileIOStream> memoryStream(std::string bytes = std::string()) {
  return std::make_unique<CBinaryFileIOStream>(std::make_unique<rb::BinaryStream>(std::move(bytes)));
}

inline const std::string& bytesOf(const CBinaryFileIOStream& stream) { return stream.GetBinaryStream()->Bytes(); }

inline std::shared_ptr<CMultiObject> newStore() {
  auto store = std::make_shared<CMultiObject>();
  store->Initialize();
  return store;
}

// The store saved in the golden file metcolor_store.pref: one colour.
inline std::shared_ptr<CMultiObject> metColorStore() {
  auto store = newStore();
  store->SetData("MetColor", rb::Variant(rb::RGB(238, 0, 255)));
  return store;
}

// The bytes ObjectManager_BackupObject writes for o; "" when it fails.
inline std::string backupBytes(const std::shared_ptr<CObject>& o) {
  auto stream = memoryStream();
  return ObjectManager_BackupObject(*stream, o) ? bytesOf(*stream) : std::string();
}

inline std::shared_ptr<CObject> restoreBytes(const std::string& bytes) {
  auto stream = memoryStream(bytes);
  return ObjectManager_RestoreObject(*stream);
}

inline std::string fixtureBytes(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(rb::ReadFileBytes(rb::FolderItem(std::string(ORVANE_TEST_DATA) + "/foundation/" + name), bytes)) << name;
  return bytes;
}

class ObjectStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ObjectManager_ResetRegistry();
    ObjectManager_RegisterClass(std::make_shared<CObject>());
    ObjectManager_RegisterClass(std::make_shared<CMultiObject>());
    ObjectManager_RegisterClass(std::make_shared<CTestPref>());
  }
  void TearDown() override { ObjectManager_ResetRegistry(); }
};
