// The SQL database kind: an SQLite file, optionally encrypted with a key.
#pragma once

#include "framework/sqlitedatabase.h"

namespace rb {

class REALSQLDatabase : public SqliteDatabase {
 public:
  REALSQLDatabase() = default;
  // The key is used when connecting; the empty text means no encryption.
  // It is kept only in memory and never appears in an error message.
  void SetEncryptionKey(std::string key) { SetKey(std::move(key)); }
};

}  // namespace rb
