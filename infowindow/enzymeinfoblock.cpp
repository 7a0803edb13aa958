/*
 * Lays out an enzyme's data and its comment in grid cells, with the same code for window panes and
 * printed pages. The public calls wrap their tool and its area or page in a Target, which the
 * layout methods keep in target_ while they run and clear before returning. Every text goes
 * through draw, which notes its row in lines_ when that is set and skips what the area or page
 * does not show. Rows are counted whether or not anything is drawn, so a null tool measures the
 * block.
 */
#include "infowindow/enzymeinfoblock.h"

#include <algorithm>

#include "app/app_.h"
#include "app/enzymeinfocolumns.h"
#include "app/vendorcatalogue.h"
#include "core/enzyme.h"
#include "core/enzymearray.h"
#include "framework/dynstr.h"
#include "framework/graphics.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "views/cdrawtool.h"

namespace {

constexpr char kCR[] = "\r";
namespace columns = EnzymeInfoColumns;

// The column that centres text under a label of labelBytes starting at col.
double Centred(double col, int labelBytes, const std::string& text) {
  // A 5-byte text under a 15-byte label moves 5 columns right; an 18-byte one starts 1.5 columns
  // left of the label.
  return col + (labelBytes - rb::LenB(text)) / 2.0;
}

}  // namespace

EnzymeInfoBlock::EnzymeInfoBlock(VendorCatalogue& vendors, const EnzymeArray* comments, double ratioJText)
    : vendors_(vendors), comments_(comments), ratioJText_(ratioJText) {}

void EnzymeInfoBlock::draw(const std::string& text, double x, double y, bool underline) {
  // Noted before the tests below, so the list also holds rows that are not drawn.
  if (lines_ != nullptr) lines_->textRows.push_back(y);
  CDrawTool* tool = target_.tool;
  if (tool == nullptr || (target_.area != nullptr && !target_.area->Shows(x, y, text.size())) ||
      (target_.page != nullptr && !target_.page->Holds(y))) {
    return;
  }
  rb::Graphics* g = tool->GetGraphics();
  if (underline && g != nullptr) g->SetUnderline(true);
  tool->DrawStringWithAlignment(text, x, y, CDrawTool::TextAlignTop);
  // Switched off again at once, or the texts that follow on the same graphics would be underlined
  // too.
  if (underline && g != nullptr) g->SetUnderline(false);
}

int32_t EnzymeInfoBlock::DrawEnzymeInfo(const Enzyme& e, CDrawTool* tool, int32_t x, int32_t y, bool withName,
                                        const CellArea* area) {
  return layOutInfo(e, {tool, area, nullptr}, x, y, withName);
}

int32_t EnzymeInfoBlock::DrawEnzymeInfo(const Enzyme& e, CDrawTool& tool, int32_t x, int32_t y, bool withName,
                                        const PageBreaks::PageRows& page) {
  return layOutInfo(e, {&tool, nullptr, &page}, x, y, withName);
}

int32_t EnzymeInfoBlock::layOutInfo(const Enzyme& e, const Target& target, int32_t x, int32_t y, bool withName) {
  target_ = target;
  double label = x + 1;
  if (withName) {
    const std::string& name = e.GetNameWithCC();
    draw(name, x + 1, y, true);
    // Short names share a fixed label column; from 10 bytes on the label follows the name after
    // one blank column. A 12-byte name fills x + 1 to x + 12, so the label starts at x + 14.
    label = rb::LenB(name) < 10 ? x + 13 : x + rb::LenB(name) + 2;
  }
  draw("Recognition", label, y);
  draw(e.seq_text, label + 12, y);
  // A cc text starting with '0' ends the block after its first line, without vendors or
  // methylation.
  if (!e.GetCC().empty() && e.GetCC()[0] == '0') {
    target_ = {};
    return y + 2;
  }

  int32_t v = y + 2;
  for (int32_t vendor = 0; vendor < vendors_.VendorCount(); ++vendor) {
    // FindRecord also selects the record that drawVendorSection then reads, so the two calls
    // belong together. Vendors without a record take no rows, which keeps the sections packed.
    if (vendors_.FindRecord(e.id, vendor) > 0) v += drawVendorSection(vendor, x, v);
    rb::YieldToScheduler();
  }
  drawMethylation(e, x, y);
  target_ = {};
  // Gives the next free row, not a height. The methylation column ends at y + 12, so with no
  // vendor section v is y + 2 and the result is y + 14.
  return std::max(v, y + 13) + 1;
}

