#include "infowindow/enzymeprintlayout.h"

#include "framework/scheduler.h"

namespace EnzymePrintLayout {

namespace {

constexpr int32_t kHeadingRows = 2;

}  // namespace

std::vector<Position> PageStarts(const std::vector<std::vector<EntryRows>>& groups, int32_t rowsPerPage) {
  std::vector<Position> starts;
  const auto groupCount = static_cast<int32_t>(groups.size());
  for (int32_t g = 0; g < groupCount; ++g) {
    starts.push_back({g, 0, 0});
    int32_t used = groupCount > 1 ? kHeadingRows : 0;
    const std::vector<EntryRows>& entries = groups[static_cast<size_t>(g)];
    for (int32_t k = 0; k < static_cast<int32_t>(entries.size()); ++k) {
      const EntryRows& entry = entries[static_cast<size_t>(k)];
      if (k >= 1 && used + entry.own > rowsPerPage) {
        starts.push_back({g, k, 0});
        used = entry.own;
      } else {
        used += entry.own;
      }
      for (int32_t j = 0; j < static_cast<int32_t>(entry.members.size()); ++j) {
        const int32_t rows = entry.members[static_cast<size_t>(j)];
        if (used + rows > rowsPerPage) {
          starts.push_back({g, k, j + 1});
          used = rows;
        } else {
          used += rows;
        }
      }
      if (used > 0) ++used;  // the empty row between entries
      rb::YieldToScheduler();
    }
  }
  starts.push_back({groupCount, 0, 0});
  return starts;
}

int32_t BodySize(int32_t size, const std::function<int32_t(int32_t)>& columnsAt) {
  while (size > 1 && columnsAt(size) < kWantedColumns) --size;
  return size < 1 ? 1 : size;
}

}  // namespace EnzymePrintLayout
