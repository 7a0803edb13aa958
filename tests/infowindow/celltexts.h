// Reads back what a painter drew through a grid tool on a recording
// Graphics, in cells: 6 x 12 pixel cells, text ascent 11, so a text drawn
// with its top at row r has its baseline at pixel 12 r + 10.
#pragma once

#include <string>
#include <vector>

#include "support/textsapart.h"
#include "views/cgriddrawtool.h"
#include "views/recordinggraphics.h"

namespace infotest {

constexpr int kCellWidth = 6;
constexpr int kCellHeight = 12;

struct CellText {
  std::string text;
  double col;
  double row;
  rb::Color color;
  bool underline;
};

// A grid tool drawing on the recording graphics g.
inline void BindGridTool(CGridDrawTool& tool, RecordingGraphics& g) {
  tool.SetGraphics(&g);
  tool.SetElemSize(kCellWidth, kCellHeight);
}

inline std::vector<CellText> Texts(const RecordingGraphics& g) {
  std::vector<CellText> out;
  for (const DrawCall& c : g.Only("text")) {
    out.push_back(
        {c.text, double(c.x1) / kCellWidth, double(c.y1 - (g.ascent - 1)) / kCellHeight, c.color, c.underline});
  }
  return out;
}

// The texts where they stand, for testsupport::TextsNotApart.
inline std::vector<testsupport::ColumnText> ColumnTexts(const RecordingGraphics& g) {
  std::vector<testsupport::ColumnText> out;
  for (const CellText& t : Texts(g)) out.push_back({t.text, t.col, static_cast<int>(t.row)});
  return out;
}

// "text@col,row" for each text, in drawing order.
inline std::vector<std::string> Placed(const RecordingGraphics& g) {
  std::vector<std::string> out;
  for (const CellText& t : Texts(g)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "@%g,%g", t.col, t.row);
    out.push_back(t.text + buf);
  }
  return out;
}

}  // namespace infotest
