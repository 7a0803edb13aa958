/*
 * Creates tables through the caller's table object, and converts between a list of texts and its
 * TAB-joined form.
 */
#include "enzymedb/tablecolumns.h"

bool CreateTable(CAccessDatabase& table, std::shared_ptr<rb::Database> db, const char* tableName, const CColumnDef& key,
                 std::span<const CColumnDef> columns) {
  if (!table.Create(std::move(db), tableName, key.name, key.type)) return false;
  for (const CColumnDef& column : columns)
    if (!table.AddColumn(column.name, column.type)) return false;
  return true;
}

std::vector<std::string> SplitTabList(std::string_view text) {
  std::vector<std::string> items;
  // Without this test the loop would return one empty item, because it appends whatever follows
  // the last TAB.
  if (text.empty()) return items;
  size_t start = 0;
  for (;;) {
    size_t tab = text.find('\t', start);
    // A trailing TAB yields a last empty item: "A" followed by TAB gives "A" and "".
    items.emplace_back(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return items;
}

std::string JoinTabList(std::span<const std::string> items) {
  std::string joined;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) joined += '\t';
    joined += items[i];
  }
  return joined;
}
