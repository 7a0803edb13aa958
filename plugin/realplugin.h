// The plug-in interface shared by the host program and its plug-ins.
//
// The host loads a plug-in library and calls its one exported entry,
// REALPluginMain, with a resolver: a function that maps a service name to the
// host's function of that name (or null). Everything else crosses through
// those services: the plug-in announces its interface version, registers its
// methods by declaration string and builds its String results as host strings.
//
// Host services, by name:
//   "RegisterPluginVersion"  void (int32_t version)
//   "PluginRegisterMethod"   int32_t (REALmethodDefinition* definition)
//   "REALBuildString"        REALstring (const char* bytes, int32_t length)
#pragma once

#include <cstdint>

// A host string. The host creates it, counts its references and frees it;
// a plug-in only reads it through Length() and CString(), and never keeps,
// changes or releases one. `mPrivateBuf` holds one leading length byte
// (the length, capped at 255), the bytes, and a terminating 0, so CString()
// is also a C string when the bytes hold no 0.
struct REALstringStruct {
  int32_t mRefCount;
  uint32_t mLength;
  unsigned char* mPrivateBuf;

  uint32_t Length() const { return mLength; }
  const char* CString() const { return reinterpret_cast<const char*>(mPrivateBuf) + 1; }
};
using REALstring = REALstringStruct*;  // null is the nil string

// The entry of a registered method; the host casts it back to the method's
// real type, which the declaration string describes (String arguments and
// results as REALstring, Integer as int32_t, ByRef Integer as int32_t*).
using REALproc = void (*)();

struct REALmethodDefinition {
  REALproc function;
  REALproc setterFunction;  // always null: global methods have no setter
  const char* declaration;
  uint32_t mFlags;
};

using REALPluginResolver = void* (*)(const char* serviceName);
using REALRegisterPluginVersionProc = void (*)(int32_t version);
using REALPluginRegisterMethodProc = int32_t (*)(REALmethodDefinition* definition);
using REALBuildStringProc = REALstring (*)(const char* bytes, int32_t length);

// The plug-in interface version this header describes.
inline constexpr int32_t kREALPluginInterfaceVersion = 9;

// The one symbol a plug-in exports.
using REALPluginMainProc = void (*)(REALPluginResolver resolver);
inline constexpr const char* kREALPluginMainName = "REALPluginMain";
