/*
 * Maps a table's columns to typed accessors, with Create and Open sharing one key definition. The
 * buffer names are a list in memory but a single text in the table, converted on each read and
 * write.
 */
#include "enzymedb/cenzyme_vendorinfo.h"

#include "enzymedb/tablecolumns.h"

namespace {

constexpr const char* kTable = "vendorInfo";
constexpr CColumnDef kKey{"id", "integer"};
constexpr CColumnDef kColumns[] = {{"short_name", "text"}, {"buffer_title", "text"}, {"buffer_types", "text"}};

}  // namespace

bool CEnzyme_VendorInfo::Create(std::shared_ptr<rb::Database> db) {
  return CreateTable(*this, std::move(db), kTable, kKey, kColumns);
}

void CEnzyme_VendorInfo::Open(std::shared_ptr<rb::Database> db) {
  CAccessDatabase::Open(std::move(db), kTable, kKey.name, kKey.type);
}

int32_t CEnzyme_VendorInfo::Id() { return GetIntegerValue("id"); }
std::string CEnzyme_VendorInfo::ShortName() { return GetValue("short_name"); }
void CEnzyme_VendorInfo::ShortName(int32_t id, std::string_view value) { SetValue(id, "short_name", value); }
std::string CEnzyme_VendorInfo::BufferTitle() { return GetValue("buffer_title"); }
void CEnzyme_VendorInfo::BufferTitle(int32_t id, std::string_view value) { SetValue(id, "buffer_title", value); }
// Empty names between TABs are kept, so "A", TAB, TAB, "B" gives three names and each keeps its
// position.
std::vector<std::string> CEnzyme_VendorInfo::BufferTypes() { return SplitTabList(GetValue("buffer_types")); }

void CEnzyme_VendorInfo::BufferTypes(int32_t id, std::span<const std::string> values) {
  // A name must not contain a TAB, because it would be read back as two names.
  SetValue(id, "buffer_types", JoinTabList(values));
}
