// The framework's exception family: RuntimeException and NilObjectException
// (runtimeexception.h) and the further kinds that containers and streams raise.
#pragma once

#include "framework/runtimeexception.h"

namespace rb {

// An index or a length outside what the container or the format allows.
class OutOfBoundsException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

// A dictionary was asked for a key it does not hold.
class KeyNotFoundException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

// A file or stream operation failed, or a read ran past the end of the data.
class IOException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

}  // namespace rb
