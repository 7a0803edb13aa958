// What every registered method of the plug-in shares: the host services, the
// way String arguments are read and String results are built, and the
// internal error a conversion raises for an element it cannot convert.
#pragma once

#include <cstdint>

#include "realplugin.h"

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
