// The enzyme-information image: one stripe per enzyme of the group, paged.
#include "imageexport/cinfowdw_image.h"

#include <algorithm>
#include <memory>

#include "app/app_.h"
#include "app/appvendors.h"
#include "app/enzymeinfocolumns.h"
#include "app/vendorcatalogue.h"
#include "core/enzyme.h"
#include "core/enzymemark.h"
#include "framework/dynstr.h"
#include "framework/group2d.h"
#include "framework/mousecursor.h"
#include "framework/rbstring.h"
#include "framework/runtimeexception.h"
#include "framework/scheduler.h"
#include "imageexport/iinfowdw_image.h"
#include "imageexport/imagepage_.h"
#include "imageexport/imagetypeword.h"
#include "imageexport/rowband.h"
#include "vector/cstringshape.h"
#include "vector/cstripedvg.h"
#include "vector/cvectorgraphics.h"

namespace {

constexpr char kCR[] = "\r";
namespace columns = EnzymeInfoColumns;
// The methylation column's widest text ends here, and a block is never
// shorter than the column's thirteen rows.
constexpr int kBlockColumns = columns::kMethylation + 29;
constexpr int kMethylationRows = 13;

// Texts of the enzyme information are black, placed by their top-left corner.
void BlackTopLeft(CVectorGraphics& vg) {
  vg.SetFill(100);
  vg.SetFillColor(rb::kBlack);
  vg.SetAlignment(ShapeAlignLeft + ShapeAlignTop);
}

void Underlined(CVectorGraphics& vg, const std::string& text, double x, double y) {
  vg.SetUnderline(true);
  vg.DrawString(text, x, y);
  vg.SetUnderline(false);
}

// The column that centres text under a label of labelBytes bytes at col.
int32_t CentredUnder(int32_t col, int labelBytes, const std::string& text) {
  return rb::ToInteger(col + (labelBytes - rb::LenB(text)) / 2.0);
}

// True when `count` rows from `first` show nothing: a page of them alone
// would hold its header only. The rows are cut as a page cuts them.
bool BlankRows(const CStripedVG& stack, int32_t first, int32_t count) {
  std::shared_ptr<rb::Group2D> rows = stack.GetSelection(0, first, stack.Width(), count);
  RowBand::KeepBand(*rows, 0.0, count * stack.Ygrid());
  return rows->Count() == 0;
}

bool WithoutDetails(const Enzyme& e) { return !e.GetCC().empty() && e.GetCC()[0] == '0'; }

VendorCatalogue& ApplicationVendors() {
  static AppVendors vendors;
  return vendors;
}

}  // namespace

CInfoWdw_Image::CInfoWdw_Image() : vendors_(&ApplicationVendors()) {}

CInfoWdw_Image::CInfoWdw_Image(VendorCatalogue& vendors) : vendors_(&vendors) {}

void CInfoWdw_Image::SetResult(IInfoWdw_Image* data, IMapRowDraw* mapData) {
  data_ = data;
  mapData_ = mapData;
}

IInfoWdw_Image& CInfoWdw_Image::Data() const {
  if (data_ == nullptr) throw rb::NilObjectException("The image has no data.");
  return *data_;
}

void CInfoWdw_Image::Build_InfoSVG(CStripedVG& stack) {
  IInfoWdw_Image& data = Data();
  const int32_t count = data.iwiCount();
  for (int32_t i = 0; i < count; ++i) {
    const Enzyme& e = data.iwiEnzyme(i);
    auto vg = std::make_shared<CVectorGraphics>();
    stack.Append(vg);
    BlackTopLeft(*vg);
    if (count > 1) {
      vg->DrawString(EnzymeMark(i, count) + "." + e.GetNameWithCC(), 0, 0);
      vg->SetHeight(1);
    } else {
      vg->SetHeight(0);
    }
    const bool key = e.IsKeyIsoshizomer();
    if (key) Build_CommentVG(*vg, data.iwiEnzymeComment(i), vg->Height());
    Build_InfoVG(*vg, e, data.iwiIsEnglish(), key, vg->Height());
    vg->SetHeight(vg->Height() + 1);
    if (key) {
      for (int32_t j = 0; j < e.GetIsoschiozmerCount(); ++j) {
        Build_InfoVG(*vg, *e.GetIsoschizomer(j), data.iwiIsEnglish(), true, vg->Height());
        vg->SetHeight(vg->Height() + 1);
        rb::YieldToScheduler();
      }
    }
    if (stack.Width() < vg->Width()) stack.SetWidth(vg->Width());
    rb::YieldToScheduler();
  }
}

