// App: opening the enzyme database beside the program and loading the
// catalogue and the vendor tables from it.
#include <QLoggingCategory>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "app/app.h"
#include "core/enzyme_.h"
#include "core/enzymearray.h"
#include "enzymedb/connectcatalogue.h"
#include "framework/exceptions.h"
#include "framework/rbstring.h"
#include "framework/uiseam.h"
#include "orvanedbkey.h"

namespace {

Q_LOGGING_CATEGORY(lcCatalogue, "orvane.catalogue")

// The key the shipped enzyme.dat is written with, a build setting. It goes
// to the database connection only: never into a message, a log or a file.
constexpr char kEnzymeDatabaseKey[] = ORVANE_DB_KEY_VALUE;

const CVendorConfig& VendorAt(const std::vector<CVendorConfig>& vendors, int32_t i) {
  if (i < 0 || i >= static_cast<int32_t>(vendors.size()))
    throw rb::OutOfBoundsException("no vendor " + std::to_string(i));
  return vendors[static_cast<size_t>(i)];
}

// The file cannot serve: the box says so and why (the database library's
// reason, the table that cannot be read, the record refused), and so does
// the log for a run without a screen.
bool RefuseCatalogue(const std::string& why) {
  qCWarning(lcCatalogue).noquote() << "enzyme.dat was broken:" << why.c_str();
  rb::MsgBox("enzyme.dat was broken!!\n" + why);
  return false;
}

}  // namespace

bool App::LoadEnzymeData() {
  connectionAttempts_.clear();
  const rb::FolderItem file = GetApplicationFolder().Child("enzyme.dat");
  if (!file.Exists()) {
    // The box keeps its one line; the log says where the file was looked
    // for and why the system found none there.
    std::error_code why;
    static_cast<void>(std::filesystem::status(file.Path(), why));  // only the reason is wanted
    qCWarning(lcCatalogue).noquote() << "enzyme.dat could not found:"
                                     << (rb::ShownEscaped(file.Path().string()) + ": " + why.message()).c_str();
    rb::MsgBox("enzyme.dat could not found!!");
    return false;
  }

  CatalogueConnection connection = ConnectCatalogue(file.Path(), kEnzymeDatabaseKey);
  connectionAttempts_ = std::move(connection.attempts);
  const std::shared_ptr<rb::Database> db = std::move(connection.db);
  if (!db) return RefuseCatalogue(connection.failure);
  if (Enzyme_Load(db, *mEnzymeArray) <= 0) return RefuseCatalogue(mEnzymeArray->GetFailure());
  if (!mVendorRecords.Load(db)) {
    mEnzymeArray->Clear();
    return RefuseCatalogue(mVendorRecords.GetFailure());
  }
  return true;
}

int32_t App::VendorCount() const { return static_cast<int32_t>(mVendorRecords.Vendors().size()); }

std::string App::Vendor_ShortName(int32_t i) const { return VendorAt(mVendorRecords.Vendors(), i).ShortName; }

std::string App::Vendor_BufferTitle(int32_t i) const { return VendorAt(mVendorRecords.Vendors(), i).BufferTitle; }

int32_t App::Vendor_BufferTypeCount(int32_t i) const { return VendorAt(mVendorRecords.Vendors(), i).Count(); }

const std::vector<std::string>& App::Vendor_BufferType(int32_t i) const {
  return VendorAt(mVendorRecords.Vendors(), i).BufferType;
}
