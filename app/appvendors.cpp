/*
 * Answers vendor questions from the running application's tables. FindRecord must come first for
 * the record getters: it keeps a copy of the record for one enzyme and vendor, and they read that
 * copy until the next FindRecord replaces or clears it. With nothing selected they return empty
 * strings.
 */
#include "app/appvendors.h"

#include "app/app.h"

namespace {

const VendorRecords* Records() { return TheApp() ? &TheApp()->Vendors() : nullptr; }

// Column i of a numbered set (activity1..5, code1..2, units1..2); "" for an
// i the record has no column of.
template <size_t N>
std::string At(const std::array<std::string, N>& columns, int i) {
  // Zero-based: with N = 5, i = 4 gives the last column and i = 5 an empty string.
  return i >= 0 && static_cast<size_t>(i) < N ? columns[static_cast<size_t>(i)] : std::string();
}

}  // namespace

int32_t AppVendors::VendorCount() { return TheApp() ? TheApp()->VendorCount() : 0; }

// Needs a running application. VendorCount gives 0 without one, so a loop bounded by it makes no
// call here.
std::string AppVendors::ShortName(int32_t vendor) { return TheApp()->Vendor_ShortName(vendor); }

std::string AppVendors::BufferTitle(int32_t vendor) { return TheApp()->Vendor_BufferTitle(vendor); }

std::vector<std::string> AppVendors::BufferTypes(int32_t vendor) { return TheApp()->Vendor_BufferType(vendor); }

int32_t AppVendors::RecordCount(int32_t enzymeId) { return Records() ? Records()->RecordCount(enzymeId) : 0; }

int32_t AppVendors::FindRecord(int32_t enzymeId, int32_t vendor) {
  const VendorRecords::Record* found = Records() ? Records()->Find(enzymeId, vendor) : nullptr;
  // A miss clears the earlier selection, so the getters cannot show another enzyme's data.
  selected_ = found != nullptr ? std::optional(*found) : std::nullopt;
  return found != nullptr ? 1 : 0;
}

std::string AppVendors::SuppliedBuffer() { return selected_ ? selected_->suppliedBuffer : std::string(); }
std::string AppVendors::ReactionTemp() { return selected_ ? selected_->reactionTemp : std::string(); }
std::string AppVendors::Activity(int buffer) { return selected_ ? At(selected_->activity, buffer) : std::string(); }
std::string AppVendors::Code(int i) { return selected_ ? At(selected_->code, i) : std::string(); }
std::string AppVendors::Units(int i) { return selected_ ? At(selected_->units, i) : std::string(); }
std::string AppVendors::Updated() { return selected_ ? selected_->updated : std::string(); }
