// The "Enzyme Information" printout: every group from a page of its own
// (headed "GROUP#n" when the window has several), each enzyme as an entry
// of its mark and name, a key isoschizomer's comment and the enzyme's
// block, then its members' blocks. The body font shrinks until a page holds
// 120 columns. The whole layout is found before the first page prints, so
// the header counts the pages and a chosen page range prints as laid out.
// A part taller than a page goes on over the next pages: each page draws
// the texts of its own rows, the part moved up by the rows printed before.
#include <functional>
#include <limits>

#include "app/app_.h"
#include "app/printjob.h"
#include "core/enzyme.h"
#include "core/enzymemark.h"
#include "framework/graphics.h"
#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "infowindow/enzymeinfoblock.h"
#include "infowindow/enzymeprintlayout.h"
#include "infowindow/informationwdw.h"
#include "views/cgriddrawtool.h"

namespace {

using EnzymePrintLayout::Position;

// An entry's first line, its mark and name, takes one row.
constexpr int32_t kFirstLineRows = 1;

// A key isoschizomer with members is named at the head of its own block.
bool NamedBlock(const Enzyme& e) { return e.IsKeyIsoshizomer() && e.GetIsoschiozmerCount() >= 1; }

int32_t Members(const Enzyme& e) { return e.IsKeyIsoshizomer() ? e.GetIsoschiozmerCount() : 0; }

// The rows of one part, measured by `layOut` with the lines noted.
PageBreaks::PartRows MeasurePart(EnzymeInfoBlock& block, const std::function<int32_t()>& layOut) {
  EnzymeInfoBlock::Lines lines;
  block.NoteLines(&lines);
  const int32_t rows = layOut();
  block.NoteLines(nullptr);
  return EnzymePrintLayout::Part(rows, lines.textRows, lines.sectionRows);
}

// The rows of every entry of every group.
std::vector<std::vector<EnzymePrintLayout::EntryRows>> MeasureEntries(
    const std::vector<std::vector<FindResultPtr>>& groups, EnzymeInfoBlock& block) {
  std::vector<std::vector<EnzymePrintLayout::EntryRows>> measured;
  for (const std::vector<FindResultPtr>& group : groups) {
    std::vector<EnzymePrintLayout::EntryRows>& entries = measured.emplace_back();
    for (const FindResultPtr& r : group) {
      const Enzyme& e = *r->info;
      EnzymePrintLayout::EntryRows& entry = entries.emplace_back();
      entry.own = MeasurePart(block, [&] {
        const int32_t comment = block.DrawEnzymeComment(e, nullptr, 0, kFirstLineRows + 1);
        return block.DrawEnzymeInfo(e, nullptr, 0, comment > 0 ? comment + kFirstLineRows + 1 : kFirstLineRows,
                                    NamedBlock(e));
      });
      for (int32_t j = 0; j < Members(e); ++j) {
        entry.members.push_back(
            MeasurePart(block, [&] { return block.DrawEnzymeInfo(*e.GetIsoschizomer(j), nullptr, 0, 0, true); }));
      }
      rb::YieldToScheduler();
    }
  }
  return measured;
}

// Draws part `part` of group entry k with its row 0 at page row `top`, the
// texts of the page's rows only; returns the page row below the part.
int32_t DrawPart(const std::vector<FindResultPtr>& group, int32_t k, int32_t part, int32_t top,
                 const PageBreaks::PageRows& page, CGridDrawTool& tool, EnzymeInfoBlock& block) {
  const Enzyme& e = *group[static_cast<size_t>(k)]->info;
  if (part > 0) return block.DrawEnzymeInfo(*e.GetIsoschizomer(part - 1), tool, 0, top, true, page);
  const auto count = static_cast<int32_t>(group.size());
  const std::string mark = count > 1 ? EnzymeMark(k, count) + "." : std::string();
  if (page.Holds(top)) tool.DrawStringWithAlignment(mark + e.GetNameWithCC(), 0, top, CDrawTool::TextAlignTop);
  int32_t row = top + kFirstLineRows;
  const int32_t comment = block.DrawEnzymeComment(e, nullptr, 0, row);
  if (comment > 0) {
    block.DrawEnzymeComment(e, tool, 0, row + 1, page);
    row += comment + 1;
  }
  return block.DrawEnzymeInfo(e, tool, 0, row, NamedBlock(e), page);
}

// Draws the page from `from` up to `to` (or to the group's end when `to`
// lies in a later group), from page row `row` down: a part the page begins
// inside of moves up by the rows printed before, and one the next page
// begins inside of ends there.
void DrawEntries(const std::vector<FindResultPtr>& group, const Position& from, const Position& to, int32_t row,
                 CGridDrawTool& tool, EnzymeInfoBlock& block) {
  const auto count = static_cast<int32_t>(group.size());
  for (int32_t k = from.entry; k < count; ++k) {
    for (int32_t part = k == from.entry ? from.part : 0; part <= Members(*group[static_cast<size_t>(k)]->info);
         ++part) {
      const Position here{from.group, k, part, k == from.entry && part == from.part ? from.row : 0};
      if (to.group == from.group && here >= to) return;
      const bool endsHere = to.group == here.group && to.entry == k && to.part == part;
      const double end = endsHere ? row + to.row - here.row : std::numeric_limits<double>::infinity();
      row = DrawPart(group, k, part, row - here.row, {double(row), end}, tool, block);
      if (endsHere) return;
    }
    ++row;
    rb::YieldToScheduler();
  }
}

}  // namespace

