// The row drawers of a list window's enzyme list: EnzymeDrawer knows how a
// row looks (the name column, the cut-number column, isoschizomer styles,
// a name shortened with "..."), and asks for each row's content through its
// hooks; ResultEnzymeDrawer answers them from a FindResultArray. A cut
// number always shows whole: one too wide for its column widens that column
// to the left in its row, and the name gets the rest.
//
// Everything drawn is scaled by the tool's scale, so one drawer paints the
// screen (scale 1) and paper. The 5-pixel inset of the text is not scaled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "views/glistdrawinterface.h"

class FindResultArray;
namespace rb {
class Graphics;
}

class EnzymeDrawer : public GListDrawInterface {
 public:
  // The widths of the two column titles above the list, the same in every
  // list window.
  static constexpr int kNameColumnWidth = 89;
  static constexpr int kCountColumnWidth = 34;

  // Draws s into (x, y, w, h) of the tool's draw coordinates, shortened to
  // its longest prefix with "..." when it is wider than w - 10 x scale;
  // align 0 left, 1 centred, 2 right (anything else left).
  void drawTextInRect(CDrawTool& tool, int x, int y, int w, int h, const std::string& s, int align);
  // The text drawTextInRect draws for s in `room` pixels, as measured on g.
  static std::string ShortenedText(rb::Graphics& g, const std::string& s, int room);

  int GetRowCount() override { return GetDataCount(); }
  void PaintRow(CDrawTool& tool, int row) override;
  void PaintEnd(CDrawTool&) override { printing = false; }
  void PaintBegin(CDrawTool&, bool isPrinting) override { printing = isPrinting; }

  // Row hooks; unanswered they give "", 0 or false.
  virtual std::string GetName(int /*row*/) { return {}; }
  virtual int32_t GetCount(int /*row*/) { return 0; }
  virtual int32_t GetDataCount() { return 0; }
  virtual bool IsIsoschizomer(int /*row*/) { return false; }
  virtual bool IsKeyIsoschizomer(int /*row*/) { return false; }

 protected:
  bool printing = false;
};

class ResultEnzymeDrawer : public EnzymeDrawer {
 public:
  explicit ResultEnzymeDrawer(std::shared_ptr<FindResultArray> results);

  // Leaves the results without cuts out of the row count; they stand last
  // whenever hiding is on, so row r stays entry r.
  void ShowHideZero(bool hide) { hideZero = hide; }

  int32_t GetDataCount() override;
  int32_t GetCount(int row) override;
  std::string GetName(int row) override;
  bool IsIsoschizomer(int row) override;
  bool IsKeyIsoschizomer(int row) override;

 private:
  std::shared_ptr<FindResultArray> results;
  bool hideZero = false;
};
