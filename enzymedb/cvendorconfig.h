// One vendor's configuration in memory, and the loader of every vendor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/database.h"

class CVendorConfig {
 public:
  std::string ShortName;
  std::string BufferTitle;
  // The buffer names, in the order of the vendor's activity columns.
  std::vector<std::string> BufferType;

  int32_t Count() const { return static_cast<int32_t>(BufferType.size()); }
  // Resizes BufferType: names past n are dropped, new ones are empty.
  void SetCount(int32_t n);

  // Every vendor of vendorInfo, element i for vendor id i: ids 0, 1, 2, ...
  // up to the first id without a record, and never past the last vendor id
  // that the vendor key scheme holds; none when the file has no vendorInfo.
  // A read that fails ends the list there and is named in `failure` (the
  // table and the database's reason), which is "" when every read succeeded.
  static std::vector<CVendorConfig> Load(std::shared_ptr<rb::Database> db, std::string& failure);
};
