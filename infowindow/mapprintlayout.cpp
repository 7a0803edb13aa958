#include "infowindow/mapprintlayout.h"

#include "framework/rbstring.h"

namespace MapPrintLayout {

// Divides the height below the page header into equal blocks.
Pages Paginate(int32_t availableHeight, double scale, int32_t lineHeight, int32_t mostLines, int32_t groupCount) {
  Pages p;
  p.blockHeight = rb::ToInteger(kMapHeight * scale + double(lineHeight) * mostLines);
  if (p.blockHeight < 1 || availableHeight < p.blockHeight) return p;
  p.groupsPerPage = availableHeight / p.blockHeight;
  // Rounds up: 7 groups at 3 a page give (7 + 2) / 3 = 3 pages.
  p.pages = groupCount <= 0 ? 0 : (groupCount + p.groupsPerPage - 1) / p.groupsPerPage;
  return p;
}

}  // namespace MapPrintLayout
