/*
 * Keeps one prototype object per class name and uses it to write and read objects as name plus
 * content. Registration fills a single process-wide registry; a restore reads the name, has the
 * registry make a fresh object and lets that object read the rest. Both stream functions count
 * nesting in one shared counter and turn every exception into False or nil.
 */
#include "foundation/objectmanager.h"

#include "foundation/cprogramerrexception.h"
#include "framework/exceptions.h"

namespace {

// Empty until the first registration and again after a reset, so a restore must check it before
// use.
std::unique_ptr<CObjectManager>& registry() {
  static std::unique_ptr<CObjectManager> m_objects;
  return m_objects;
}

// Counts the objects being written or read inside one another.
class NestingGuard {
 public:
  NestingGuard() {
    if (++depth() > kObjectNestingLimit) {
      // A constructor that throws gets no destructor call, so the count is taken back by hand;
      // level 64 still passes, level 65 raises.
      --depth();
      throw CProgramErrException("ObjectManager: objects nested too deep");
    }
  }
  ~NestingGuard() { --depth(); }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  static int& depth() {
    static int level = 0;
    return level;
  }
};

}  // namespace

void CObjectManager::AddObject(const std::shared_ptr<CObject>& o) {
  if (!o) throw rb::NilObjectException("CObjectManager::AddObject: nil prototype");
  m_objects.SetValue(o->GetObjectName(), rb::Variant(o));
}

std::shared_ptr<CObject> CObjectManager::NewObject(const std::string& name) const {
  // An unknown name gives nullptr, but a registered prototype that yields no object raises.
  if (!m_objects.HasKey(name)) return nullptr;
  auto prototype = m_objects.Value(name).ObjectAs<CObject>();
  std::shared_ptr<CObject> o = prototype ? prototype->NewObject() : nullptr;
  if (!o) throw rb::NilObjectException("CObjectManager::NewObject: " + name);
  o->Initialize();
  return o;
}

void ObjectManager_RegisterClass(const std::shared_ptr<CObject>& prototype) {
  if (!registry()) registry() = std::make_unique<CObjectManager>();
  registry()->AddObject(prototype);
}

bool ObjectManager_BackupObject(IBasicIOStream& stream, const std::shared_ptr<CObject>& o) {
  try {
    NestingGuard guard;
    if (!o) throw rb::NilObjectException("ObjectManager_BackupObject: nil object");
    stream.WritePString(o->GetObjectName());
    return o->Backup(stream);
  } catch (...) {
    return false;
  }
}

std::shared_ptr<CObject> ObjectManager_RestoreObject(IBasicIOStream& stream) {
  try {
    NestingGuard guard;
    if (!registry()) throw CProgramErrException("ObjectManager_RestoreObject");
    const std::string name = stream.ReadPString();
    std::shared_ptr<CObject> o = registry()->NewObject(name);
    if (o && o->Restore(stream)) return o;
    throw CProgramErrException("ObjectManager_RestoreObject: " + name);
  } catch (...) {
    return nullptr;
  }
}

void ObjectManager_ResetRegistry() { registry().reset(); }
