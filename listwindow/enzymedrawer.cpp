/*
 * Paints one list row as a name and a cut number, asking the row hooks for the content and the
 * tool for scale and graphics. PaintRow settles the font and both column widths first, then hands
 * each text to drawTextInRect, which shortens and aligns it. ResultEnzymeDrawer answers the hooks
 * from a shared result array, or with empty values when it has none.
 */
#include "listwindow/enzymedrawer.h"

#include <algorithm>
#include <cmath>

#include "app/app_.h"
#include "core/findresultarray.h"
#include "framework/graphics.h"
#include "framework/rbstring.h"
#include "views/cdrawtool.h"

std::string EnzymeDrawer::ShortenedText(rb::Graphics& g, const std::string& s, int room) {
  if (g.StringWidth(s) <= room) return s;
  // Drops one character at a time from the end, so the first candidate that fits is the longest.
  // At least one character is kept here; the bare dots below are returned even if they are wider
  // than room.
  for (int n = rb::Len(s) - 1; n >= 1; --n) {
    std::string candidate = rb::Left(s, n) + "...";
    if (g.StringWidth(candidate) <= room) return candidate;
  }
  return "...";
}

void EnzymeDrawer::drawTextInRect(CDrawTool& tool, int x, int y, int w, int h, const std::string& s, int align) {
  rb::Graphics* g = tool.GetGraphics();
  if (!g) return;
  const double scale = tool.GetScale();
  const int room = rb::ToInteger(w - 10 * scale);
  const std::string text = ShortenedText(*g, s, room);
  const int width = g->StringWidth(text);
  int x0 = x;
  if (align == 1) {
    // At scale 1, a text 14 wide in a column of 34 has room 24, so it moves 5 right; the inset of
    // 5 below leaves 10 on both sides.
    x0 = rb::ToInteger(x + (room - width) / 2.0);
  } else if (align == 2) {
    x0 = x + room - width;
  }
  tool.DrawStringOriginal(text, x0 + 5, y + (h + g->TextAscent()) / 2.0);
}

void EnzymeDrawer::PaintRow(CDrawTool& tool, int row) {
  const std::string name = GetName(row);
  const int32_t count = GetCount(row);
  // A row without a name stays blank: its count is not drawn either.
  if (name.empty()) return;
  rb::Graphics* g = tool.GetGraphics();
  if (!g) return;
  const double scale = tool.GetScale();
  App_::SetTextFont(g, "System");
  // The font and size must be set before the count is measured below.
  g->SetTextSize(rb::ToInteger(10 * scale));
  const std::string countText = rb::Str(count);
  int w1 = rb::ToInteger(kNameColumnWidth * scale);
  int w2 = rb::ToInteger(kCountColumnWidth * scale);
  // A count too wide for its column (a genome's tens of thousands of cuts)
  // takes the room it needs from the name column, so it always shows whole.
  const int needed = g->StringWidth(countText) + static_cast<int>(std::ceil(10 * scale));
  // At scale 1, a count 30 pixels wide needs 40, so the name column shrinks from 89 to 89 + 34 -
  // 40 = 83.
  if (needed > w2) {
    w1 = std::max(w1 + w2 - needed, 0);
    w2 = needed;
  }
  // A key isoschizomer is underlined, another member underlined and italic.
  if (IsIsoschizomer(row)) {
    g->SetUnderline(true);
    if (!IsKeyIsoschizomer(row)) g->SetItalic(true);
  }
  const int h = tool.GetHeight();
  drawTextInRect(tool, 0, 0, w1, h, name, 0);
  // The styles belong to the name only; without this the count and later rows would inherit them.
  g->SetUnderline(false);
  g->SetItalic(false);
  drawTextInRect(tool, w1, 0, w2, h, countText, 1);
}

ResultEnzymeDrawer::ResultEnzymeDrawer(std::shared_ptr<FindResultArray> r) : results(std::move(r)) {}

int32_t ResultEnzymeDrawer::GetDataCount() {
  if (!results) return 0;
  const auto all = static_cast<int32_t>(results->data.size());
  return hideZero ? all - results->GetZeroCount() : all;
}

// The row is not checked against the array, so callers must keep it below the data size.
int32_t ResultEnzymeDrawer::GetCount(int row) { return results ? results->data[static_cast<size_t>(row)]->score : 0; }

std::string ResultEnzymeDrawer::GetName(int row) {
  return results ? results->data[static_cast<size_t>(row)]->info->GetNameWithCC() : std::string();
}

bool ResultEnzymeDrawer::IsIsoschizomer(int row) {
  return results && results->data[static_cast<size_t>(row)]->info->IsIsoschizomer();
}

bool ResultEnzymeDrawer::IsKeyIsoschizomer(int row) {
  return results && results->data[static_cast<size_t>(row)]->info->IsKeyIsoshizomer();
}
