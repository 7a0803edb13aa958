// Table vendorInfo: one record per vendor (ids 0, 1, 2, ... without a gap):
// its short name, the name of its buffer set and the buffers' names.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "enzymedb/caccessdatabase.h"

class CEnzyme_VendorInfo : public CAccessDatabase {
 public:
  bool Create(std::shared_ptr<rb::Database> db);
  void Open(std::shared_ptr<rb::Database> db);

  int32_t Id();
  std::string ShortName();
  void ShortName(int32_t id, std::string_view value);
  std::string BufferTitle();
  void BufferTitle(int32_t id, std::string_view value);
  // The buffer names, stored joined with TAB; an empty text is no name.
  std::vector<std::string> BufferTypes();
  void BufferTypes(int32_t id, std::span<const std::string> values);
};
