// The catalogue the program ships (enzyme.dat beside the test program), read
// as the program reads it, for the search tests that run on real enzymes.
#pragma once

#include <filesystem>
#include <memory>

#include "core/enzymearray.h"
#include "framework/pluginhost.h"
#include "framework/realsqldatabase.h"
#include "orvanedbkey.h"

namespace searchtest {

// Null when the file cannot be read.
inline std::unique_ptr<EnzymeArray> ShippedCatalogue() {
  auto db = std::make_shared<rb::REALSQLDatabase>();
  db->SetDatabaseFile(std::filesystem::path(rb::ApplicationFolder()) / "enzyme.dat");
  db->SetEncryptionKey(ORVANE_DB_KEY_VALUE);
  auto catalogue = std::make_unique<EnzymeArray>();
  if (!db->Connect() || !catalogue->Load(db)) return nullptr;
  return catalogue;
}

}  // namespace searchtest
