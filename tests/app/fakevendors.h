// A vendor table of the test's own for the enzyme information: vendors "V0",
// "V1", ...; vendor 0 has the buffers "1".."4", vendor 1 none, vendor 2 seven
// (more than a record holds), unless a test configures its own vendors.
// Records are added by (enzyme id, vendor).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/vendorcatalogue.h"

namespace testsupport {

struct Record {
  std::string buffer = "NEB 1";
  std::string temp = "37";
  std::vector<std::string> activity = {"100", "75", "50", "10", "0"};
  std::string code1 = "R0101", code2;
  std::string units1 = "500", units2;
  std::string updated = "2007/3/9";
};

struct Vendor {
  std::string shortName;
  std::string bufferTitle;
  std::vector<std::string> buffers;
};

class FakeVendors : public VendorCatalogue {
 public:
  int32_t vendors = 3;
  std::map<std::pair<int32_t, int32_t>, Record> records;  // (enzyme id, vendor)
  int lookups = 0;
  // When not empty, the vendors in place of the three above.
  std::vector<Vendor> configured;

  int32_t VendorCount() override { return configured.empty() ? vendors : int32_t(configured.size()); }
  std::string ShortName(int32_t v) override {
    return configured.empty() ? "V" + std::to_string(v) : configured.at(size_t(v)).shortName;
  }
  std::string BufferTitle(int32_t v) override {
    return configured.empty() ? "Set" + std::to_string(v) : configured.at(size_t(v)).bufferTitle;
  }
  std::vector<std::string> BufferTypes(int32_t v) override {
    if (!configured.empty()) return configured.at(size_t(v)).buffers;
    if (v == 0) return {"1", "2", "3", "4"};
    if (v == 2) return {"a", "b", "c", "d", "e", "f", "g"};
    return {};
  }
  int32_t RecordCount(int32_t id) override {
    int32_t n = 0;
    for (const auto& [key, r] : records) n += key.first == id ? 1 : 0;
    return n;
  }
  int32_t FindRecord(int32_t id, int32_t v) override {
    ++lookups;
    const auto it = records.find({id, v});
    current = it == records.end() ? nullptr : &it->second;
    return current ? 1 : 0;
  }
  std::string SuppliedBuffer() override { return current->buffer; }
  std::string ReactionTemp() override { return current->temp; }
  std::string Activity(int j) override {
    EXPECT_LT(j, kActivityColumns) << "a record has five activities";
    return current->activity.at(static_cast<size_t>(j));
  }
  std::string Code(int i) override { return i == 0 ? current->code1 : current->code2; }
  std::string Units(int i) override { return i == 0 ? current->units1 : current->units2; }
  std::string Updated() override { return current->updated; }

 private:
  const Record* current = nullptr;
};

}  // namespace testsupport
