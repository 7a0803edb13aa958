// Opening an enzyme database file, as the program and its command-line tools
// all do: the older format first, then SQL with the catalogue key, then SQL
// without a key (a catalogue written unencrypted).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/database.h"

struct CatalogueConnection {
  // The connected database; nullptr when no attempt connected.
  std::shared_ptr<rb::Database> db;
  // The attempts made, in order: "older format", "SQL with key", "SQL without key".
  std::vector<std::string> attempts;
  // Why none connected, in the database library's words ("file is encrypted
  // or is not a database", "database disk image is malformed"); "" when one
  // did. It never holds the key.
  std::string failure;
};

// The key goes to the connection only: never into a message, a log or a file.
CatalogueConnection ConnectCatalogue(const std::filesystem::path& file, const std::string& key);
