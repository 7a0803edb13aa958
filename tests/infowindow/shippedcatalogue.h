// The enzyme.dat built beside the test program, read as the program reads
// it at start-up: its catalogue, and its vendors with every enzyme's vendor
// records as a vendor table of the test's own (the information window reads
// the application's vendors, which a test does not start).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/fakevendors.h"
#include "core/enzymearray.h"
#include "enzymedb/vendorrecords.h"
#include "foundation/tandrel.h"
#include "framework/pluginhost.h"
#include "framework/realsqldatabase.h"
#include "orvanedbkey.h"

namespace infotest {

struct ShippedCatalogue {
  EnzymeArray enzymes;
  testsupport::FakeVendors vendors;
};

// Reads the shipped catalogue into `shipped`; a file that does not read
// fails the test.
inline void LoadShippedCatalogue(ShippedCatalogue& shipped) {
  std::string error;
  ASSERT_TRUE(BindTandrel(error)) << error;
  auto db = std::make_shared<rb::REALSQLDatabase>();
  db->SetDatabaseFile(std::filesystem::path(rb::ApplicationFolder()) / "enzyme.dat");
  db->SetEncryptionKey(ORVANE_DB_KEY_VALUE);
  ASSERT_TRUE(db->Connect() && shipped.enzymes.Load(db)) << "the shipped enzyme.dat";
  VendorRecords records;
  ASSERT_TRUE(records.Load(db)) << records.GetFailure();
  db->Close();
  for (const CVendorConfig& v : records.Vendors()) {
    shipped.vendors.configured.push_back({v.ShortName, v.BufferTitle, v.BufferType});
  }
  const auto vendorCount = static_cast<int32_t>(records.Vendors().size());
  for (int32_t i = 0; i < shipped.enzymes.GetCount(); ++i) {
    const int32_t id = shipped.enzymes.GetData(i)->id;
    for (int32_t v = 0; v < vendorCount; ++v) {
      const VendorRecords::Record* r = records.Find(id, v);
      if (r == nullptr) continue;
      testsupport::Record& record = shipped.vendors.records[{id, v}];
      record.buffer = r->suppliedBuffer;
      record.temp = r->reactionTemp;
      record.activity.assign(r->activity.begin(), r->activity.end());
      record.code1 = r->code[0];
      record.code2 = r->code[1];
      record.units1 = r->units[0];
      record.units2 = r->units[1];
      record.updated = r->updated;
    }
  }
}

}  // namespace infotest
