// The object store's registry and its three entry points.
//
// An object backup stream is the object's class name as a PString, then its
// content as its class writes it. ObjectManager_BackupObject writes one;
// ObjectManager_RestoreObject reads the class name, makes a new object of the
// registered class through its prototype and lets it read its content. The
// two entry points never raise: any failure, at any depth, is False or nil.
//
// Objects nest (a store can hold stores); both entry points refuse to go
// deeper than kObjectNestingLimit, so a damaged file cannot recurse without
// end and an object that holds itself cannot be written forever.
#pragma once

#include <memory>
#include <string>

#include "foundation/cobject.h"
#include "foundation/ibasiciostream.h"
#include "framework/dictionary.h"

inline constexpr int kObjectNestingLimit = 64;

// The registry: one prototype per class name.
class CObjectManager {
 public:
  CObjectManager() = default;
  // Stores o under its class name, replacing an earlier prototype of that name.
  void AddObject(const std::shared_ptr<CObject>& o);
  // A new, initialised object of the class registered under name; nullptr
  // when no class is registered under it.
  std::shared_ptr<CObject> NewObject(const std::string& name) const;

 private:
  rb::Dictionary m_objects;
};

// Makes a class known by a prototype instance (never initialised, backed up
// or restored itself). Register every class before reading a stream with it.
void ObjectManager_RegisterClass(const std::shared_ptr<CObject>& prototype);
// Writes o's class name and content. False on any failure (nil or
// uninitialised object, a value that cannot be written, nesting too deep);
// what was written so far stays in the stream.
bool ObjectManager_BackupObject(IBasicIOStream& stream, const std::shared_ptr<CObject>& o);
// Reads one object; nullptr on any failure (no class registered at all, an
// unknown class name, content rejected, the stream ending early).
std::shared_ptr<CObject> ObjectManager_RestoreObject(IBasicIOStream& stream);

// For tests: forgets every registered class, as at program start.
void ObjectManager_ResetRegistry();
