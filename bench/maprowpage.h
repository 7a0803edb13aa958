// The restriction map of a search as one vector page, laid out as the
// list-window image lays out its map: one row per result (results without
// cuts left out), each row a ruler, the markers and the cut marks in three
// layers of a layered stack, 20 pixels high, the map `mapWidth` pixels wide
// with a 10-pixel margin on each side. Shared by the vector benchmark and
// the maprow-picture tool.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "core/findresultarray.h"
#include "framework/group2d.h"
#include "framework/picture.h"
#include "framework/scheduler.h"
#include "vector/clayeredsvg.h"
#include "vector/cmaprowvg.h"
#include "vector/imaprowdraw.h"

// The rows of a result array as map rows: a dual-cut result offers both
// cuts of each site, the second at the site's first cut + its offset.
class ResultMapRows : public IMapRowDraw {
 public:
  explicit ResultMapRows(const FindResultArray& results) : results_(results) {}
  int mrdCount(int row) override {
    const FindResult& r = *results_.data[size_t(row)];
    return r.GetPosCount() * (r.isDual ? 2 : 1);
  }
  int mrdPosition(int row, int j) override {
    const FindResult& r = *results_.data[size_t(row)];
    if (!r.isDual) return r.GetPos(j);
    return r.GetPos(j / 2) + (j % 2 == 1 ? r.dualOffset : 0);
  }
  bool mrdIsMethylation(int row, int j) override {
    const FindResult& r = *results_.data[size_t(row)];
    return r.IsMet(r.isDual ? j / 2 : j);
  }
  bool mrdWithInfo() override { return false; }
  std::string mrdInfo(int, int) override { return ""; }

 private:
  const FindResultArray& results_;
};

// A power of ten of bases between ticks, about 50 pixels apart.
inline int MapRowRulerStep(int mapWidth, int length) {
  long long n = static_cast<long long>(50.0 / mapWidth * length);
  int k = 0;
  while (n >= 10) {
    n /= 10;
    ++k;
  }
  if (n > 1) ++k;
  return static_cast<int>(std::pow(10, k));
}

struct MapRowPage {
  std::unique_ptr<CLayeredSVG> stack;
  std::unique_ptr<rb::Picture> page;  // depth 0, holding the page's objects
};

// `results` sorted with the rows to draw first; `rows` of them are drawn.
inline MapRowPage BuildMapRowPage(const FindResultArray& results, int rows, int length, int mapWidth,
                                  const std::vector<int>& markers) {
  MapRowPage made;
  made.stack = std::make_unique<CLayeredSVG>();
  CLayeredSVG& stack = *made.stack;
  stack.SetWidth(mapWidth);
  stack.SetXYgrid(1.0, 20.0);
  stack.Clear();
  stack.SetCount(3);
  const int step = MapRowRulerStep(mapWidth, length);
  ResultMapRows source(results);
  for (int row = 0; row < rows; ++row) {
    for (int layer = 0; layer < 3; ++layer) {
      auto map = std::make_shared<CMapRowVG>();
      map->SetHeight(1);
      map->SetDrawStart(0);
      map->SetDrawEnd(length);
      map->SetZoomRatio(1.0);
      stack.NthLayer(layer).Append(map);
      if (layer == 0) map->DrawRuler(step);
      if (layer == 1) map->DrawMarker(markers);
      if (layer == 2) map->DrawResult(source, row);
      rb::YieldToScheduler();
    }
  }
  made.page = std::make_unique<rb::Picture>(mapWidth + 20, stack.HeightPixels(), 0);
  auto objects = std::make_shared<rb::Group2D>();
  auto selection = stack.GetSelection(0, 0, mapWidth, rows);
  selection->SetX(10);
  objects->Append(selection);
  made.page->SetObjects(objects);
  return made;
}

// The page drawn into a bitmap of `depth` bits, as an image file holds it.
inline std::unique_ptr<rb::Picture> MapRowBitmap(const rb::Picture& page, int depth) {
  auto bitmap = std::make_unique<rb::Picture>(page.Width(), page.Height(), depth);
  bitmap->Graphics()->DrawPicture(page, 0, 0, -10000, -10000, 0, 0, -10000, -10000);
  return bitmap;
}

// The page as a vector picture to save as PICT: depth 1, the same objects.
inline std::unique_ptr<rb::Picture> MapRowVector(const rb::Picture& page) {
  auto vector = std::make_unique<rb::Picture>(page.Width(), page.Height(), 1);
  vector->SetObjects(page.Objects());
  return vector;
}
