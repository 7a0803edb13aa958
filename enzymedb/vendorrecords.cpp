/*
 * Copies the vendor tables into memory and answers look-ups from there without going back to the
 * database. Load reads the configurations first and the records only if that succeeded, and a
 * failure in either empties both. The records sit in a map ordered by a combined key, so one
 * enzyme's records are neighbours.
 */
#include "enzymedb/vendorrecords.h"

#include <iterator>

#include "framework/scheduler.h"

namespace {

constexpr int64_t kVendorsPerEnzyme = CEnzyme_VendorData::kMaxVendorId + 1;

}  // namespace

bool VendorRecords::Load(const std::shared_ptr<rb::Database>& db) {
  records_.clear();
  vendors_ = CVendorConfig::Load(db, failure_);
  if (failure_.empty()) failure_ = readRecords(db);
  if (failure_.empty()) return true;
  vendors_.clear();
  records_.clear();
  return false;
}

// Every record is read as the information window reads one; the first read
// that fails refuses the table.
std::string VendorRecords::readRecords(const std::shared_ptr<rb::Database>& db) {
  CEnzyme_VendorData table;
  table.Open(db);
  const int32_t count = table.FindEveryRecordIfPresent();
  if (count < 0) return table.ReadFailure("vendor");
  for (int32_t i = 0; i < count && !table.IsEOF(); ++i) {
    // Each column is read unless one before it failed, so the first
    // failure is the one LastError keeps.
    bool failed = false;
    // Both returns need one type: after a failure decltype(get())() gives 0 for the key or an
    // empty string for a text, without calling the getter.
    const auto read = [&](auto get) {
      if (failed) return decltype(get())();
      auto value = get();
      failed = table.LastError() != nullptr;
      return value;
    };
    const int32_t key = read([&] { return table.GetIntegerValue("id"); });
    Record record;
    record.reactionTemp = read([&] { return table.ReactionTemp(); });
    record.suppliedBuffer = read([&] { return table.SuppliedBuffer(); });
    for (int j = 0; j < CEnzyme_VendorData::kActivityColumns; ++j)
      record.activity[j] = read([&] { return table.Activity(j); });
    for (int j = 0; j < CEnzyme_VendorData::kCodeColumns; ++j) {
      record.code[j] = read([&] { return table.Code(j); });
      record.units[j] = read([&] { return table.Units(j); });
    }
    record.updated = read([&] { return table.Updated(); });
    // Tested before the insert, so a partly read record never enters the map.
    if (failed) return table.ReadFailure("vendor");
    records_.insert_or_assign(key, std::move(record));
    table.NextRecord();
    rb::YieldToScheduler();
  }
  return {};
}

int32_t VendorRecords::RecordCount(int32_t enzymeId) const {
  // For enzyme 7 the range runs from 700 up to, not including, 800; the keys 700, 703 and 799
  // would count as 3.
  const auto first = records_.lower_bound(enzymeId * kVendorsPerEnzyme);
  // Widening before the addition keeps the largest enzymeId from overflowing.
  const auto end = records_.lower_bound((enzymeId + int64_t{1}) * kVendorsPerEnzyme);
  return static_cast<int32_t>(std::distance(first, end));
}

const VendorRecords::Record* VendorRecords::Find(int32_t enzymeId, int32_t vendorId) const {
  // Without this test vendor 100 of enzyme 7 would give key 800, which belongs to vendor 0 of
  // enzyme 8.
  if (vendorId < 0 || vendorId > CEnzyme_VendorData::kMaxVendorId) return nullptr;
  const auto found = records_.find(enzymeId * kVendorsPerEnzyme + vendorId);
  // The pointer leads into the map, so it must not be used after the next Load, which clears the
  // records.
  return found == records_.end() ? nullptr : &found->second;
}
