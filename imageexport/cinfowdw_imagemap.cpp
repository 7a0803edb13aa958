// The information map image: the group's enzyme list over one map row of
// the group, one picture.
#include <memory>

#include "app/progresswindow.h"
#include "framework/group2d.h"
#include "framework/mousecursor.h"
#include "framework/rbstring.h"
#include "framework/runtimeexception.h"
#include "framework/scheduler.h"
#include "imageexport/cinfowdw_image.h"
#include "imageexport/clistwdw_image.h"
#include "imageexport/iinfowdw_image.h"
#include "imageexport/imagepage_.h"
#include "vector/cmaprowvg.h"
#include "vector/cstringshape.h"
#include "vector/cvectorgraphics.h"
#include "vector/imaprowdraw.h"

namespace {

// Side margin at scale 1; SaveMapImage multiplies it, like the row height below, by the image's
// scale.
constexpr int kMarginPx = 10;
constexpr int kMapRowPx = 40;
constexpr int kBitmapDepth = 32;

}  // namespace

// The same ruler as the list window's map image.
int32_t CInfoWdw_Image::Calc_ScaleSize(int32_t widthPx, int32_t length, double scale, bool printing) {
  return CListWdw_Image::Calc_ScaleSize(widthPx, length, scale, printing);
}

// The list wraps at the map's width in pixels, measured in the stripe's font.
std::vector<CInfoWdw_Image::ListPlace> CInfoWdw_Image::MapListPlaces(const CVectorGraphics& vg) {
  // vg needs its font, its width and a one-pixel column before this call, since x and vg.Width()
  // are compared as pixel counts. An x of 0 means nothing stands yet, so the first item is placed
  // without a width test, however wide it is.
  const int32_t count = Data().iwiCount();
  std::vector<ListPlace> places;
  int32_t x = 0;
  int32_t row = 0;
  for (int32_t i = 0; i < count; ++i) {
    const std::string item = ListItem(i, count);
    const int32_t joined = vg.StringWidthPixels(", " + item);
    if (x == 0) {
      places.push_back({item, 0, row});
      x = vg.StringWidthPixels(item);
    } else if (x + joined > vg.Width()) {
      // The test counts the separator, but the moved item drops it: with a width of 500 and x at
      // 450, a joined width of 60 gives 510, so the item opens the next row and x restarts at its
      // own width.
      places.push_back({item, 0, ++row});
      x = vg.StringWidthPixels(item);
    } else {
      places.push_back({", " + item, double(x), row});
      x += joined;
    }
    rb::YieldToScheduler();
  }
  return places;
}

ImageSaveResult CInfoWdw_Image::SaveMapImage(const rb::FolderItem& file, int32_t imageType, const std::string& font,
                                             int32_t size, int32_t mapWidthPx, const std::string& title,
                                             ProgressWindow* progress) {
  rb::WatchCursor watch;
  if (progress) progress->SetMaximum(0);
  if (mapData_ == nullptr) throw rb::NilObjectException("The image has no map data.");
  const double scale = ImagePage_::ImagePage_Scale(imageType);
  const int width = rb::ToInteger((mapWidthPx + 2 * kMarginPx) * scale);
  const int32_t mapWidth = rb::ToInteger(mapWidthPx * scale);
  const double margin = kMarginPx * scale;

  // The list: one column a pixel, rows of the font's height.
  auto list = std::make_shared<CVectorGraphics>();
  list->SetScaleWithFont(font, size * scale, false, false, false);
  // Replaces the font's column with one of a pixel, so it comes after the font is set; the width
  // and the x of each place then count pixels.
  list->SetXgrid(1.0);
  list->SetWidth(mapWidth);
  list->SetFill(100);
  list->SetFillColor(rb::kBlack);
  list->SetAlignment(ShapeAlignLeft + ShapeAlignTop);
  const std::vector<ListPlace> places = MapListPlaces(*list);
  const int32_t lastListRow = places.empty() ? 0 : places.back().row;
  list->SetHeight(lastListRow);

  // The map row stands a spare row below the list's last line.
  std::shared_ptr<CStringShape> titleShape, dateShape;
  const int headerHeight = 3 * ImagePage_::ImagePage_Header(title, width, width - margin, scale, titleShape, dateShape);
  // With a last list row of 2, rows 0 to 2 take three heights and the spare row one more, so the
  // map starts four row heights under the header.
  const double mapY = headerHeight + (lastListRow + 2) * list->Ygrid();
  const int height = rb::ToInteger(mapY + kMapRowPx * scale);
  if (const std::string why = ImagePage_::RefusedPageSize(imageType, width, height); !why.empty()) {
    return ImageSaveResult::Failed(why);
  }

  for (const ListPlace& item : places) list->DrawString(item.text, item.x, item.row);
  // The index one past the last cut is asked for, and its answer is taken as the molecule's
  // length: it ends the drawn span and sets the ruler's step.
  const int32_t length = mapData_->mrdPosition(0, mapData_->mrdCount(0));
  auto map = std::make_shared<CMapRowVG>();
  map->SetXYgrid(1.0, kMapRowPx * scale);
  map->SetWidth(mapWidth);
  map->SetHeight(1);
  map->SetDrawStart(0);
  map->SetDrawEnd(length);
  map->SetZoomRatio(scale);
  map->SetPrinting(false);
  // mapWidth already holds the scale and the tick distance is multiplied by it too, so the step is
  // the same at other scales, apart from rounding.
  map->DrawRuler(Calc_ScaleSize(mapWidth, length, scale, false));
  map->DrawResult(*mapData_, 0);

  auto page = std::make_shared<rb::Group2D>();
  page->Append(titleShape);
  page->Append(dateShape);
  list->SetX(margin);
  list->SetY(headerHeight);
  page->Append(list);
  map->SetX(margin);
  map->SetY(mapY);
  page->Append(map);
  return ImagePage_::ImagePage_SavePicture(file, imageType, scale, width, height, page, kBitmapDepth, true);
}