// The block is the same in either catalogue language.
void CInfoWdw_Image::Build_InfoVG(CVectorGraphics& vg, const Enzyme& e, bool /*isEnglish*/, bool withName, int32_t r) {
  BlackTopLeft(vg);
  int32_t x = 1;
  if (withName) {
    const std::string& name = e.GetNameWithCC();
    Underlined(vg, name, 1, r);
    x = rb::LenB(name) < 10 ? 13 : rb::LenB(name) + 2;
  }
  vg.DrawString("Recognition", x, r);
  x += rb::LenB("Recognition") + 1;
  vg.DrawString(e.seq_text, x, r);
  x += rb::LenB(e.seq_text);
  if (WithoutDetails(e)) {
    vg.SetHeight(r + 1);
    if (vg.Width() < x) vg.SetWidth(x);
    return;
  }

  int32_t b = r + 2;
  for (int32_t v = 0; v < vendors_->VendorCount(); ++v) {
    if (vendors_->FindRecord(e.id, v) > 0) {
      DrawVendorBlock(vg, v, b);
      b += columns::kVendorBlockRows;
    }
    rb::YieldToScheduler();
  }
  vg.SetHeight(b + 1);
  DrawMethylation(vg, e, r);
  if (vg.Height() < r + kMethylationRows) vg.SetHeight(r + kMethylationRows);
  if (vg.Width() < kBlockColumns) vg.SetWidth(kBlockColumns);
}

// The block of the record FindRecord selected.
void CInfoWdw_Image::DrawVendorBlock(CVectorGraphics& vg, int32_t vendor, int32_t b) {
  Underlined(vg, vendors_->ShortName(vendor), columns::kVendorName, b);
  vg.DrawString("Supplied Buffer", columns::kSuppliedBuffer, b);
  const std::string buffer = vendors_->SuppliedBuffer();
  vg.DrawString(buffer, CentredUnder(columns::kSuppliedBuffer, rb::LenB("Supplied Buffer"), buffer), b + 1);
  vg.DrawString("Reaction Temp.", columns::kReactionTemp, b);
  const std::string temp = vendors_->ReactionTemp();
  vg.DrawString(temp, CentredUnder(columns::kReactionTemp, rb::LenB("Reaction Temp."), temp), b + 1);

  const std::vector<std::string> buffers = vendors_->BufferTypes(vendor);
  if (!buffers.empty()) {
    vg.DrawString("% Activity in ", columns::kActivity, b);
    vg.DrawString(vendors_->BufferTitle(vendor), columns::kBufferTitle, b);
  }
  for (size_t j = 0; j < buffers.size(); ++j) {
    const double col = columns::kActivity + columns::kBufferStep * double(j);
    vg.DrawString(buffers[j], col, b + 1);
    // A record holds five activities: further buffers show their names only.
    if (j < size_t(VendorCatalogue::kActivityColumns)) vg.DrawString(vendors_->Activity(int(j)), col, b + 2);
    rb::YieldToScheduler();
  }

  vg.DrawString(vendors_->CodesAndUnits(), 2, b + 3);
  vg.DrawString("(last updated " + vendors_->Updated() + ")", 2, b + 4);
}

void CInfoWdw_Image::DrawMethylation(CVectorGraphics& vg, const Enzyme& e, int32_t r) {
  vg.DrawString("Dam Metylation(GATC)", columns::kMethylation, r);
  for (size_t j = 0; j < e.dam.size(); ++j)
    vg.DrawString("* " + e.dam[j], columns::kMethylation + 1, r + 1 + double(j));
  vg.DrawString("Dcm Metylation(CC(A/T)GG)", columns::kMethylation, r + 6);
  for (size_t j = 0; j < e.dcm.size(); ++j)
    vg.DrawString("* " + e.dcm[j], columns::kMethylation + 1, r + 7 + double(j));
  vg.DrawString("Star Activity: " + e.star, columns::kMethylation, r + 12);
}