// The section of the record FindRecord selected; returns its rows.
int32_t EnzymeInfoBlock::drawVendorSection(int32_t vendor, double x, double v) {
  if (lines_ != nullptr) lines_->sectionRows.push_back(static_cast<int32_t>(v));
  draw(vendors_.ShortName(vendor), x + columns::kVendorName, v, true);
  draw("Supplied Buffer", x + columns::kSuppliedBuffer, v);
  const std::string buffer = vendors_.SuppliedBuffer();
  // 15 is the byte length of "Supplied Buffer", as 14 below is that of "Reaction Temp."; a changed
  // label needs its number changed too.
  draw(buffer, Centred(x + columns::kSuppliedBuffer, 15, buffer), v + 1.5);
  draw("Reaction Temp.", x + columns::kReactionTemp, v);
  const std::string temp = vendors_.ReactionTemp();
  draw(temp, Centred(x + columns::kReactionTemp, 14, temp), v + 1.5);

  const std::vector<std::string> buffers = vendors_.BufferTypes(vendor);
  if (!buffers.empty()) {
    draw("% Activity in ", x + columns::kActivity, v);
    draw(vendors_.BufferTitle(vendor), x + columns::kBufferTitle, v);
  }
  for (size_t j = 0; j < buffers.size(); ++j) {
    const double col = x + columns::kActivity + columns::kBufferStep * static_cast<double>(j);
    draw(buffers[j], col, v + 1);
    // A record holds five activities; a longer buffer set shows the names
    // of the further buffers without a value.
    if (j < static_cast<size_t>(VendorCatalogue::kActivityColumns)) {
      draw(vendors_.Activity(static_cast<int>(j)), col, v + 2);
    }
    rb::YieldToScheduler();
  }

  draw(vendors_.CodesAndUnits(), x + 2, v + 3);
  draw("(last updated " + vendors_.Updated() + ")", x + 2, v + 4);
  // A fixed height, whatever the number of buffers, since those spread across columns.
  return columns::kVendorBlockRows;
}

void EnzymeInfoBlock::drawMethylation(const Enzyme& e, double x, double y) {
  const double col = x + columns::kMethylation;
  draw("Dam Metylation(GATC)", col, y);
  for (size_t k = 0; k < e.dam.size(); ++k) {
    draw("* " + e.dam[k], col + 1, y + 1 + static_cast<double>(k));
    rb::YieldToScheduler();
  }
  // The fixed rows leave five lines for the dam entries (y + 1 to y + 5) and five for the dcm
  // entries (y + 7 to y + 11) before the star activity line.
  draw("Dcm Metylation(CC(A/T)GG)", col, y + 6);
  for (size_t k = 0; k < e.dcm.size(); ++k) {
    draw("* " + e.dcm[k], col + 1, y + 7 + static_cast<double>(k));
    rb::YieldToScheduler();
  }
  draw("Star Activity: " + e.star, col, y + 12);
}

std::string EnzymeInfoBlock::WrappedComment(const Enzyme& e) const {
  // Without a comment source the text is empty, which layOutComment turns into a height of 0.
  if (comments_ == nullptr) return {};
  const std::string comment = comments_->GetComment(e);
  return comment.empty() ? std::string() : App_::SetTextWrap(comment, columns::kCommentColumns);
}

int32_t EnzymeInfoBlock::LineCount(const std::string& wrapped) { return DynStr_CountFields(wrapped, kCR); }

int32_t EnzymeInfoBlock::DrawEnzymeComment(const Enzyme& e, CDrawTool* tool, int32_t x, int32_t y,
                                           const CellArea* area) {
  return layOutComment(e, {tool, area, nullptr}, x, y);
}

int32_t EnzymeInfoBlock::DrawEnzymeComment(const Enzyme& e, CDrawTool& tool, int32_t x, int32_t y,
                                           const PageBreaks::PageRows& page) {
  return layOutComment(e, {&tool, nullptr, &page}, x, y);
}

int32_t EnzymeInfoBlock::layOutComment(const Enzyme& e, const Target& target, int32_t x, int32_t y) {
  if (!e.IsKeyIsoshizomer()) return 0;
  const std::string text = WrappedComment(e);
  if (text.empty()) return 0;
  const int32_t n = LineCount(text);
  // Set only after the early returns, so none of them leaves a stale target behind.
  target_ = target;
  double row = y;
  // Skipped when there is neither a tool nor a row list, because the height depends on n alone.
  for (int32_t i = 1; i <= n && (target.tool != nullptr || lines_ != nullptr); ++i) {
    draw(DynStr_NthField(text, kCR, i), x, row);
    row += ratioJText_;
    rb::YieldToScheduler();
  }
  target_ = {};
  // A row count, unlike layOutInfo's next row: 4 lines at a ratio of 0.75 take 3 rows, plus one,
  // giving 4.
  return rb::ToInteger(n * ratioJText_ + 1.0);
}
