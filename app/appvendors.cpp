#include "app/appvendors.h"

#include "app/app.h"
#include "enzymedb/cenzyme_vendordata.h"

namespace {

CEnzyme_VendorData* Table() { return TheApp() ? TheApp()->VendorData() : nullptr; }

}  // namespace

int32_t AppVendors::VendorCount() { return Table() ? TheApp()->VendorCount() : 0; }

std::string AppVendors::ShortName(int32_t vendor) { return TheApp()->Vendor_ShortName(vendor); }

std::string AppVendors::BufferTitle(int32_t vendor) { return TheApp()->Vendor_BufferTitle(vendor); }

std::vector<std::string> AppVendors::BufferTypes(int32_t vendor) { return TheApp()->Vendor_BufferType(vendor); }

int32_t AppVendors::RecordCount(int32_t enzymeId) {
  const int32_t n = Table() ? Table()->FindRecord(enzymeId) : 0;
  return n > 0 ? n : 0;
}

int32_t AppVendors::FindRecord(int32_t enzymeId, int32_t vendor) {
  const int32_t n = Table() ? Table()->FindRecord(enzymeId, vendor) : 0;
  return n > 0 ? n : 0;
}

std::string AppVendors::SuppliedBuffer() { return Table() ? Table()->SuppliedBuffer() : std::string(); }
std::string AppVendors::ReactionTemp() { return Table() ? Table()->ReactionTemp() : std::string(); }
std::string AppVendors::Activity(int buffer) { return Table() ? Table()->Activity(buffer) : std::string(); }
std::string AppVendors::Code(int i) { return Table() ? Table()->Code(i) : std::string(); }
std::string AppVendors::Units(int i) { return Table() ? Table()->Units(i) : std::string(); }
std::string AppVendors::Updated() { return Table() ? Table()->Updated() : std::string(); }
