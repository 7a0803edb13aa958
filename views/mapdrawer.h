// MapDrawer: the row drawer of restriction maps.
//
// One row is a base line over the map range with scale ticks at multiples of
// a power of ten, the user's markers as full-height lines, one short
// vertical line per cut (methylation-blocked cuts told apart), and, when the
// data source asks for them, fragment sizes under the line and a letter
// above each cut. On screen the map spans the whole sequence; in print it
// spans the print range and is drawn in the surface's colour, ticks standing
// above the line and blocked cuts marked with a diamond.
//
// The drawer holds no data: everything is asked through the virtual data
// hooks below, which a subclass answers (the list window's result map, the
// information window's map pane). An unanswered hook gives 0, false or "".
//
// Painting cost is bounded by the row's pixels, not by its cuts: each cut
// costs one position query, and a pixel column is drawn at most once per
// kind of mark, however many cuts fall on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "views/glistdrawinterface.h"

struct MapRowGeometry;

class MapDrawer : public GListDrawInterface {
 public:
  // Row drawing.
  void PaintRow(CDrawTool& tool, int row) override;
  int GetRowCount() override { return GetDataCount(); }
  void PaintBegin(CDrawTool& tool, bool printing) override;
  void PaintEnd(CDrawTool&) override { printing = false; }

  int GetSeqLength() { return GetSeqLengthLocal(); }
  // Bases between two scale ticks in the current pass.
  int GetScaleSize() const { return scaleSize; }
  static int myPow(int base, int exponent);
  void calcScaleSize(CDrawTool& tool);
  // Bases between two scale ticks for a row `width` pixels wide at `scale`:
  // on screen over the whole sequence, in print over the print range.
  int CalcScaleSize(int width, double scale, bool printing);

  // Data hooks.
  virtual int GetDataCount() { return 0; }
  virtual int GetCount(int /*row*/) { return 0; }
  // Cut position `index` of the row (the cut lies after that base). When
  // sizes are drawn it is also asked for index = GetCount and must then give
  // the end of the map.
  virtual int GetPosition(int /*row*/, int /*index*/) { return 0; }
  virtual int GetSeqLengthLocal() { return 0; }
  virtual int GetMarkerCount() { return 0; }
  virtual int GetMarker(int /*index*/) { return 0; }
  virtual int GetPrintStart() { return 0; }
  virtual int GetPrintEnd() { return 0; }
  virtual bool IsMethylation(int /*row*/, int /*index*/) { return false; }
  // Length of the segment that ends at position `index`.
  virtual int GetSize(int /*row*/, int /*index*/) { return 0; }
  virtual bool IsDrawSize() { return false; }
  virtual std::string GetPositionMark(int /*row*/, int /*index*/) { return {}; }
  virtual bool IsDrawPositionMark() { return false; }

 protected:
  int scaleSize = 0;
  bool printing = false;

 private:
  int DrawTicks(CDrawTool& tool, const MapRowGeometry& geo);
  void DrawMarkers(CDrawTool& tool, const MapRowGeometry& geo);
  // Places the row's cuts: map x in cutX_ and pixel column in cutColumns_
  // (kNoColumn for cuts outside the range); the column scratch then spans
  // the columns of the cuts.
  void CollectCuts(CDrawTool& tool, const MapRowGeometry& geo, int row);
  void MarkCutColumns(int row, bool lastKindOnly);
  void DrawColumnRuns(CDrawTool& tool, uint8_t mask, double yTop, double yBottom);
  void DrawCutsOnScreen(CDrawTool& tool, const MapRowGeometry& geo, int row);
  void DrawCutsInPrint(CDrawTool& tool, const MapRowGeometry& geo, int row);
  void DrawSizes(CDrawTool& tool, const MapRowGeometry& geo, int row);
  void DrawPositionMarks(CDrawTool& tool, const MapRowGeometry& geo, int row, int tickHalf);
  // Clears the per-column scratch for the row's pixel span.
  void ResetColumns(CDrawTool& tool, const MapRowGeometry& geo);
  // Marks `column` in the scratch with bit `flag`; false when it was marked.
  bool TakeColumn(int column, uint8_t flag);

  // Scratch reused from row to row, so painting allocates nothing per cut.
  std::vector<int32_t> cutColumns_;
  std::vector<double> cutX_;
  std::vector<int32_t> lastCutAt_;
  std::vector<uint8_t> columnFlags_;
  int firstColumn_ = 0;
};
