// What every registered method of the plug-in shares: the host services, the
// way String arguments are read and String results are built, and the
// internal error a conversion raises for an element it cannot convert.
#pragma once

#include <cstdint>

#include "realplugin.h"
#include "usafe.h"

// Raised by a conversion for an invalid element; every registered method
// catches it (and any other error) itself, so nothing reaches the host.
struct PluginConversionError {};

// Host services, looked up through the resolver on first use.
// Without the host's service: registers nothing and gives 0.
int32_t REALRegisterMethod(REALmethodDefinition* definition);
// A new host string holding a copy of the bytes; nil without the service.
REALstring REALBuildString(const char* bytes, int32_t length);

// The bytes of a String argument; a nil string reads as the empty text.
struct StringBytes {
  const unsigned char* bytes;
  uint32_t length;
};
StringBytes ReadString(REALstring s) noexcept;

// A String result from the first `length` bytes of `bytes`. Never raises: when
// building fails it gives the empty string instead (nil without the service).
REALstring BuildResult(const void* bytes, uint32_t length) noexcept;
// The empty string: the result of every failed String method.
REALstring EmptyResult() noexcept;

// The shape of every String method that works element by element: the
// argument's bytes, an output buffer of their length, filled by
// fill(bytes, length, out), which gives the number of bytes it produced, or
// a negative number for an element it cannot convert. Then the result is the
// empty string, never a part; so it is when no buffer can be had or anything
// raises. The buffer is freed on every path.
template <typename Fill>
REALstring TransformString(REALstring input, Fill fill) noexcept {
  try {
    const StringBytes in = ReadString(input);
    Tsafearray<unsigned char> out;
    if (out.Alloc(in.length) == nullptr) return EmptyResult();
    const int64_t produced = fill(in.bytes, in.length, out.array);
    return produced < 0 ? EmptyResult() : BuildResult(out.array, static_cast<uint32_t>(produced));
  } catch (...) {
    return EmptyResult();
  }
}
