// Table vendorData: one record per enzyme and vendor that sells it, keyed by
// enzyme id x 100 + vendor id, so the records of enzyme E are exactly the
// keys from E x 100 up to, not including, (E + 1) x 100. Vendor ids run from
// 0 to 99.
//
// Writers take the record key (as NewRecord returns it); readers read the
// current record of the last selection.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "enzymedb/caccessdatabase.h"

class CEnzyme_VendorData : public CAccessDatabase {
 public:
  // Vendor ids lie from 0 to kMaxVendorId; the key scheme holds no more.
  static constexpr int32_t kMaxVendorId = 99;
  static constexpr int kActivityColumns = 5;
  static constexpr int kCodeColumns = 2;

  bool Create(std::shared_ptr<rb::Database> db);
  void Open(std::shared_ptr<rb::Database> db);

  using CAccessDatabase::FindRecord;
  using CAccessDatabase::NewRecord;
  // Starts the pending record of that enzyme and vendor with its vendorId
  // set; returns its record key, -1 on failure (also for a vendor id outside
  // 0..99 or a key beyond 32 bits, which would name another enzyme's record).
  int32_t NewRecord(int32_t enzymeId, int32_t vendorId);
  // Every vendor record of one enzyme: the record count, -1 on failure.
  int32_t FindRecord(int32_t enzymeId);
  // The one record of that enzyme and vendor: 1, 0, or -1 on failure. A
  // vendor id outside 0..99 has no record.
  int32_t FindRecord(int32_t enzymeId, int32_t vendorId);

  std::string ReactionTemp();
  void ReactionTemp(int32_t id, std::string_view value);
  std::string SuppliedBuffer();
  void SuppliedBuffer(int32_t id, std::string_view value);
  // Activity in buffer i (0..4) of the vendor's set: columns activity1..5.
  std::string Activity(int i);
  void Activity(int32_t id, int i, std::string_view value);
  // Maker code i (0 or 1): columns code1, code2.
  std::string Code(int i);
  void Code(int32_t id, int i, std::string_view value);
  // Units of maker code i (0 or 1), normalised: quotes and a "u..." suffix
  // dropped, a number written back plainly ("2.50u" gives "2.5"). The writer
  // stores the value unchanged.
  std::string Units(int i);
  void Units(int32_t id, int i, std::string_view value);
  std::string Updated();
  void Updated(int32_t id, std::string_view value);
  int32_t VendorId();

  // The normalisation Units applies to a stored value.
  static std::string NormaliseUnits(std::string_view stored);
};
