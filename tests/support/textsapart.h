// Checks that texts laid on the columns of a fixed-pitch font read as the
// texts they are: on each row every text ends at least one blank column
// before the next text begins, so no two numbers read as one.
#pragma once

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct ColumnText {
  std::string text;
  double column = 0;  // of its first character; an image's may be fractional
  int row = 0;
};

// "" when the texts of every row stand apart; else the first two that do
// not, and where.
inline std::string TextsNotApart(const std::vector<ColumnText>& texts) {
  std::map<int, std::vector<ColumnText>> rows;
  for (const ColumnText& t : texts) rows[t.row].push_back(t);
  for (auto& [row, line] : rows) {
    std::stable_sort(line.begin(), line.end(),
                     [](const ColumnText& a, const ColumnText& b) { return a.column < b.column; });
    for (size_t i = 1; i < line.size(); ++i) {
      const ColumnText& a = line[i - 1];
      const ColumnText& b = line[i];
      if (a.column + static_cast<double>(a.text.size()) + 1 <= b.column) continue;
      std::ostringstream out;
      out << "row " << row << ": \"" << a.text << "\" at column " << a.column << " and \"" << b.text << "\" at column "
          << b.column << " have no blank column between them";
      return out.str();
    }
  }
  return {};
}

}  // namespace testsupport
