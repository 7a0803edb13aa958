// The "Length Info." printout: every group's enzyme paragraph over its
// fragment-length table, groups stacked down the pages under the page
// header. A first pass measures every group to find the page breaks, so the
// header can count the pages and a chosen page range prints as laid out.
// A group taller than a page goes on over the next pages: each page draws
// the texts of its own rows, the group moved up by the rows printed before.
#include <limits>

#include "app/app_.h"
#include "app/printjob.h"
#include "framework/graphics.h"
#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "infowindow/informationwdw.h"
#include "infowindow/lengthprintlayout.h"
#include "views/cgriddrawtool.h"

namespace {

using LengthPrintLayout::Position;

}  // namespace

void InformationWdw::doPrintLength(const OwnerFacts& owner, PrintCommand& command) {
  rb::PrinterSetup setup;
  std::unique_ptr<rb::PrinterGraphics> printer = openPrinter(kLengthTab, setup);
  if (!printer) return;
  const std::string title = pageHeaderTitle(owner);
  // The print's progress counts from here: loading the groups yields.
  PrintJob job(std::move(printer), title, command);
  const std::vector<std::vector<FindResultPtr>> groups = savedGroups();
  rb::Graphics& g = *job.Graphics();

  CGridDrawTool tool;
  tool.SetGraphics(&g);
  tool.SetElemSizeWithFont(fontName_, textSize_);
  const int header = pageHeaderHeight(g, 1.0);
  const int32_t columns = rb::ToInteger(g.Width() / tool.GetElemSizeX());
  const int32_t lastRow = rb::ToInteger((g.Height() - header) / tool.GetElemSizeY() - 2);
  if (columns < 1 || lastRow <= LengthPrintLayout::kFirstRow) {
    job.RefuseSmallPage();
    return;
  }

  // Lays out group i with its first row at page row `top`, drawing the
  // texts of its rows the page holds.
  const auto layOut = [&](int32_t i, int32_t top, const PageBreaks::PageRows& page) {
    App_::SetTextFont(&g, fontName_);
    g.SetTextSize(textSize_);
    tool.SetOffset(0, top);
    const std::vector<FindResultPtr>& group = groups[size_t(i)];
    return LengthPrintLayout::PrintGroup(tool, group, lengthTableOf(group, owner), owner.circular, columns, page);
  };
  std::vector<PageBreaks::PartRows> measured;
  for (size_t i = 0; i < groups.size(); ++i) {
    measured.push_back(layOut(int32_t(i), LengthPrintLayout::kFirstRow, {}));
    rb::YieldToScheduler();
  }

  const std::vector<Position> starts = LengthPrintLayout::PageStarts(measured, lastRow);
  const int pages = static_cast<int>(starts.size()) - 1;
  job.PrintPages(pages, [&](int page) {
    drawPageHeader(g, title, page, pages, 1.0);
    const Position& from = starts[size_t(page)];
    const Position& to = starts[size_t(page) + 1];
    // A group the page begins inside of moves up by the rows printed
    // before; one the next page begins inside of ends there.
    int32_t row = LengthPrintLayout::kFirstRow;
    for (int32_t i = from.group; i < to.group || (i == to.group && to.row > 0); ++i) {
      const int32_t first = i == from.group ? from.row : 0;
      const double end = i == to.group ? to.row : std::numeric_limits<double>::infinity();
      layOut(i, row - first, {double(first), end});
      row += measured[size_t(i)].rows - first + LengthPrintLayout::kGroupGap;
      rb::YieldToScheduler();
    }
  });
}
