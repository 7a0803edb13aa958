// VendorCatalogue: what the enzyme information reads of the vendors: the
// configured vendors with their buffer sets, and each enzyme's vendor
// records. AppVendors (appvendors.h) answers from the application; tests
// give a table of their own.
//
// Like the vendor table it stands for, it has one current record: FindRecord
// selects it and the field readers read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VendorCatalogue {
 public:
  // Activity columns of a vendor record: a buffer set holds at most five.
  static constexpr int kActivityColumns = 5;

  virtual ~VendorCatalogue() = default;

  // Vendors are numbered 0 to VendorCount() - 1.
  virtual int32_t VendorCount() = 0;
  virtual std::string ShortName(int32_t vendor) = 0;
  virtual std::string BufferTitle(int32_t vendor) = 0;
  // The buffer names of the vendor's set, in column order.
  virtual std::vector<std::string> BufferTypes(int32_t vendor) = 0;

  // The number of vendor records of an enzyme.
  virtual int32_t RecordCount(int32_t enzymeId) = 0;
  // Selects the enzyme's record at one vendor; the number found (0 or 1).
  virtual int32_t FindRecord(int32_t enzymeId, int32_t vendor) = 0;
  // Fields of the selected record.
  virtual std::string SuppliedBuffer() = 0;
  virtual std::string ReactionTemp() = 0;
  virtual std::string Activity(int buffer) = 0;  // 0 .. kActivityColumns - 1
  virtual std::string Code(int i) = 0;           // 0 or 1
  virtual std::string Units(int i) = 0;          // 0 or 1
  virtual std::string Updated() = 0;

  // "Code R0101/R0101S  Units 500/2500" of the selected record: the second
  // code and units only when there is a second code.
  std::string CodesAndUnits() {
    const std::string second = Code(1);
    std::string text = "Code " + Code(0);
    if (!second.empty()) text += "/" + second;
    text += "  Units " + Units(0);
    if (!second.empty()) text += "/" + Units(1);
    return text;
  }
};
