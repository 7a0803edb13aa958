// A database error caught by the record-access layer: the database's error
// code and message at the moment the failure was detected.
#pragma once

#include "framework/database.h"
#include "framework/runtimeexception.h"

class CDatabaseException : public rb::RuntimeException {
 public:
  explicit CDatabaseException(const rb::Database& db) : rb::RuntimeException(db.ErrorMessage(), db.ErrorCode()) {}
};
