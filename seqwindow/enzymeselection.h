// EnzymeSelection: the highlight segments of a selected enzyme label and
// the hit test that finds a label under a click, over a laid-out page.
//
// A selected label contributes: its name (on its label row); its
// recognition site on the sequence row of every line the site touches; and,
// when the complementary strand is shown, each site part again on the
// complement row and a vertical mark at the cut on that strand, in the
// block end row under it. The cut on the top strand needs no segment: the
// label's own line shows it.
#pragma once

#include <cstdint>
#include <string>

#include "seqwindow/hilitedata.h"

class Enzyme;
class StrPageData;

class EnzymeSelection {
 public:
  // A label as the selection reads it.
  struct Label {
    int32_t x = 0;
    int32_t textLength = 0;
    int32_t flags = 0;
    const Enzyme* enzyme = nullptr;
  };

  // circular: the molecule is circular. A site or a cut beyond the first or
  // the last line is looked for at the other end of the page only then; on
  // a linear molecule such a part adds nothing.
  EnzymeSelection(const StrPageData& page, int32_t showMode, bool circular)
      : page_(page), showMode_(showMode), circular_(circular) {}

  // Item index of row `row` of page as a Label.
  static Label LabelAt(const StrPageData& page, int32_t row, int32_t index);

  // Appends the segments of label, standing in page row `row`, to hilite;
  // sorts hilite when sortAfter. It walks only the lines the label's site
  // and cut reach, which the catalogue keeps within a few thousand bases of
  // the label whatever the sequence's length: a click's selection of one
  // label is short and does not yield.
  void SelectLabel(const Label& label, int32_t row, HiliteList& hilite, bool sortAfter) const;
  // Replaces hilite by the segments of every label (first and second cuts)
  // whose enzyme is called name, letter case ignored, sorted.
  void SelectAll(const std::string& name, HiliteList& hilite) const;

  // The label under the cell (x, y) of the page: true with row and item
  // index set when a label's text covers that cell.
  static bool HitLabel(const StrPageData& page, double x, double y, int32_t& row, int32_t& index);

 private:
  struct Line {
    int32_t row = -1;
    int32_t firstColumn = 0;
    int32_t bases = 0;
  };
  // The sequence line of page row r, or none (row -1).
  Line lineAt(int32_t r) const;
  // The next sequence line from row r on (step -1 upwards, +1 downwards),
  // going on at the other end of the page on a circular molecule; none when
  // there is no further line.
  Line walk(int32_t r, int step, int& endsPassed) const;
  void addSitePart(HiliteList& hilite, int32_t row, int32_t column, int32_t length) const;

  const StrPageData& page_;
  int32_t showMode_;
  bool circular_;
};
