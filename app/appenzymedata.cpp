// App: opening the enzyme database beside the program and loading the
// catalogue, vendor data and vendor configuration from it.
#include <memory>
#include <utility>

#include "app/app.h"
#include "core/enzyme_.h"
#include "core/enzymearray.h"
#include "enzymedb/cenzyme_vendordata.h"
#include "enzymedb/connectcatalogue.h"
#include "framework/exceptions.h"
#include "framework/uiseam.h"
#include "orvanedbkey.h"

namespace {

// The key the shipped enzyme.dat is written with, a build setting. It goes
// to the database connection only: never into a message, a log or a file.
constexpr char kEnzymeDatabaseKey[] = ORVANE_DB_KEY_VALUE;

const CVendorConfig& VendorAt(const std::vector<CVendorConfig>& vendors, int32_t i) {
  if (i < 0 || i >= static_cast<int32_t>(vendors.size()))
    throw rb::OutOfBoundsException("no vendor " + std::to_string(i));
  return vendors[static_cast<size_t>(i)];
}

}  // namespace

bool App::LoadEnzymeData() {
  connectionAttempts_.clear();
  const rb::FolderItem file = GetApplicationFolder().Child("enzyme.dat");
  if (!file.Exists()) {
    rb::MsgBox("enzyme.dat could not found!!");
    return false;
  }

  CatalogueConnection connection = ConnectCatalogue(file.Path(), kEnzymeDatabaseKey);
  connectionAttempts_ = std::move(connection.attempts);
  const std::shared_ptr<rb::Database> db = std::move(connection.db);
  if (!db) {
    rb::MsgBox("enzyme.dat was broken!!");
    return false;
  }

  if (Enzyme_Load(db, *mEnzymeArray) <= 0) {
    rb::MsgBox("enzyme.dat was broken!!");
    return false;
  }
  mVendorData = std::make_unique<CEnzyme_VendorData>();
  mVendorData->Open(db);
  mVendorConfig = CVendorConfig::Load(db);
  return true;
}

int32_t App::VendorCount() const { return static_cast<int32_t>(mVendorConfig.size()); }

std::string App::Vendor_ShortName(int32_t i) const { return VendorAt(mVendorConfig, i).ShortName; }

std::string App::Vendor_BufferTitle(int32_t i) const { return VendorAt(mVendorConfig, i).BufferTitle; }

int32_t App::Vendor_BufferTypeCount(int32_t i) const { return VendorAt(mVendorConfig, i).Count(); }

const std::vector<std::string>& App::Vendor_BufferType(int32_t i) const {
  return VendorAt(mVendorConfig, i).BufferType;
}
