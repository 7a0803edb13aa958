#include "enzymedb/cenzyme_infodata.h"

#include "enzymedb/tablecolumns.h"

namespace {

constexpr const char* kTable = "infoData";
constexpr CColumnDef kKey{"version", "text"};
constexpr CColumnDef kColumns[] = {{"lang", "text"}};

}  // namespace

bool CEnzyme_InfoData::Create(std::shared_ptr<rb::Database> db) {
  return CreateTable(*this, std::move(db), kTable, kKey, kColumns);
}

void CEnzyme_InfoData::Open(std::shared_ptr<rb::Database> db) {
  CAccessDatabase::Open(std::move(db), kTable, kKey.name, kKey.type);
}

std::string CEnzyme_InfoData::Language() { return GetValue("lang"); }
void CEnzyme_InfoData::Language(const RecordKey& key, std::string_view value) { SetValue(key, "lang", value); }
std::string CEnzyme_InfoData::Version() { return GetValue("version"); }
