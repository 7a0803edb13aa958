#include "imageexport/cseqwdw_image.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QPointer>

#include "app/app.h"
#include "app/confirmdialog.h"
#include "framework/job.h"
#include "framework/mousecursor.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "framework/uiseam.h"
#include "imageexport/imagepage_.h"
#include "imageexport/imagetypeword.h"
#include "vector/cstringshape.h"
#include "vector/cstripedvg.h"
#include "vector/cvectorgraphics.h"
#include "views/stringdata.h"
#include "views/strpagedata.h"
#include "views/strrowdata.h"
#include "views/viewenvironment.h"

namespace {

const rb::Color kBlack = rb::RGB(0, 0, 0);
const rb::Color kMarkerColor = rb::RGB(0x55, 0x55, 0xEE);

// Images of more pages than this are saved only when the user says so.
constexpr int32_t kMostPagesUnasked = 1000;

// Asked before anything is built, as printing asks before a long range. A
// stop the user gave just before is the save's end, not the question's.
bool MaySaveManyPages(int32_t pageCount) {
  if (rb::Job::StopAskedBeforeAQuestion()) return false;
  rb::ArrowCursor arrow;
  rb::Beep();
  QPointer<ConfirmDialog> question = new ConfirmDialog("Save As Image");
  const bool sure =
      question->GetAns("You are saving an image of " + rb::GroupedNumber(pageCount) + " pages.\rAre you sure?");
  if (question) question->Close();
  return sure;
}

std::shared_ptr<CVectorGraphics> NewStripe(CStripedVG& svg) {
  auto stripe = std::make_shared<CVectorGraphics>();
  svg.Append(stripe);
  stripe->Shift(-1, 1);
  return stripe;
}

void SetPen(CVectorGraphics& stripe, rb::Color color) {
  stripe.SetBorder(100);
  stripe.SetBorderColor(color);
  stripe.SetBorderWidth(0.5);
}

}  // namespace

void CSeqWdw_Image::SetResult(const StrPageData* page, int32_t seqLength, const std::vector<int32_t>& markers,
                              int32_t showMode) {
  mData = page;
  mSeqLength = seqLength;
  mMarker = markers;
  mMode = showMode;
}

void CSeqWdw_Image::Build_SVG(CStripedVG& svg, bool) {
  svg.Clear();
  svg.SetAlignment(4);
  if (mData == nullptr) return;
  Build_Rows(svg, 0, mData->GetCount());
}

std::vector<int32_t> CSeqWdw_Image::StripeStarts() const {
  std::vector<int32_t> starts;
  if (mData == nullptr) return starts;
  starts.push_back(0);
  // A genome has hundreds of thousands of rows: a stop asked meanwhile ends
  // the layout, whose save then ends.
  for (int32_t r = 0; r < mData->GetCount() && !rb::Job::StopAsked(); ++r) {
    const StrRowData* row = mData->GetRow(r);
    if (row != nullptr && row->GetCount() == 0) starts.push_back(r);
    rb::YieldToScheduler();
  }
  return starts;
}

