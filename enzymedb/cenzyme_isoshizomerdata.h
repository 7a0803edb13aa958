// Table isoschizomerData: the comment of a catalogue entry, keyed by its id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "enzymedb/caccessdatabase.h"

class CEnzyme_IsoshizomerData : public CAccessDatabase {
 public:
  bool Create(std::shared_ptr<rb::Database> db);
  void Open(std::shared_ptr<rb::Database> db);

  int32_t Id();
  std::string Comment();
  void Comment(int32_t id, std::string_view value);
};
