// CLayeredSVG: stripe stacks laid over each other and cut into pages
// together, so that each kind of mark can be built in a stack of its own
// and still land on the same page in a fixed drawing order.
//
// The object is itself layer 0; further CStripedVG layers follow it. Grid,
// width, renderer flag and clearing reach every layer; appending, measuring
// and the other stack operations act on layer 0 alone. Count counts layers.
// A page is layer 0's selection with each further active layer's selection
// laid over it as one group, in layer order.
#pragma once

#include <memory>
#include <vector>

#include "vector/cstripedvg.h"

class CLayeredSVG : public CStripedVG {
 public:
  // One layer, itself, active.
  CLayeredSVG();
  ~CLayeredSVG() override;

  int Count() const override;
  // Adds active layers (with this stack's renderer flag, width and grid, or
  // its font when the grid was last taken from one) or drops the last ones;
  // below 1 counts as 1.
  void SetCount(int layers);
  // Layer i: this stack for 0; OutOfBoundsException outside 0..Count-1.
  CStripedVG& NthLayer(int i);
  void SetActive(int layer, bool active);
  bool Active(int layer) const;

  std::shared_ptr<rb::Group2D> GetSelection(int col, int row, int ncols, int nrows) const override;
  void SetXYgrid(double x, double y) override;
  void SetXYgridWithFont(const std::string& font, double size, bool bold, bool italic, bool underline) override;
  void SetWidth(int columns) override;
  void Clear() override;
  void SetUseOldRenderer(bool on) override;

 private:
  void CheckLayer(int i) const;

  std::vector<std::unique_ptr<CStripedVG>> layers_;
  std::vector<bool> activeLayers_{true};
  bool withFont_ = false;
};
