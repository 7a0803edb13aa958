// Fuzz target: reading an object backup stream (the preferences file) from
// any bytes. Whatever the bytes, the restore returns an object or nil without
// a crash, a leak or a huge allocation; an object it accepts must write back
// and read back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/cbinaryfileiostream.h"
#include "foundation/cmultiobject.h"
#include "foundation/objectmanager.h"

namespace {

std::shared_ptr<CObject> restore(std::string bytes) {
  CBinaryFileIOStream stream(std::make_unique<rb::BinaryStream>(std::move(bytes)));
  return ObjectManager_RestoreObject(stream);
}

std::string backup(const std::shared_ptr<CObject>& o) {
  CBinaryFileIOStream stream(std::make_unique<rb::BinaryStream>());
  if (!ObjectManager_BackupObject(stream, o)) __builtin_trap();
  return stream.GetBinaryStream()->Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    ObjectManager_RegisterClass(std::make_shared<CObject>());
    ObjectManager_RegisterClass(std::make_shared<CMultiObject>());
    return true;
  }();
  (void)registered;

  auto o = restore(std::string(reinterpret_cast<const char*>(data), size));
  if (!o) return 0;
  const std::string written = backup(o);
  auto again = restore(written);
  if (!again || backup(again) != written) __builtin_trap();
  return 0;
}
