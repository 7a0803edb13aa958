/*
 * Loads plug-in libraries and keeps the methods they register. Load opens a library, finds its
 * entry and calls it with Resolve, through which the plug-in asks for host services by name. Those
 * services are static and reach the right host through sLoading, which is set only around the
 * entry call. Strings that cross the boundary are counted by hand, from one reference at creation.
 */
#include "framework/pluginhost.h"

#include <dlfcn.h>

#include <cstring>
#include <new>

#include "framework/folderitem.h"
#include "framework/rbstring.h"

namespace rb {

// Loading happens on one thread, one plug-in at a time.
PluginHost* PluginHost::sLoading = nullptr;

std::string ApplicationFolder() { return FolderItem::ApplicationFolder().NativePath(); }

REALstring NewHostString(std::string_view bytes) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  auto* s = new (std::nothrow) REALstringStruct{};
  if (s == nullptr) return nullptr;
  // One leading length byte, the bytes, and a terminating 0.
  s->mPrivateBuf = new (std::nothrow) unsigned char[bytes.size() + 2];
  if (s->mPrivateBuf == nullptr) {
    delete s;
    return nullptr;
  }
  s->mRefCount = 1;
  s->mLength = static_cast<uint32_t>(bytes.size());
  // The length byte stops at 255, so a string of 300 bytes stores 255 here; mLength holds the true
  // length.
  s->mPrivateBuf[0] = static_cast<unsigned char>(bytes.size() > 255 ? 255 : bytes.size());
  if (!bytes.empty()) std::memcpy(s->mPrivateBuf + 1, bytes.data(), bytes.size());
  s->mPrivateBuf[bytes.size() + 1] = 0;
  return s;
}

void RetainHostString(REALstring s) {
  if (s != nullptr) ++s->mRefCount;
}

void ReleaseHostString(REALstring s) {
  // The count drops only for a non-null string, and the buffer goes first because the struct holds
  // its pointer.
  if (s == nullptr || --s->mRefCount > 0) return;
  delete[] s->mPrivateBuf;
  delete s;
}

std::string PluginString::ToStdString() const {
  if (mString == nullptr) return {};
  // Passing the length keeps zero bytes inside the string.
  return std::string(mString->CString(), mString->Length());
}

bool PluginHost::Load(const std::string& path, std::string& error) {
  // RTLD_NOW: a library with unresolved symbols fails here, not at a later call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    // The loader's reason names the file too: both are escaped.
    error = "The plug-in " + ShownEscaped(path) + " could not be loaded" +
            (why != nullptr ? std::string(": ") + ShownEscaped(why) : "");
    return false;
  }
  auto entry = reinterpret_cast<REALPluginMainProc>(dlsym(handle, kREALPluginMainName));
  if (entry == nullptr) {
    error = "The library " + ShownEscaped(path) + " is not a plug-in: it has no " + kREALPluginMainName;
    // Closing is fine here because nothing from the library has been run or kept.
    dlclose(handle);
    return false;
  }
  // The previous host is put back afterwards, so a load started inside a plug-in's entry does not
  // cut off the outer one.
  PluginHost* const outer = sLoading;
  sLoading = this;
  entry(&PluginHost::Resolve);
  sLoading = outer;
  return true;
}

int32_t PluginHost::Register(const REALmethodDefinition& definition) {
  if (definition.declaration == nullptr || definition.function == nullptr) return 0;
  std::string declaration(definition.declaration);
  // The map copies the text before the next line moves it away; the other order would lose the
  // key. A repeated declaration replaces the function but is listed again in mDeclarations.
  mMethods.insert_or_assign(declaration, definition.function);
  mDeclarations.push_back(std::move(declaration));
  return 1;
}

REALproc PluginHost::Lookup(std::string_view declaration) const {
  const auto found = mMethods.find(declaration);
  return found != mMethods.end() ? found->second : nullptr;
}

void* PluginHost::Resolve(const char* serviceName) {
  if (serviceName == nullptr) return nullptr;
  const std::string_view name(serviceName);
  if (name == "RegisterPluginVersion") return reinterpret_cast<void*>(&RegisterPluginVersionService);
  if (name == "PluginRegisterMethod") return reinterpret_cast<void*>(&PluginRegisterMethodService);
  if (name == "REALBuildString") return reinterpret_cast<void*>(&BuildStringService);
  return nullptr;
}

void PluginHost::RegisterPluginVersionService(int32_t version) {
  if (sLoading != nullptr) sLoading->mInterfaceVersion = version;
}

int32_t PluginHost::PluginRegisterMethodService(REALmethodDefinition* definition) {
  if (sLoading == nullptr || definition == nullptr) return 0;
  return sLoading->Register(*definition);
}

// A plug-in's String result: a new host string that the caller of the
// plug-in method takes over. Never raises into the plug-in.
REALstring PluginHost::BuildStringService(const char* bytes, int32_t length) {
  // Null bytes with length 0 are accepted and make an empty string, not nil.
  if (length < 0 || (bytes == nullptr && length > 0)) return nullptr;
  return NewHostString(std::string_view(bytes != nullptr ? bytes : "", static_cast<size_t>(length)));
}

}  // namespace rb
