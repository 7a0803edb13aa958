// The exception of the persistence layer. The object store raises it inside
// a backup or restore; its two entry points turn it into a False or nil
// result, so its message is for debugging, never shown to the user.
#pragma once

#include <string>

#include "framework/runtimeexception.h"

class CProgramErrException : public rb::RuntimeException {
 public:
  CProgramErrException() = default;
  explicit CProgramErrException(std::string message) : rb::RuntimeException(std::move(message)) {}
};
