// IMapRowDraw: what a map row (CMapRowVG::DrawResult) asks of the source of
// its data: the cut positions of a row, which of them methylation blocks,
// and, for sources whose rows carry them, the texts of the info labels.
//
// Rows are the source's own numbers. Positions are asked for j from 0 to
// mrdCount(row) - 1; a source with labels (mrdWithInfo True) is also asked
// mrdPosition(row, mrdCount(row)), the end of the map, gives its positions
// in ascending order and is drawn on rows running from base 0 to that end.
// A source gives the same answer to the same question throughout a drawing.
#pragma once

#include <string>

class IMapRowDraw {
 public:
  virtual ~IMapRowDraw() = default;

  // The number of cut positions of the row; 0 or less means none.
  virtual int mrdCount(int row) = 0;
  // Cut position j (from 0) of the row, in bases from 0 to the sequence length.
  virtual int mrdPosition(int row, int j) = 0;
  // True when a Dam or Dcm methylation context blocks cut j.
  virtual bool mrdIsMethylation(int row, int j) = 0;
  // True when the rows carry fragment-size and info labels.
  virtual bool mrdWithInfo() = 0;
  // The info label of cut j; "" for none.
  virtual std::string mrdInfo(int row, int j) = 0;
};
