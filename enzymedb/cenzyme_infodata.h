// Table infoData: one record per catalogue format, keyed by its version text
// ("EnzymeData_v2.0"), holding the catalogue language ("EN" or "JP").
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "enzymedb/caccessdatabase.h"

class CEnzyme_InfoData : public CAccessDatabase {
 public:
  // The version whose record the catalogue reads and writes.
  static constexpr const char* kCatalogueVersion = "EnzymeData_v2.0";

  bool Create(std::shared_ptr<rb::Database> db);
  void Open(std::shared_ptr<rb::Database> db);
  // Selects the record of kCatalogueVersion as FindRecord does. When there
  // is none and a record's version holds NULL, which no version selects,
  // that is kept in LastError ("version holds no value").
  int32_t FindCatalogueRecord();

  std::string Language();
  void Language(const RecordKey& key, std::string_view value);
  std::string Version();
};
