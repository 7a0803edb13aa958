// The map printout's layout: every group of the window as one block, its
// enzymes' names over one map row of the whole sequence, blocks of one
// height stacked down the pages under the page header. Plain arithmetic.
#pragma once

#include <cstdint>

namespace MapPrintLayout {

// The map row's share of a block, in pixels at scale 1.
constexpr double kMapHeight = 76.0;

struct Pages {
  // Every block is as high as the map row plus the most names lines of any
  // group.
  int32_t blockHeight = 0;
  // 0 when not one block fits on a page; then there is no page.
  int32_t groupsPerPage = 0;
  int32_t pages = 0;
};

// availableHeight: the page's height below the header; lineHeight: the
// height of a names line.
Pages Paginate(int32_t availableHeight, double scale, int32_t lineHeight, int32_t mostLines, int32_t groupCount);

}  // namespace MapPrintLayout
