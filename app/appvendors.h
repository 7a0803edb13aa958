// AppVendors: the vendors of the application's vendor tables, which it
// reads whole with the catalogue. Without an application there is no vendor
// and no record.
#pragma once

#include <optional>

#include "app/vendorcatalogue.h"
#include "enzymedb/vendorrecords.h"

class AppVendors : public VendorCatalogue {
 public:
  int32_t VendorCount() override;
  std::string ShortName(int32_t vendor) override;
  std::string BufferTitle(int32_t vendor) override;
  std::vector<std::string> BufferTypes(int32_t vendor) override;
  int32_t RecordCount(int32_t enzymeId) override;
  int32_t FindRecord(int32_t enzymeId, int32_t vendor) override;
  std::string SuppliedBuffer() override;
  std::string ReactionTemp() override;
  std::string Activity(int buffer) override;
  std::string Code(int i) override;
  std::string Units(int i) override;
  std::string Updated() override;

 private:
  // A copy: the application may read its tables again meanwhile.
  std::optional<VendorRecords::Record> selected_;
};
