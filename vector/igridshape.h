// IGridShape: an object laid out in grid units that can be given a new grid.
//
// A grid is a column width (Xgrid) and a row height (Ygrid) in pixels; a
// position at column c, row r lies at pixel (c x Xgrid, r x Ygrid). When an
// object is given a new grid it moves and sizes its pixels so that its
// positions and sizes in grid units stay what they were. A stripe hands its
// new grid to each of its shapes through this interface.
#pragma once

class IGridShape {
 public:
  virtual ~IGridShape() = default;

  // Sets the column width, keeping the row height.
  virtual void SetXgrid(double value) = 0;
  virtual double Xgrid() const = 0;
  // Sets the row height, keeping the column width.
  virtual void SetYgrid(double value) = 0;
  virtual double Ygrid() const = 0;
  // Sets both and brings the object's pixels in line with them. A size of 0
  // or below is no grid: the call changes nothing.
  virtual void SetXYgrid(double x, double y) = 0;
};

// True when (x, y) can be a grid: both sizes above 0.
inline bool IsGrid(double x, double y) { return x > 0.0 && y > 0.0; }
