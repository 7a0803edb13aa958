/*
 * Draws the found enzymes as a picture, with names and cut counts on the left and a map row for
 * each on the right. SetResult comes first; the two sides are then built as separate stacks from
 * the same rows at the same row height, which keeps an enzyme's name level with its map. The class
 * is also the data source of its own map rows: DrawResult is handed this object and a row number,
 * and the mrd methods answer from the results. SaveImage builds both stacks, works out the page
 * breaks and hands everything to ImagePage_Save.
 */
#include "imageexport/clistwdw_image.h"

#include <algorithm>
#include <cmath>

#include "core/findresultarray.h"
#include "framework/job.h"
#include "framework/mousecursor.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "framework/stringshape.h"
#include "imageexport/imagepage_.h"
#include "imageexport/imagetypeword.h"
#include "vector/clayeredsvg.h"
#include "vector/cmaprowvg.h"
#include "vector/cstringshape.h"
#include "vector/cstripedvg.h"
#include "vector/cvectorgraphics.h"
#include "vector/mfont.h"

namespace {
constexpr double kRowPixels = 20.0;
}  // namespace

void CListWdw_Image::SetResult(const FindResultArray* results, bool hideZero, const std::vector<int32_t>& markers,
                               int32_t seqLength, bool circular) {
  // Only the pointer is kept, so the results must outlive every later call that reads them.
  mResult = results;
  mHideZero = hideZero;
  mMarker = markers;
  seqLength_ = seqLength;
  circular_ = circular;
}

// Checks neither the pointer nor the index; callers test mResult first and keep i within the
// results.
const FindResult& CListWdw_Image::Row(int32_t i) const { return *mResult->data[size_t(i)]; }

int32_t CListWdw_Image::PageHeight() const {
  if (mResult == nullptr) return 0;
  const auto all = int32_t(mResult->data.size());
  // Hiding only shortens the count, so it relies on the results without a cut standing last: of 50
  // results with 12 zeros, rows 0 to 37 are shown.
  return mHideZero ? all - mResult->GetZeroCount() : all;
}

int32_t CListWdw_Image::Count(int32_t i) const { return mResult ? Row(i).score : 0; }

std::string CListWdw_Image::Name(int32_t i) const { return mResult ? Row(i).info->GetNameWithCC() : std::string(); }

bool CListWdw_Image::IsIsoschizomer(int32_t i) const { return mResult && Row(i).info->IsIsoschizomer(); }

bool CListWdw_Image::IsKeyIsoschizomer(int32_t i) const { return mResult && Row(i).info->IsKeyIsoshizomer(); }

int32_t CListWdw_Image::Calc_NameMinimumWidth(double scale, int32_t& nameWidth, int32_t& countWidth) const {
  rb::StringShape measure;
  measure.SetTextFont("System");
  measure.SetTextSize(10 * scale);
  nameWidth = 0;
  countWidth = 0;
  for (int32_t i = 0; i < PageHeight(); ++i) {
    measure.SetText(Name(i));
    nameWidth = std::max(nameWidth, int32_t(MFont::StringWidth(measure, false)));
    measure.SetText(rb::Str(Count(i)));
    countWidth = std::max(countWidth, int32_t(MFont::StringWidth(measure, false)));
    rb::YieldToScheduler();
  }
  return nameWidth + countWidth;
}

std::unique_ptr<CStripedVG> CListWdw_Image::EnzymeSVG(double scale, bool printing) const {
  auto stack = std::make_unique<CStripedVG>();
  if (mResult == nullptr) return stack;
  stack->SetXYgrid(1.0, kRowPixels * scale);
  int32_t nameWidth = 0;
  int32_t countWidth = 0;
  Calc_NameMinimumWidth(scale, nameWidth, countWidth);
  // The gap of 10 is taken off again in Build_NameSVG, so both must change together. Names 80 wide
  // and counts 20 wide give countX 90 and a stack width of 110, from which 80 and 20 are recovered
  // there.
  const int32_t countX = nameWidth + 10;
  stack->SetWidth(countX + countWidth);
  Build_NameSVG(countX, *stack, scale, printing);
  return stack;
}

