// Shared by the table classes: creating a table from its column list, and
// the TAB-joined lists some text columns hold.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "enzymedb/caccessdatabase.h"

struct CColumnDef {
  const char* name;
  const char* type;  // "integer", "text" or "blob"
};

// Creates the table with its key column, then adds the further columns in
// order; False at the first failing step, whose failure stays in LastError.
bool CreateTable(CAccessDatabase& table, std::shared_ptr<rb::Database> db, const char* tableName, const CColumnDef& key,
                 std::span<const CColumnDef> columns);

// The items of a TAB-separated text; the empty text is no item.
std::vector<std::string> SplitTabList(std::string_view text);
// Items joined with one TAB between neighbours and none at either end.
std::string JoinTabList(std::span<const std::string> items);
