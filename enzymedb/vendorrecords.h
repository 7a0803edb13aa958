// VendorRecords: the vendor tables of an enzyme database read whole, once:
// every vendor's configuration (vendorInfo) and every enzyme's vendor
// records (vendorData). The program answers its vendor look-ups from here,
// so a table that cannot be read refuses the file when it is opened instead
// of a look-up failing later and showing an enzyme that no vendor sells.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "enzymedb/cenzyme_vendordata.h"
#include "enzymedb/cvendorconfig.h"
#include "framework/database.h"

class VendorRecords {
 public:
  // One vendorData record, its columns read as CEnzyme_VendorData reads
  // them (units normalised).
  struct Record {
    std::string reactionTemp;
    std::string suppliedBuffer;
    std::array<std::string, CEnzyme_VendorData::kActivityColumns> activity;
    std::array<std::string, CEnzyme_VendorData::kCodeColumns> code;
    std::array<std::string, CEnzyme_VendorData::kCodeColumns> units;
    std::string updated;
  };

  // Reads both tables, replacing what was held; a file without vendor
  // tables has no vendor. False, holding nothing, when a read fails:
  // GetFailure() then names the table and the database's reason.
  bool Load(const std::shared_ptr<rb::Database>& db);
  // Why the last Load gave False; "" after one that succeeded.
  const std::string& GetFailure() const { return failure_; }

  // Vendor i is element i (CVendorConfig::Load).
  const std::vector<CVendorConfig>& Vendors() const { return vendors_; }
  // The number of vendor records of an enzyme.
  int32_t RecordCount(int32_t enzymeId) const;
  // The enzyme's record at one vendor; nullptr when there is none.
  const Record* Find(int32_t enzymeId, int32_t vendorId) const;

 private:
  std::string readRecords(const std::shared_ptr<rb::Database>& db);

  std::vector<CVendorConfig> vendors_;
  // By record key: enzyme id x 100 + vendor id, in 64 bits.
  std::map<int64_t, Record> records_;
  std::string failure_;
};
