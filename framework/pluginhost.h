// The host side of the plug-in interface: host strings, loading a plug-in
// library, and the methods it registers, kept by their declaration strings.
//
// A plug-in's registered methods are bound by their exact declaration
// strings: Lookup("DNASeq_toReverse(inSeqNums As String) As String") gives
// the entry registered under that text, byte for byte, or null.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plugin/realplugin.h"

namespace rb {

// The path of the application folder (FolderItem::ApplicationFolder), where
// plug-ins and the enzyme database lie.
std::string ApplicationFolder();

// Host strings. A new one starts with one reference; the last release frees it.
// Nil (null) is accepted everywhere and stands for the empty string.
REALstring NewHostString(std::string_view bytes);  // nil when it cannot be allocated
void RetainHostString(REALstring s);
void ReleaseHostString(REALstring s);

// Owns one reference to a host string, so a string handed to a plug-in or
// returned by one is released exactly once on every path.
class PluginString {
 public:
  PluginString() = default;  // nil
  explicit PluginString(std::string_view bytes) : mString(NewHostString(bytes)) {}
  // Takes over the reference that a plug-in method returned.
  static PluginString Adopt(REALstring s) {
    PluginString owned;
    owned.mString = s;
    return owned;
  }
  PluginString(const PluginString& other) : mString(other.mString) { RetainHostString(mString); }
  PluginString(PluginString&& other) noexcept : mString(other.mString) { other.mString = nullptr; }
  PluginString& operator=(PluginString other) noexcept {
    std::swap(mString, other.mString);
    return *this;
  }
  ~PluginString() { ReleaseHostString(mString); }

  REALstring get() const { return mString; }
  bool IsNil() const { return mString == nullptr; }
  std::string ToStdString() const;  // "" for nil

 private:
  REALstring mString = nullptr;
};

// One loaded plug-in and the methods it registered.
class PluginHost {
 public:
  PluginHost() = default;
  PluginHost(const PluginHost&) = delete;
  PluginHost& operator=(const PluginHost&) = delete;

  // Loads the library at `path` and runs its entry with the host's resolver,
  // collecting what it registers. False, with `error` saying why, when the
  // library cannot be loaded or has no entry. The library stays loaded for
  // the rest of the run: bound entries must never dangle.
  bool Load(const std::string& path, std::string& error);

  // Records one method; what the "PluginRegisterMethod" service does for the
  // plug-in being loaded. A declaration registered twice keeps the later entry.
  int32_t Register(const REALmethodDefinition& definition);

  // The entry registered under exactly this declaration, or null.
  REALproc Lookup(std::string_view declaration) const;
  template <typename Function>
  Function Bind(std::string_view declaration) const {
    return reinterpret_cast<Function>(Lookup(declaration));
  }

  // Declarations in the order the plug-in registered them.
  const std::vector<std::string>& Declarations() const { return mDeclarations; }
  // The interface version the plug-in announced; 0 before it announced one.
  int32_t InterfaceVersion() const { return mInterfaceVersion; }

  // The resolver handed to plug-ins: host service by name, or null.
  static void* Resolve(const char* serviceName);

 private:
  // The services behind Resolve. Registrations go to the host whose plug-in
  // is running its entry (sLoading); outside a load they are refused.
  static void RegisterPluginVersionService(int32_t version);
  static int32_t PluginRegisterMethodService(REALmethodDefinition* definition);
  static REALstring BuildStringService(const char* bytes, int32_t length);
  static PluginHost* sLoading;

  std::map<std::string, REALproc, std::less<>> mMethods;
  std::vector<std::string> mDeclarations;
  int32_t mInterfaceVersion = 0;
};

}  // namespace rb