void CListWdw_Image::Build_NameSVG(int32_t countX, CStripedVG& svg, double scale, bool) const {
  svg.Clear();
  const double nameMax = countX - 10;
  const double countWidth = svg.WidthPixels() - countX;
  for (int32_t i = 0; i < PageHeight() && !rb::Job::StopAsked(); ++i) {
    auto stripe = std::make_shared<CVectorGraphics>();
    svg.Append(stripe);
    stripe->SetHeight(1);
    stripe->SetTextFont("System");
    stripe->SetTextSize(10 * scale);
    stripe->SetFill(100);
    stripe->SetFillColor(rb::RGB(0, 0, 0));
    // As the list: a group member underlined, one that is not the key also
    // italic.
    stripe->SetUnderline(IsIsoschizomer(i));
    stripe->SetItalic(IsIsoschizomer(i) && !IsKeyIsoschizomer(i));
    stripe->SetAlignment(ShapeAlignLeft + ShapeAlignMiddle);
    // A stripe is one grid row high, so 0.5 with middle alignment centres the text vertically.
    stripe->DrawStringIn(Name(i), 5.0, 0.5, nameMax, 0, -1, "", -1);
    stripe->SetUnderline(false);
    stripe->SetItalic(false);
    stripe->SetAlignment(ShapeAlignCenter + ShapeAlignMiddle);
    stripe->DrawStringIn(rb::Str(Count(i)), countX + countWidth / 2, 0.5, countWidth, 0, -1, "", -1);
    rb::YieldToScheduler();
  }
}

std::unique_ptr<CLayeredSVG> CListWdw_Image::MapSVG(int32_t widthPx, int32_t start, int32_t end, double scale,
                                                    bool printing, int32_t& step) {
  auto stack = std::make_unique<CLayeredSVG>();
  stack->SetWidth(widthPx);
  stack->SetXYgrid(1.0, kRowPixels * scale);
  Build_MapSVG(start, end, *stack, step, scale, printing);
  return stack;
}

void CListWdw_Image::Build_MapSVG(int32_t start, int32_t end, CLayeredSVG& svg, int32_t& step, double scale,
                                  bool printing) {
  svg.Clear();
  step = Calc_ScaleSize(svg.WidthPixels(), end - start, scale, printing);
  svg.SetCount(3);
  for (int32_t i = 0; i < PageHeight() && !rb::Job::StopAsked(); ++i) {
    // Each enzyme gets a row in all three layers, so row i is the same enzyme in each. A stop is
    // noticed only between enzymes, which keeps the layers equally long.
    for (int layer = 0; layer < 3; ++layer) {
      auto row = std::make_shared<CMapRowVG>();
      row->SetHeight(1);
      row->SetDrawStart(start);
      row->SetDrawEnd(end);
      row->SetZoomRatio(scale);
      row->SetPrinting(printing);
      svg.NthLayer(layer).Append(row);
      if (layer == 0) {
        row->DrawRuler(step);
      } else if (layer == 1) {
        row->DrawMarker(mMarker);
      } else {
        row->DrawResult(*this, i);
      }
      rb::YieldToScheduler();
    }
  }
}

int32_t CListWdw_Image::Calc_ScaleSize(int32_t widthPx, int32_t length, double scale, bool) {
  if (widthPx < 1) return 1;
  const int32_t tickPixels = rb::ToInteger(50.0 * scale);
  // The bases covered by one tick distance, 50 pixels at scale 1. The loop reduces them to their
  // leading digit and counts the powers of ten: 800 pixels over 64000 bases give 4000, so n ends
  // at 4 and k at 3.
  int64_t n = int64_t(std::trunc(double(tickPixels) / widthPx * length));
  int k = 0;
  while (n >= 10) {
    n /= 10;
    ++k;
  }
  // A leading digit above 1 goes up to the next power, so 4000 becomes a step of 10000. A leading
  // 1 stays, so 1900 gives 1000 and ticks somewhat closer than the tick distance. An n of 0 gives
  // a step of 1.
  if (n > 1) ++k;
  // 10^9 is the largest power of ten an Integer holds.
  return int32_t(std::pow(10.0, std::min(k, 9)));
}

