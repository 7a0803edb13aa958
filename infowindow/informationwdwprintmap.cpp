// The "Map" printout: every group as one block, its enzymes' names over a
// map row of the whole sequence with the group's cuts, marks and fragment
// sizes, as many blocks a page as fit under the page header. It prints at
// the printer's most dots per inch when the application asks for that,
// every size scaled by the ratio to the page setup's resolution.
#include <algorithm>

#include "app/app.h"
#include "app/app_.h"
#include "app/printjob.h"
#include "framework/graphics.h"
#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "infowindow/informationwdw.h"
#include "infowindow/lengthprintlayout.h"
#include "infowindow/mappanedrawer.h"
#include "infowindow/mapprintlayout.h"
#include "views/clistdrawtool.h"

namespace {

std::string FixedFont() { return TheApp() ? TheApp()->GetDefaultFixedFont() : std::string("Monaco"); }

int FixedFontSize() { return TheApp() ? TheApp()->GetDefaultFixedFontSize() : 9; }

}  // namespace

void InformationWdw::doPrintMap(const OwnerFacts& owner, PrintCommand& command) {
  const bool atMaximum = TheApp() && TheApp()->IsUseMaximumResolution();
  rb::PrinterSetup setup;
  int baseResolution = 0;
  std::unique_ptr<rb::PrinterGraphics> printer = openPrinter(kMapTab, setup, atMaximum, &baseResolution);
  if (!printer) return;
  const double scale = atMaximum && baseResolution > 0 ? double(setup.HorizontalResolution()) / baseResolution : 1.0;
  const std::string title = pageHeaderTitle(owner);
  // The print's progress counts from here: loading the groups yields.
  PrintJob job(std::move(printer), title, command);
  const std::vector<std::vector<FindResultPtr>> groups = savedGroups();
  rb::Graphics& g = *job.Graphics();

  // Blocks are as high as the most names lines of any group, measured in
  // the window's own fixed font, which the screen shows them in.
  const int header = pageHeaderHeight(g, scale);
  const int width = g.Width();
  App_::SetTextFont(&g, fontName_);
  g.SetTextSize(rb::ToInteger(textSize_ * scale));
  int32_t mostLines = 0;
  for (const std::vector<FindResultPtr>& group : groups) {
    mostLines = std::max(mostLines, int32_t(LengthPrintLayout::PrintNames(g, group, width).size()));
    rb::YieldToScheduler();
  }
  const MapPrintLayout::Pages layout = MapPrintLayout::Paginate(g.Height() - header, scale, g.TextHeight(), mostLines,
                                                                static_cast<int32_t>(groups.size()));
  if (layout.groupsPerPage < 1) {
    job.RefuseSmallPage();
    return;
  }

  MapPaneDrawer drawer(owner.seqLength);
  CListDrawTool tool;
  tool.SetGraphics(&g);
  tool.SetSize(width, layout.blockHeight);
  tool.SetScale(scale);
  job.PrintPages(layout.pages, [&](int page) {
    drawPageHeader(g, title, page, layout.pages, scale);
    for (int32_t i = 0; i < layout.groupsPerPage; ++i) {
      const size_t group = size_t(page) * size_t(layout.groupsPerPage) + size_t(i);
      if (group >= groups.size()) break;
      drawer.OwnTable() = lengthTableOf(groups[group], owner);
      const int top = header + layout.blockHeight * i;
      tool.SetOffset(0, top);
      App_::SetTextFont(&g, FixedFont());
      g.SetTextSize(rb::ToInteger(FixedFontSize() * scale));
      const int lineHeight = g.TextHeight();
      const std::vector<std::string> lines = LengthPrintLayout::PrintNames(g, groups[group], width);
      for (size_t j = 0; j < lines.size(); ++j) {
        tool.DrawStringWithAlignment(lines[j], 0, lineHeight * double(j), CDrawTool::TextAlignTop);
      }
      // The map row's area begins half the names' height below the top.
      tool.SetOffset(0, top + lineHeight * double(lines.size()) / 2.0);
      drawer.PaintBegin(tool, true);
      drawer.PaintRow(tool, 0);
      drawer.PaintEnd(tool);
      rb::YieldToScheduler();
    }
  });
}
