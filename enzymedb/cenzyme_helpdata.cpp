/*
 * Binds and creates the helpData table, which pairs an integer id with a title and a url, and
 * passes its accessors on to the base class by column name. Title and URL writers change only a
 * pending record, so NewRecord must come before them and Commit after.
 */
#include "enzymedb/cenzyme_helpdata.h"

#include "enzymedb/tablecolumns.h"

namespace {

constexpr const char* kTable = "helpData";
constexpr CColumnDef kKey{"id", "integer"};
constexpr CColumnDef kColumns[] = {{"title", "text"}, {"url", "text"}};

}  // namespace

void CEnzyme_HelpData::Open(std::shared_ptr<rb::Database> db) {
  CAccessDatabase::Open(std::move(db), kTable, kKey.name, kKey.type);
}

bool CEnzyme_HelpData::Create(std::shared_ptr<rb::Database> db) {
  return CreateTable(*this, std::move(db), kTable, kKey, kColumns);
}

int32_t CEnzyme_HelpData::Id() { return GetIntegerValue("id"); }
std::string CEnzyme_HelpData::Title() { return GetValue("title"); }
void CEnzyme_HelpData::Title(int32_t id, std::string_view value) { SetValue(id, "title", value); }
std::string CEnzyme_HelpData::URL() { return GetValue("url"); }
void CEnzyme_HelpData::URL(int32_t id, std::string_view value) { SetValue(id, "url", value); }
