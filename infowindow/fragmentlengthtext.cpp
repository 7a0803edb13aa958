/*
 * Writes a fragment-length table as TAB-separated lines in two layouts. CopyBlock puts the enzymes
 * side by side and the marks right behind the positions; LengthFile gives each enzyme a line and
 * the marks a line of their own. Both get the position and size lines from AppendTable and add the
 * line ends themselves. The group must be the one the table was made from, in the same order, or
 * marks and names no longer agree.
 */
#include "infowindow/fragmentlengthtext.h"

#include "app/textexport.h"
#include "core/enzyme.h"
#include "core/enzymemark.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "infowindow/fragmentlengths.h"

namespace FragmentLengthText {

namespace {

// The sites line, then the sizes and sorted sizes lines, each after its
// first cell; positions carry their marks only when withMarks is set.
void AppendTable(std::string& sites, std::string& sizes, std::string& sorted, const FragmentLengthTable& table,
                 bool withMarks) {
  sites += rb::Str(table.Count()) + " sites";
  for (size_t i = 0; i < table.length.size(); ++i) {
    sites += "\t" + rb::Str(table.length[i]);
    // The mark joins the number in the same cell, so the columns are the same with or without
    // marks.
    if (withMarks) sites += table.lengthStr[i];
    rb::YieldToScheduler();
  }
  sizes += "Band Size";
  sorted += "Sorted";
  // Sizes need their own loop, since a linear molecule has one more size than positions: 2 cuts
  // give 3 sizes. sortedSize is a reordered copy of size, so one index serves both.
  for (size_t i = 0; i < table.size.size(); ++i) {
    sizes += "\t" + rb::Str(table.size[i]);
    sorted += "\t" + rb::Str(table.sortedSize[i]);
    rb::YieldToScheduler();
  }
}

}  // namespace

std::string CopyBlock(const std::vector<FindResultPtr>& group, const FragmentLengthTable& table) {
  // An empty group gives no text at all, not a block of headings.
  if (group.empty()) return {};
  std::string names;
  std::string sites;
  for (size_t i = 0; i < group.size(); ++i) {
    const Enzyme& e = *group[i]->info;
    if (i > 0) {
      names += '\t';
      sites += '\t';
    }
    names += TextExport::Cell(e.GetNameWithCC());
    sites += TextExport::Cell(e.seq_text);
    rb::YieldToScheduler();
  }
  std::string positions;
  std::string sizes;
  std::string sorted;
  AppendTable(positions, sizes, sorted, table, true);
  return names + "\n" + sites + "\n" + positions + "\n" + sizes + "\n" + sorted + "\n";
}

void AppendBlock(std::string& text, const std::string& block) {
  // A block from CopyBlock already ends its last line, so these two line ends leave two empty
  // lines between blocks.
  if (!text.empty()) text += "\n\n";
  text += block;
}

std::string LengthFile(const std::vector<FindResultPtr>& group, const FragmentLengthTable& table) {
  std::string text;
  const auto count = static_cast<int32_t>(group.size());
  for (int32_t i = 0; i < count; ++i) {
    const Enzyme& e = *group[static_cast<size_t>(i)]->info;
    // Uses the same index and count as the marks in the table, so this column serves as the key to
    // the marks line below. A single enzyme gets neither mark nor column.
    if (count > 1) text += EnzymeMark(i, count) + "\t";
    text += TextExport::Cell(e.GetNameWithCC()) + "\t" + TextExport::Cell(e.seq_text) + "\n";
    rb::YieldToScheduler();
  }
  text += "\n";
  std::string positions;
  std::string sizes;
  std::string sorted;
  AppendTable(positions, sizes, sorted, table, false);
  std::string marks;
  // The leading TAB leaves the first cell empty, below the site count, so each mark stands under
  // its position. Positions without a mark still take a cell.
  for (const std::string& mark : table.lengthStr) marks += "\t" + mark;
  return text + positions + "\n" + marks + "\n" + sizes + "\n" + sorted + "\n";
}

}  // namespace FragmentLengthText
