// EnzymeInfoBlock: the catalogue details of one enzyme laid out in grid
// cells of a fixed-pitch font, as the "Enzyme Information" tab shows them
// and the printout prints them.
//
// A block has a heading row (the display name when asked, "Recognition" and
// the site), one six-row section per vendor holding a record of the enzyme
// (supplied buffer, reaction temperature, activity in the vendor's buffers,
// codes and units, last update) and, from column 74, the Dam and Dcm
// methylation lines and the star activity. A key isoschizomer's catalogue
// comment is laid out by its own call, above its block. Every text's width
// is its byte length, one column per byte.
//
// Both calls return rows, so callers stack a comment and blocks and find
// page breaks before drawing: with no tool nothing is drawn and the same
// rows come back (the vendors are still asked). With an area, only the
// texts that can reach it are drawn (a pane's paint); with a page's rows,
// only the texts whose row lies in them (a printed page).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "infowindow/pagebreaks.h"
#include "views/cellarea.h"

class CDrawTool;
class Enzyme;
class EnzymeArray;
class VendorCatalogue;

class EnzymeInfoBlock {
 public:
  // Where the texts of the calls made while it is noted lie, so a page can
  // break between lines: the row of every text, and the first row of every
  // vendor section.
  struct Lines {
    std::vector<double> textRows;
    std::vector<int32_t> sectionRows;
  };

  // comments: the catalogue whose comments are shown (may be null: none);
  // ratioJText: the rows one comment line takes (a row and one pixel).
  EnzymeInfoBlock(VendorCatalogue& vendors, const EnzymeArray* comments, double ratioJText);

  // Lays out e's block with its top-left cell at (x, y) and returns the
  // first row below it; withName heads it with e's underlined display name.
  int32_t DrawEnzymeInfo(const Enzyme& e, CDrawTool* tool, int32_t x, int32_t y, bool withName,
                         const CellArea* area = nullptr);
  int32_t DrawEnzymeInfo(const Enzyme& e, CDrawTool& tool, int32_t x, int32_t y, bool withName,
                         const PageBreaks::PageRows& page);
  // Lays out the wrapped comment of a key isoschizomer from (x, y), a line
  // every ratioJText rows, and returns the rows it takes; 0 for any other
  // enzyme or an empty comment.
  int32_t DrawEnzymeComment(const Enzyme& e, CDrawTool* tool, int32_t x, int32_t y, const CellArea* area = nullptr);
  int32_t DrawEnzymeComment(const Enzyme& e, CDrawTool& tool, int32_t x, int32_t y, const PageBreaks::PageRows& page);

  // Notes the texts of every call from now on in lines, drawn or measured;
  // nullptr stops.
  void NoteLines(Lines* lines) { lines_ = lines; }

  // The comment hard-wrapped at 100 columns (CR breaks), "" for none.
  std::string WrappedComment(const Enzyme& e) const;
  // The comment's number of lines.
  static int32_t LineCount(const std::string& wrapped);

 private:
  // What a call draws on: a tool, and the area or page rows that limit it.
  struct Target {
    CDrawTool* tool = nullptr;
    const CellArea* area = nullptr;
    const PageBreaks::PageRows* page = nullptr;
  };
  int32_t layOutInfo(const Enzyme& e, const Target& target, int32_t x, int32_t y, bool withName);
  int32_t layOutComment(const Enzyme& e, const Target& target, int32_t x, int32_t y);
  void draw(const std::string& text, double x, double y, bool underline = false);
  int32_t drawVendorSection(int32_t vendor, double x, double v);
  void drawMethylation(const Enzyme& e, double x, double y);

  VendorCatalogue& vendors_;
  const EnzymeArray* comments_;
  double ratioJText_;
  // The target of the call in progress.
  Target target_;
  Lines* lines_ = nullptr;
};