void CInfoWdw_Image::Build_CommentVG(CVectorGraphics& vg, const std::string& comment, int32_t r) {
  BlackTopLeft(vg);
  const std::string text = App_::SetTextWrap(comment, columns::kCommentColumns);
  if (text.empty()) return;
  // A comment line takes a row and one pixel.
  const double step = (vg.Ygrid() + 1) / vg.Ygrid();
  const int32_t lines = DynStr_CountFields(text, kCR);
  double y = r;
  for (int32_t i = 1; i <= lines; ++i) {
    vg.DrawString(DynStr_NthField(text, kCR, i), 1, y);
    y += step;
    rb::YieldToScheduler();
  }
  if (vg.Width() < columns::kCommentColumns + 1) vg.SetWidth(columns::kCommentColumns + 1);
  vg.SetHeight(rb::ToInteger(y + 1));
}

int32_t CInfoWdw_Image::Calc_PageBreak(const CStripedVG& svg, int32_t pageRows, std::vector<int32_t>& breaks) const {
  breaks.clear();
  pageRows = std::max(pageRows, 1);
  int32_t top = 0;   // the stripe's first row in the stack
  int32_t used = 0;  // rows of the last page taken
  for (int32_t i = 0; i < svg.StripeCount(); ++i) {
    const int32_t h = svg.NthVG(i).Height();
    if (!breaks.empty() && used + h <= pageRows) {
      breaks.back() += h;
      used += h;
    } else {
      // The stripe opens a page; what a page cannot hold goes on by rows.
      int32_t first = top;
      int32_t left = h;
      while (left > pageRows) {
        breaks.push_back(first);
        breaks.push_back(first + pageRows);
        first += pageRows;
        left -= pageRows;
      }
      if (first > top && BlankRows(svg, first, left)) {
        // The empty rows that end a continued stripe: the page they would
        // open would show nothing, so the next stripe opens one.
        used = pageRows;
      } else {
        breaks.push_back(first);
        breaks.push_back(first + left);
        used = left;
      }
    }
    top += h;
    rb::YieldToScheduler();
  }
  return int32_t(breaks.size() / 2);
}

ImageSaveResult CInfoWdw_Image::SaveInfoImage(const rb::FolderItem& file, int32_t imageType, const std::string& font,
                                              int32_t size, const std::string& title, ProgressWindow* progress) {
  rb::WatchCursor watch;
  const double scale = ImagePage_::ImagePage_Scale(imageType);
  CStripedVG stack;
  stack.SetUseOldRenderer(true);
  stack.SetXYgridWithFont(font, size * scale, false, false, false);
  stack.SetWidth(0);
  Build_InfoSVG(stack);

  // The stripes with an empty column on each side, and never so narrow that
  // the title and the date run into each other.
  const double column = stack.Xgrid();
  int width = rb::ToInteger(stack.WidthPixels() + 2 * column);
  std::shared_ptr<CStringShape> titleShape, dateShape;
  int titleHeight = ImagePage_::ImagePage_Header(title, width, width - column, scale, titleShape, dateShape);
  const int headerWidth = rb::ToInteger(titleShape->StringWidth() + 2 * dateShape->StringWidth() + 4 * column);
  if (width < headerWidth) {
    width = headerWidth;
    titleHeight = ImagePage_::ImagePage_Header(title, width, width - column, scale, titleShape, dateShape);
  }

  ImagePage_::Pages pages;
  pages.imageType = imageType;
  pages.scale = scale;
  pages.widthPx = width;
  pages.headerHeight = 3 * titleHeight;
  pages.title = title;
  pages.titleShape = titleShape;
  pages.header = {titleShape, dateShape};
  pages.stacks = {&stack};
  pages.stackX = {column};
  pages.classicRenderer = true;
  const int32_t rows = stack.Height();
  std::vector<int32_t> pairs;
  if (!ImageTypeWord::IsMultiPage(imageType)) {
    if (rows > 0) pairs = {0, rows};
    pages.pageHeight = pages.headerHeight + stack.HeightPixels();
  } else {
    pages.pageHeight = ImagePage_::ImagePage_PageHeight(imageType, width);
    const int32_t pageRows = rb::ToInteger((pages.pageHeight - pages.headerHeight) / stack.Ygrid() - 2);
    // One page, or none for a group without enzymes (the header alone):
    // the stripes and a spare row.
    if (Calc_PageBreak(stack, pageRows, pairs) <= 1) {
      pages.pageHeight = rb::ToInteger(pages.headerHeight + stack.HeightPixels() + stack.Ygrid());
    }
  }
  // The page scheme takes each page's first and last row.
  for (size_t p = 1; p < pairs.size(); p += 2) pairs[p] -= 1;
  pages.breaks = std::move(pairs);
  return ImagePage_::ImagePage_Save(file, pages, progress);
}
