/*
 * Binds an id-keyed table with one text column to the shared table class. Create and Open pass the
 * same key definition, so the two agree on its name and type; the getters read the selected
 * record.
 */
#include "enzymedb/cenzyme_isoshizomerdata.h"

#include "enzymedb/tablecolumns.h"

namespace {

constexpr const char* kTable = "isoschizomerData";
constexpr CColumnDef kKey{"id", "integer"};
// The accessors repeat this column name as a literal, so both have to change together.
constexpr CColumnDef kColumns[] = {{"comment", "text"}};

}  // namespace

bool CEnzyme_IsoshizomerData::Create(std::shared_ptr<rb::Database> db) {
  return CreateTable(*this, std::move(db), kTable, kKey, kColumns);
}

void CEnzyme_IsoshizomerData::Open(std::shared_ptr<rb::Database> db) {
  CAccessDatabase::Open(std::move(db), kTable, kKey.name, kKey.type);
}

int32_t CEnzyme_IsoshizomerData::Id() { return GetIntegerValue("id"); }
std::string CEnzyme_IsoshizomerData::Comment() { return GetValue("comment"); }
void CEnzyme_IsoshizomerData::Comment(int32_t id, std::string_view value) { SetValue(id, "comment", value); }
