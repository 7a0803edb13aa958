// The shipped catalogue with one damaged page in its vendor table: the
// catalogue tables read as before, and a look-up of one enzyme's vendors
// meets the damage while others do not. Read on demand, that enzyme was
// shown as sold by no vendor; read whole with the catalogue, the file is
// refused with the table and the database's reason.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/enzymearray.h"
#include "enzymedb/cenzyme_vendordata.h"
#include "enzymedb/damagedcatalogue.h"
#include "enzymedb/vendorrecords.h"
#include "foundation/tandrel.h"
#include "framework/realsqldatabase.h"
#include "orvanedbkey.h"

namespace {

TEST(DamagedCatalogue, AVendorPageThatCannotBeReadRefusesTheFile) {
  std::string error;
  ASSERT_TRUE(BindTandrel(error)) << error;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "enzyme.dat";
  const testsupport::CatalogueLayout layout = testsupport::ShippedCatalogueLayout();
  // vendorData is written last, its records in key order: the file's last
  // page holds the vendor records of the enzymes with the highest ids.
  ASSERT_EQ(std::max_element(layout.rootPage.begin(), layout.rootPage.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; })
                ->first,
            "vendorData");
  testsupport::CopyWithDamagedPage(file, layout.pageCount);

  auto db = std::make_shared<rb::REALSQLDatabase>();
  db->SetDatabaseFile(file);
  db->SetEncryptionKey(ORVANE_DB_KEY_VALUE);
  ASSERT_TRUE(db->Connect()) << db->ErrorMessage();
  EnzymeArray enzymes;
  ASSERT_TRUE(enzymes.Load(db)) << enzymes.GetFailure();
  int32_t lowest = enzymes.GetData(0)->id;
  int32_t highest = lowest;
  for (int32_t i = 0; i < enzymes.GetCount(); ++i) {
    lowest = std::min(lowest, enzymes.GetData(i)->id);
    highest = std::max(highest, enzymes.GetData(i)->id);
  }

  CEnzyme_VendorData table;
  table.Open(db);
  EXPECT_GT(table.FindRecord(lowest), 0) << "the first pages read";
  EXPECT_EQ(table.FindRecord(highest), -1);
  ASSERT_NE(table.LastError(), nullptr);
  EXPECT_EQ(table.LastError()->Message(), "database disk image is malformed");

  VendorRecords vendors;
  EXPECT_FALSE(vendors.Load(db));
  EXPECT_EQ(vendors.GetFailure(), "the vendor table vendorData cannot be read: database disk image is malformed");
  EXPECT_TRUE(vendors.Vendors().empty());
  EXPECT_EQ(vendors.RecordCount(lowest), 0);
}

}  // namespace
