#include "enzymedb/connectcatalogue.h"

#include "framework/realdatabaseoldformat.h"
#include "framework/realsqldatabase.h"

CatalogueConnection ConnectCatalogue(const std::filesystem::path& file, const std::string& key) {
  CatalogueConnection connection;
  connection.attempts.push_back("older format");
  auto old = std::make_shared<rb::REALDatabaseOldFormat>();
  old->SetDatabaseFile(file);
  if (old->Connect()) {
    connection.db = old;
    return connection;
  }
  auto sql = std::make_shared<rb::REALSQLDatabase>();
  sql->SetDatabaseFile(file);
  sql->SetEncryptionKey(key);
  connection.attempts.push_back("SQL with key");
  bool connected = sql->Connect();
  if (!connected) {
    // The attempt with the key tells why, unless the file is no database to
    // it: then the attempt without a key tells whether it is an unencrypted
    // database and damaged, or no database to either.
    const bool noDatabaseWithKey = sql->ErrorCode() == rb::SqliteDatabase::kNotADatabaseError;
    std::string withKey = sql->ErrorMessage();
    sql->SetEncryptionKey("");
    connection.attempts.push_back("SQL without key");
    connected = sql->Connect();
    if (!connected) connection.failure = noDatabaseWithKey ? sql->ErrorMessage() : std::move(withKey);
  }
  if (connected) connection.db = sql;
  return connection;
}
