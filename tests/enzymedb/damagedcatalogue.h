// Damaged copies of the shipped enzyme.dat, as a bad sector or a failed copy
// leaves one: one byte flipped in one page. The catalogue is encrypted and
// every page carries a check, so each read of the damaged page fails with
// "database disk image is malformed" while the other pages read as before.
#pragma once

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/realsqldatabase.h"
#include "orvanedbkey.h"

namespace testsupport {

inline std::filesystem::path ShippedCatalogue() {
  return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "enzyme.dat";
}

// The layout of the shipped catalogue, read through the database itself.
struct CatalogueLayout {
  int64_t pageSize = 0;
  int64_t pageCount = 0;
  std::map<std::string, int64_t> rootPage;  // by table name
};

inline CatalogueLayout ShippedCatalogueLayout() {
  CatalogueLayout layout;
  rb::REALSQLDatabase db;
  db.SetDatabaseFile(ShippedCatalogue());
  db.SetEncryptionKey(ORVANE_DB_KEY_VALUE);
  EXPECT_TRUE(db.Connect()) << db.ErrorMessage();
  const auto number = [&db](const char* query) {
    auto rows = db.SQLSelect(query);
    return rows && !rows->IsEOF() ? rows->IdxField(1)->Integer64Value() : int64_t{0};
  };
  layout.pageSize = number("pragma page_size");
  layout.pageCount = number("pragma page_count");
  auto tables = db.SQLSelect("select name, rootpage from sqlite_master where type = 'table'");
  for (; tables && !tables->IsEOF(); tables->MoveNext())
    layout.rootPage[tables->IdxField(1)->StringValue()] = tables->IdxField(2)->Integer64Value();
  EXPECT_GT(layout.pageCount, 1);
  return layout;
}

// Copies the shipped catalogue to `target` with one byte in the middle of
// page `page` (1-based) flipped.
inline void CopyWithDamagedPage(const std::filesystem::path& target, int64_t page) {
  const CatalogueLayout layout = ShippedCatalogueLayout();
  ASSERT_GE(page, 1);
  ASSERT_LE(page, layout.pageCount);
  std::filesystem::copy_file(ShippedCatalogue(), target, std::filesystem::copy_options::overwrite_existing);
  std::fstream file(target, std::ios::in | std::ios::out | std::ios::binary);
  const std::streamoff at = (page - 1) * layout.pageSize + layout.pageSize / 2;
  file.seekg(at);
  char byte = 0;
  ASSERT_TRUE(file.get(byte));
  file.seekp(at);
  ASSERT_TRUE(file.put(static_cast<char>(byte ^ 0x5a)));
}

// A page of each table of the shipped catalogue, and the reason a read of
// it gives once damaged: the root page of each table, and the last page of
// the vendor table, whose records only the vendor look-ups of the last
// enzymes read.
struct DamagedTable {
  std::string table;
  int64_t page;
  std::string reason;
};

inline std::vector<DamagedTable> DamagedTablesOfTheShippedCatalogue() {
  const CatalogueLayout layout = ShippedCatalogueLayout();
  const struct {
    const char* table;
    const char* holds;
  } tables[] = {{"infoData", "information"}, {"enzymeData", "enzyme"}, {"isoschizomerData", "comment"},
                {"helpData", "help"},        {"vendorInfo", "vendor"}, {"vendorData", "vendor"}};
  std::vector<DamagedTable> damaged;
  for (const auto& t : tables) {
    const std::string table = t.table;
    const int64_t page = table == "vendorData" ? layout.pageCount : layout.rootPage.at(table);
    damaged.push_back(
        {table, page,
         "the " + std::string(t.holds) + " table " + table + " cannot be read: database disk image is malformed"});
  }
  return damaged;
}

}  // namespace testsupport
