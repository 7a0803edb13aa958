#include "enzymedb/cvendorconfig.h"

#include "enzymedb/cenzyme_vendordata.h"
#include "enzymedb/cenzyme_vendorinfo.h"
#include "framework/scheduler.h"

void CVendorConfig::SetCount(int32_t n) { BufferType.resize(n > 0 ? static_cast<size_t>(n) : 0); }

std::vector<CVendorConfig> CVendorConfig::Load(std::shared_ptr<rb::Database> db, std::string& failure) {
  failure.clear();
  std::vector<CVendorConfig> vendors;
  CEnzyme_VendorInfo info;
  info.Open(std::move(db));
  // Vendor data keys hold vendor ids 0..99 only; a vendor past that could
  // never be looked up, so the list ends there.
  for (int32_t id = 0; id <= CEnzyme_VendorData::kMaxVendorId; ++id) {
    const int32_t found = info.FindRecord(id);
    if (found == 0) break;
    if (found < 0) {
      // A catalogue written without vendors has no vendor table.
      if (!info.TableIsMissing()) failure = info.ReadFailure("vendor");
      break;
    }
    CVendorConfig vendor;
    vendor.ShortName = info.ShortName();
    if (!info.LastError()) vendor.BufferTitle = info.BufferTitle();
    if (!info.LastError()) vendor.BufferType = info.BufferTypes();
    if (info.LastError()) {
      failure = info.ReadFailure("vendor");
      break;
    }
    vendors.push_back(std::move(vendor));
    rb::YieldToScheduler();
  }
  return vendors;
}