void InformationWdw::doPrintEnzyme(const OwnerFacts& owner, PrintCommand& command) {
  rb::PrinterSetup setup;
  std::unique_ptr<rb::PrinterGraphics> printer = openPrinter(kEnzymeTab, setup);
  if (!printer) return;
  const std::string title = pageHeaderTitle(owner);
  // The print's progress counts from here: loading the groups yields.
  PrintJob job(std::move(printer), title, command);
  const std::vector<std::vector<FindResultPtr>> groups = savedGroups();
  rb::Graphics& g = *job.Graphics();

  CGridDrawTool tool;
  tool.SetGraphics(&g);
  const int32_t size = EnzymePrintLayout::BodySize(textSize_, [&](int32_t s) {
    tool.SetElemSizeWithFont(fontName_, s);
    return rb::ToInteger(g.Width() / tool.GetElemSizeX());
  });
  tool.SetElemSizeWithFont(fontName_, size);
  const int line = PrintJob::HeaderLineHeight(g, 1.0);
  const int header = pageHeaderHeight(g, 1.0);
  const double cellHeight = tool.GetElemSizeY();
  const int32_t rowsPerPage = rb::ToInteger((g.Height() - header - line) / cellHeight - 2.0);
  if (rowsPerPage < 1 || g.Width() < tool.GetElemSizeX()) {
    job.RefuseSmallPage();
    return;
  }

  EnzymeInfoBlock block(vendors(), owner.catalogue, ratioJText_);
  const std::vector<Position> starts = EnzymePrintLayout::PageStarts(MeasureEntries(groups, block), rowsPerPage);
  const int pages = static_cast<int>(starts.size()) - 1;
  tool.SetOffset(0, header / cellHeight);
  job.PrintPages(pages, [&](int page) {
    drawPageHeader(g, title, page, pages, 1.0);
    App_::SetTextFont(&g, fontName_);
    g.SetTextSize(size);
    const Position& from = starts[size_t(page)];
    int32_t row = 0;
    if (groups.size() > 1 && (page == 0 || starts[size_t(page) - 1].group != from.group)) {
      tool.DrawStringWithAlignment("GROUP#" + rb::Str(from.group + 1), 0, 0, CDrawTool::TextAlignTop);
      row = 2;
    }
    DrawEntries(groups[size_t(from.group)], from, starts[size_t(page) + 1], row, tool, block);
  });
}
