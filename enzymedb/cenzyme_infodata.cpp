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

int32_t CEnzyme_InfoData::FindCatalogueRecord() {
  const int32_t found = FindRecord(RecordKey(kCatalogueVersion));
  if (found != 0) return found;
  // No version text selects a NULL: a record holding one may be the one
  // looked for, and the file is told as such rather than as lacking it.
  if (FindRecord(RecordKey()) < 0) return 0;
  for (; !IsEOF(); NextRecord()) {
    const bool held = HoldsValue(kKey.name);
    if (LastError()) break;
    if (!held) {
      SetLastError(std::make_shared<rb::RuntimeException>(std::string(kKey.name) + " holds no value"));
      break;
    }
  }
  return 0;
}

std::string CEnzyme_InfoData::Language() { return GetValue("lang"); }
void CEnzyme_InfoData::Language(const RecordKey& key, std::string_view value) { SetValue(key, "lang", value); }
std::string CEnzyme_InfoData::Version() { return GetValue("version"); }