int CListWdw_Image::mrdCount(int row) {
  if (mResult == nullptr) return 0;
  const FindResult& r = Row(row);
  // A dual result has two cuts at each position, numbered in pairs; mrdPosition and
  // mrdIsMethylation halve j to get back to the position.
  return r.isDual ? r.GetPosCount() * 2 : r.GetPosCount();
}

int CListWdw_Image::mrdPosition(int row, int j) {
  if (mResult == nullptr) return 0;
  const FindResult& r = Row(row);
  int64_t cut = r.GetPos(r.isDual ? j / 2 : j);
  // An odd j is the second cut of its pair: j = 5 reads position 2 and adds the offset. The sum is
  // kept in 64 bits until PlaceCut fits it to the sequence; a cut it cannot place is reported as
  // -1.
  if (r.isDual && j % 2 == 1) cut += r.dualOffset;
  int32_t place = 0;
  return FindResultArray::PlaceCut(cut, seqLength_, circular_, place) ? place : -1;
}

bool CListWdw_Image::mrdIsMethylation(int row, int j) {
  if (mResult == nullptr) return false;
  const FindResult& r = Row(row);
  return r.IsMet(r.isDual ? j / 2 : j);
}

ImageSaveResult CListWdw_Image::SaveImage(const rb::FolderItem& file, int32_t imageType, int32_t start, int32_t end,
                                          int32_t mapWidthPx, const std::string& title, const std::string& info,
                                          ProgressWindow* progress) {
  rb::WatchCursor watch;
  const double s = ImagePage_::ImagePage_Scale(imageType);
  const std::unique_ptr<CStripedVG> names = EnzymeSVG(s, false);
  int32_t step = 1;
  const std::unique_ptr<CLayeredSVG> map = MapSVG(rb::ToInteger(mapWidthPx * s), start, end, s, false, step);

  ImagePage_::Pages pages;
  pages.imageType = imageType;
  pages.scale = s;
  // One gap separates the names from the map, the other is left to the right of the map.
  pages.widthPx = rb::ToInteger(names->WidthPixels() + map->WidthPixels() + (10 * s) * 2);
  pages.title = title;
  std::shared_ptr<CStringShape> date;
  const int titleHeight =
      ImagePage_::ImagePage_Header(title, pages.widthPx, pages.widthPx - 10, s, pages.titleShape, date);
  auto infoLine = std::make_shared<CStringShape>();
  infoLine->SetFont("System", 10 * s, false, false, false);
  infoLine->SetX(5);
  infoLine->SetY(2 * titleHeight);
  infoLine->SetAlignment(ShapeAlignLeft + ShapeAlignTop);
  infoLine->SetText(info);
  pages.headerHeight = rb::ToInteger(infoLine->Y() + infoLine->TextHeight());
  pages.header = {pages.titleShape, date, infoLine};

  const int32_t rows = names->Height();
  if (ImageTypeWord::IsMultiPage(imageType)) {
    pages.pageHeight = ImagePage_::ImagePage_PageHeight(imageType, pages.widthPx);
    // At least one row a page, even when the header leaves no room for one; with a step of 0 the
    // loop below would never end.
    const int32_t rowsPerPage = std::max(1, rb::ToInteger((pages.pageHeight - pages.headerHeight) / (kRowPixels * s)));
    for (int32_t first = 0; first < rows; first += rowsPerPage) {
      pages.breaks.push_back(first);
      // Pairs of first and last row, both inclusive. The last pair may run past the end: 45 rows
      // at 20 a page give 0-19, 20-39 and 40-59.
      pages.breaks.push_back(first + rowsPerPage - 1);
    }
  } else {
    pages.breaks = {0, rows - 1};
    // A single picture has no fixed page height and grows to hold every row.
    pages.pageHeight = pages.headerHeight + names->HeightPixels();
  }
  // Plain pointers: names and map keep ownership and must live until ImagePage_Save returns.
  pages.stacks = {names.get(), map.get()};
  pages.stackX = {-1, names->WidthPixels() + 10 * s};
  pages.classicRenderer = false;
  return ImagePage_::ImagePage_Save(file, pages, progress);
}
