// The fragment-length image: the group's enzyme list over the table of cut
// positions and fragment sizes, one picture.
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/fragmentlengthcolumns.h"
#include "app/progresswindow.h"
#include "core/enzyme.h"
#include "core/enzymemark.h"
#include "framework/group2d.h"
#include "framework/mousecursor.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "imageexport/cinfowdw_image.h"
#include "imageexport/iinfowdw_image.h"
#include "imageexport/imagepage_.h"
#include "vector/cstringshape.h"
#include "vector/cvectorgraphics.h"

namespace {

constexpr int kMinTableColumns = 100;
constexpr int kBitmapDepth = 32;

}  // namespace

// Columns and rows of the table, all from the data source's counts and
// texts, so that the picture's size is known before a text is drawn.
struct CInfoWdw_Image::LengthLayout {
  int32_t positions = 0;  // n, the cut positions
  bool circular = false;
  int32_t positionWidth = 0;  // W: the widest number and a blank column
  int32_t headWidth = 0;      // H: "n sites" and 2 (linear: at least "Band Size" and 2)
  int32_t tableWidth = 0;     // T, at least 100 columns
  std::vector<ListPlace> list;
  int32_t lastListRow = 0;  // r
  // The row of the last table row, "Sorted".
  int32_t Height() const { return lastListRow + 5; }
};

std::string CInfoWdw_Image::ListItem(int32_t i, int32_t count) {
  const Enzyme& e = Data().iwiEnzyme(i);
  const std::string mark = EnzymeMark(i, count);
  return (mark.empty() ? "" : mark + ".") + e.GetNameWithCC() + " " + e.seq_text;
}

CInfoWdw_Image::LengthLayout CInfoWdw_Image::Calc_LengthLayout() {
  IInfoWdw_Image& data = Data();
  LengthLayout l;
  l.positions = data.iwiLengthCount();
  l.circular = data.iwiIsCircular();
  // Without a cut there is no last position: the columns hold nothing.
  l.positionWidth =
      l.positions > 0 ? FragmentLengthItemWidth(data.iwiLength(l.positions - 1), data.iwiSortedSize(0)) : 2;
  l.headWidth = rb::LenB(rb::Str(l.positions) + " sites") + 2;
  if (!l.circular) l.headWidth = std::max(l.headWidth, rb::LenB("Band Size") + 2);
  l.tableWidth = l.circular ? rb::ToInteger(std::ceil(l.headWidth + l.positionWidth * (l.positions + 0.5)))
                            : l.headWidth + l.positionWidth * (l.positions + 1);
  l.tableWidth = std::max(l.tableWidth, kMinTableColumns);

  // The list: items joined by ", ", a new line for an item that would pass
  // the table's width (the first item of a line stands however wide).
  const int32_t count = data.iwiCount();
  int32_t col = 0;
  int32_t row = 0;
  for (int32_t i = 0; i < count; ++i) {
    const std::string item = ListItem(i, count);
    if (col == 0) {
      l.list.push_back({item, 0, row});
      col = rb::LenB(item);
    } else if (col + rb::LenB(item) + 2 > l.tableWidth) {
      l.list.push_back({item, 0, ++row});
      col = rb::LenB(item);
    } else {
      l.list.push_back({", " + item, double(col), row});
      col += rb::LenB(item) + 2;
    }
    rb::YieldToScheduler();
  }
  l.lastListRow = row;
  return l;
}

void CInfoWdw_Image::Build_LengthVG(CVectorGraphics& vg) {
  IInfoWdw_Image& data = Data();
  vg.SetFill(100);
  vg.SetFillColor(rb::kBlack);
  vg.SetAlignment(ShapeAlignLeft + ShapeAlignTop);
  const LengthLayout l = Calc_LengthLayout();
  vg.SetWidth(l.tableWidth);
  for (const ListPlace& item : l.list) vg.DrawString(item.text, item.x, item.row);

  const int32_t r = l.lastListRow;
  const int32_t n = l.positions;
  const double w = l.positionWidth;
  vg.DrawString(rb::Str(n) + " sites", 0, r + 2);
  vg.DrawString("Band Size", 0, r + 4);
  vg.DrawString("Sorted", 0, r + 5);
  const auto drawSizes = [&](int32_t k, double col) {
    vg.DrawString(rb::Str(data.iwiSize(k)), col, r + 4);
    vg.DrawString(rb::Str(data.iwiSortedSize(k)), col, r + 5);
  };
  // Linear: each cut stands half a column between the fragments it
  // separates, the first fragment before the first cut. Circular: each
  // fragment half a column right of the cut that opens it.
  double p = l.headWidth + 1;
  double s = l.headWidth + 1;
  int32_t k = 0;
  if (!l.circular) {
    p += w * 0.5;
    if (n > 0) drawSizes(k++, s);
    s += w;
  } else {
    s += w * 0.5;
  }
  for (int32_t i = 0; i < n; ++i) {
    vg.DrawString(rb::Str(data.iwiLength(i)) + data.iwiLengthStr(i).substr(0, 1), p, r + 2);
    drawSizes(k++, s);
    p += w;
    s += w;
    rb::YieldToScheduler();
  }
  vg.SetHeight(l.Height());
}

ImageSaveResult CInfoWdw_Image::SaveLengthImage(const rb::FolderItem& file, int32_t imageType, const std::string& font,
                                                int32_t size, const std::string& title, ProgressWindow* progress) {
  rb::WatchCursor watch;
  if (progress) progress->SetMaximum(0);
  const double scale = ImagePage_::ImagePage_Scale(imageType);
  auto vg = std::make_shared<CVectorGraphics>();
  vg->SetUseOldRenderer(true);
  vg->SetScaleWithFont(font, size * scale, false, false, false);

  // The table plus an empty column on each side, under three title heights,
  // with two spare rows: refused before anything is drawn when no file of
  // the chosen kind can hold it (a group with many cuts is very wide).
  const LengthLayout l = Calc_LengthLayout();
  const int width = rb::ToInteger((l.tableWidth + 2) * vg->Xgrid());
  std::shared_ptr<CStringShape> titleShape, dateShape;
  const int headerHeight =
      3 * ImagePage_::ImagePage_Header(title, width, width - vg->Xgrid(), scale, titleShape, dateShape);
  const int height = rb::ToInteger(headerHeight + (l.Height() + 2) * vg->Ygrid());
  if (const std::string why = ImagePage_::RefusedPageSize(imageType, width, height); !why.empty()) {
    return ImageSaveResult::Failed(why);
  }

  Build_LengthVG(*vg);
  auto page = std::make_shared<rb::Group2D>();
  page->Append(titleShape);
  page->Append(dateShape);
  vg->SetY(headerHeight);
  vg->SetX(vg->Xgrid());
  page->Append(vg);
  return ImagePage_::ImagePage_SavePicture(file, imageType, scale, width, height, page, kBitmapDepth, true);
}
