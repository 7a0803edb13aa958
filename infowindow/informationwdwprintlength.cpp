// The "Length Info." printout: every group's enzyme paragraph over its
// fragment-length table, groups stacked down the pages under the page
// header. A first pass measures every group to find the page breaks, so the
// header can count the pages and a chosen page range prints as laid out.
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

void InformationWdw::doPrintLength(const OwnerFacts& owner) {
  rb::PrinterSetup setup;
  std::unique_ptr<rb::PrinterGraphics> printer = openPrinter(kLengthTab, setup);
  if (!printer) return;
  const std::vector<std::vector<FindResultPtr>> groups = savedGroups();
  const std::string title = pageHeaderTitle(owner);
  PrintJob job(std::move(printer), title);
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

  const auto layOut = [&](size_t group, int32_t row, bool draw) {
    App_::SetTextFont(&g, fontName_);
    g.SetTextSize(textSize_);
    tool.SetOffset(0, row);
    return LengthPrintLayout::PrintGroup(tool, groups[group], lengthTableOf(groups[group], owner), owner.circular,
                                         columns, draw);
  };
  std::vector<int32_t> rows;
  for (size_t i = 0; i < groups.size(); ++i) {
    rows.push_back(layOut(i, LengthPrintLayout::kFirstRow, false));
    rb::YieldToScheduler();
  }

  const std::vector<int32_t> starts = LengthPrintLayout::PageStarts(rows, lastRow);
  const int pages = static_cast<int>(starts.size()) - 1;
  if (!job.HasChosenPages(pages)) return;
  for (int page = 0; page < pages; ++page) {
    if (!job.IsChosen(page)) continue;
    job.StartPage();
    drawPageHeader(g, title, page, pages, 1.0);
    int32_t row = LengthPrintLayout::kFirstRow;
    for (int32_t i = starts[size_t(page)]; i < starts[size_t(page) + 1]; ++i) {
      row += layOut(size_t(i), row, true) + LengthPrintLayout::kGroupGap;
      rb::YieldToScheduler();
    }
  }
  job.Finish();
}
