// SequencePainter: draws the sequence view's page in grid cells through a
// drawing tool, on screen and on paper alike: every item's text at its
// column, under each label a short underline and a line down to its cut,
// under each line of bases a ruler with a tick every ten bases (a long one
// after each hundredth base), and the marker lines last.
//
// Highlights are drawn apart (PaintHilites), straight on the window by
// inversion, after the content; they never reach paper or images.
#pragma once

#include "framework/color.h"
#include "seqwindow/hilitedata.h"
#include "views/cellarea.h"

class CDrawTool;
class StrPageData;

namespace SequencePainter {

// The colour of the marker lines.
constexpr rb::Color kMarkerColor{85, 85, 238};

// Paints what reaches the rows of area (its columns too, for the texts):
// the label lines coming down into them from the label rows above (the
// painting starts at the nearest row above that is neither blank nor a label
// row) and, on screen, the texts of the rows either side whose glyphs reach
// into them (CellArea::Shows); a printed page shows its own rows' texts
// only. The surface clips what lies outside the area. On screen (printing
// false) the labels of enzymes with a long CC text take longCCColor. The
// tool's Graphics keeps the colour it had.
void Paint(CDrawTool& tool, const StrPageData* page, const HiliteList& markers, bool printing, rb::Color longCCColor,
           const CellArea& area);

// Inverts every segment of hilite (sorted and merged when it was made) whose
// first row is one of rows y to y + h - 1. Drawing the same segments again
// restores the screen. It only reads the list: a paint changes no data.
void PaintHilites(CDrawTool& tool, const HiliteList& hilite, int y, int h);

}  // namespace SequencePainter