void CSeqWdw_Image::Build_Rows(CStripedVG& svg, int32_t from, int32_t to) {
  const rb::Color labelColor = ViewEnvironment::Color5bp();
  size_t marker = 0;
  // A line's rows from its sequence row down: the sequence row, the blank
  // row and the complement or the three reading frames.
  const double lineRows = mMode == 1 ? 3 : 5;

  std::shared_ptr<CVectorGraphics> stripe = NewStripe(svg);
  double y = 0;
  for (int32_t r = from; r < to; ++r, ++y) {
    rb::YieldToScheduler();
    const StrRowData* row = mData->GetRow(r);
    if (row == nullptr) continue;
    // Built from a later stripe, its opening empty row is its first row.
    if (row->GetCount() == 0 && r == from && from > 0) continue;
    if (row->GetCount() == 0) {
      stripe->SetHeight(rb::ToInteger(y));
      stripe = NewStripe(svg);
      y = 0;
      continue;
    }
    const int32_t distance = row->GetDistance();
    for (int32_t i = 0; i < row->GetCount(); ++i) {
      const std::string text(row->GetText(i));
      const double x = row->GetX(i);
      const int32_t flags = row->GetFlags(i);
      const int width = rb::LenB(text);
      if (flags & StrFlagLongCC) stripe->SetFillColor(labelColor);
      stripe->DrawString(text, x, y, 0, -1, "", -1);
      stripe->SetFillColor(kBlack);
      SetPen(*stripe, kBlack);
      if (distance > 0) {
        // The name's underline (the whole of a long-CC name, else its last
        // character) and the line from its end down to the cut.
        const double ly = y + stripe->TextAscent();
        stripe->DrawLine((flags & StrFlagLongCC) ? x : x + width - 1, ly, x + width, ly);
        stripe->DrawLine(x + width, ly, x + width, ly + distance);
      }
      if (flags & StrFlagSequence) {
        const double ly = y + stripe->TextAscent() + 0.5;
        stripe->DrawLine(x - 0.5, ly, x + width + 0.5, ly);
        const int32_t firstItem = row->FindDataIndex(0, StrFlagPosition);
        const int32_t lastItem = firstItem < 0 ? -1 : row->FindDataIndex(firstItem + 1, StrFlagPosition);
        if (lastItem >= 0) {
          const int32_t firstBase = rb::ToInteger(rb::Val(row->GetText(firstItem)));
          const int32_t lastBase = rb::ToInteger(rb::Val(row->GetText(lastItem)));
          // A tick after every tenth base, long after every hundredth.
          for (int32_t k = 1; x + 10 * k < x + width; ++k) {
            const int64_t base = int64_t(firstBase) + 10 * k - 1;
            const double half = base % 100 == 0 ? 0.5 : 0.3;
            stripe->DrawLine(x + 10 * k, ly - half, x + 10 * k, ly + half);
            rb::YieldToScheduler();
          }
          SetPen(*stripe, kMarkerColor);
          // A marker reaches from the blank row above the line, or from the
          // line itself when that row ends the block before, down to the
          // bottom of the stripe: the block end row under it begins the next
          // stripe, which may begin the next page.
          const double top = r > 0 && mData->GetRow(r - 1) == nullptr ? y - 1 : y;
          const double bottom = y + lineRows;
          for (; marker < mMarker.size(); ++marker) {
            const int32_t m = mMarker[marker];
            if (m > lastBase) break;  // a later line's marker
            // Marker 0 stands on the left edge of base 1.
            if (m >= firstBase || (m == 0 && firstBase == 1)) {
              const double mx = x + (m - firstBase) + 1;
              stripe->DrawLine(mx, top, mx, bottom);
            }
            rb::YieldToScheduler();
          }
        }
      }
      rb::YieldToScheduler();
    }
  }
  stripe->SetHeight(rb::ToInteger(y));
}

int32_t CSeqWdw_Image::Calc_PageBreak(const std::vector<int32_t>& heights, int32_t lineLength, int32_t rowsPerPage,
                                      int32_t rangeStart, int32_t rangeEnd, std::vector<int32_t>& breaks) {
  rowsPerPage = std::max(rowsPerPage, 1);
  breaks.clear();
  int64_t pos = 0;
  int32_t row = 0;
  for (const int32_t height : heights) {
    if (rangeStart < pos + lineLength && pos < rangeEnd) {
      breaks.push_back(row);
      breaks.push_back(row + height - 1);
    }
    row += height;
    pos += lineLength;
    rb::YieldToScheduler();
  }
  // Group the stripes' pairs into pages: (j, j + 1) is the first pair of the
  // page being filled, k the end of the pair tried next.
  const auto mergeFrom = [&breaks](size_t j, size_t lastEnd) {
    breaks.erase(breaks.begin() + std::ptrdiff_t(j + 1), breaks.begin() + std::ptrdiff_t(lastEnd));
  };
  size_t j = 0;
  size_t k = 1;
  while (k < breaks.size()) {
    if (breaks[k] - breaks[j] > rowsPerPage) {
      if (k - j == 1) {
        // The page's first stripe alone is too tall: its first rowsPerPage
        // rows make this page, the rest starts the next one.
        const int32_t first = breaks[j];
        breaks.insert(breaks.begin() + std::ptrdiff_t(k), {first + rowsPerPage - 1, first + rowsPerPage});
        j = k + 1;
        k += 2;
      } else {
        mergeFrom(j, k - 2);
        j += 2;
        k = j + 1;
      }
    } else {
      k += 2;
    }
    rb::YieldToScheduler();
  }
  if (j + 1 < breaks.size()) mergeFrom(j, breaks.size() - 1);
  return int32_t(breaks.size() / 2);
}

ImageSaveResult CSeqWdw_Image::SaveImage(const rb::FolderItem& file, int32_t imageType, const std::string& font,
                                         int32_t size, int32_t lineLength, const std::string& title,
                                         ProgressWindow* progress) {
  rb::WatchCursor watch;
  const double scale = ImagePage_::ImagePage_Scale(imageType);
  CStripedVG stack;
  stack.SetUseOldRenderer(true);
  stack.SetXYgridWithFont(font, size * scale, false, false, false);
  stack.SetWidth(lineLength + 25);
  stack.SetAlignment(4);
  // The stripes are laid out from the row model alone; they are drawn a
  // page at a time as the pages are written, so a genome's image takes the
  // memory of a few pages, not of the whole drawing.
  const std::vector<int32_t> starts = StripeStarts();
  const int32_t rows = mData == nullptr ? 0 : mData->GetCount();
  std::vector<int32_t> heights(starts.size());
  for (size_t i = 0; i < starts.size(); ++i) heights[i] = (i + 1 < starts.size() ? starts[i + 1] : rows) - starts[i];

  ImagePage_::Pages pages;
  pages.imageType = imageType;
  pages.scale = scale;
  pages.widthPx = stack.WidthPixels();
  pages.title = title;
  std::shared_ptr<CStringShape> date;
  pages.headerHeight = 2 * ImagePage_::ImagePage_Header(title, pages.widthPx, pages.widthPx - stack.Xgrid(), scale,
                                                        pages.titleShape, date);
  pages.header = {pages.titleShape, date};
  const int onePageHeight = pages.headerHeight + int(std::ceil(stack.Ygrid() * rows));
  int32_t count = 1;
  if (ImageTypeWord::IsMultiPage(imageType)) {
    pages.pageHeight = ImagePage_::ImagePage_PageHeight(imageType, pages.widthPx);
    const int32_t rowsPerPage = rb::ToInteger((pages.pageHeight - pages.headerHeight) / stack.Ygrid() - 2);
    count = Calc_PageBreak(heights, lineLength, rowsPerPage, 0, mSeqLength, pages.breaks);
    if (count <= 1) pages.pageHeight = onePageHeight;
  } else {
    pages.breaks = {0, rows};
    pages.pageHeight = onePageHeight;
  }
  // A stop asked as the rows were laid out is read before the question.
  if (rb::Job::StopAsked()) return ImageSaveResult::Declined();
  if (count > kMostPagesUnasked && !MaySaveManyPages(count)) return ImageSaveResult::Declined();

  pages.stacks = {&stack};
  pages.stackX = {-1};
  pages.classicRenderer = true;
  int32_t builtFrom = -1;
  int32_t builtTo = -1;
  pages.loadRows = [&](int32_t first, int32_t last) {
    if (starts.empty()) return 0;
    // The stripe holding a row: the last one starting at or above it.
    const auto stripeOf = [&starts](int32_t row) {
      return size_t(std::upper_bound(starts.begin() + 1, starts.end(), row) - starts.begin()) - 1;
    };
    const size_t lastStripe = stripeOf(std::max(first, last));
    const int32_t from = starts[stripeOf(first)];
    const int32_t to = lastStripe + 1 < starts.size() ? starts[lastStripe + 1] : rows;
    if (from != builtFrom || to != builtTo) {
      stack.Clear();
      Build_Rows(stack, from, to);
      builtFrom = from;
      builtTo = to;
    }
    return from;
  };
  return ImagePage_::ImagePage_Save(file, pages, progress);
}
