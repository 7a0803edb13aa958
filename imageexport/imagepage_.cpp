#include "imageexport/imagepage_.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

#include <QPointer>

#include "app/app_.h"
#include "app/confirmdialog.h"
#include "app/progresswindow.h"
#include "app/savefailuremessage.h"
#include "framework/group2d.h"
#include "framework/job.h"
#include "framework/mousecursor.h"
#include "framework/pictfile.h"
#include "framework/picture.h"
#include "framework/pngu.h"
#include "framework/rbstring.h"
#include "framework/safesave.h"
#include "framework/scheduler.h"
#include "imageexport/imagetypeword.h"
#include "imageexport/pageencodequeue.h"
#include "imageexport/pagefolder.h"
#include "imageexport/rowband.h"
#include "vector/cstringshape.h"
#include "vector/cstripedvg.h"
#include "vector/cvectorgraphics.h"

namespace ImagePage_ {
namespace {

// Every page of a paged image is a 16-bit bitmap when it is a bitmap.
constexpr int kPageDepth = 16;

// The extension of the page files: ".png" for a PNG bitmap, else ".pct".
std::string PageExtension(int32_t imageType) { return ImageTypeWord::IsPNGBitmap(imageType) ? ".png" : ".pct"; }

std::string Thousands(int64_t n) {
  std::string digits = std::to_string(n);
  for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), ",");
  return digits;
}

// True when the rows first..last of the stack begin and end on stripe
// boundaries, so that its selection needs no cutting.
bool OnStripeBoundaries(const CStripedVG& stack, int32_t first, int32_t last) {
  bool firstFound = first <= 0;
  bool endFound = false;
  int32_t top = 0;
  for (int i = 0; i < stack.StripeCount(); ++i) {
    top += stack.NthVG(i).Height();
    if (top == first) firstFound = true;
    if (top == last + 1) endFound = true;
    if (top > last) break;
  }
  return firstFound && (endFound || top <= last + 1);
}

// The page's objects: the header shapes, then each stack's rows of the
// page, cut to those rows where a stripe is split.
std::shared_ptr<rb::Group2D> ComposePage(const Pages& pages, int page) {
  auto objects = std::make_shared<rb::Group2D>();
  for (const std::shared_ptr<rb::Object2D>& shape : pages.header) objects->Append(shape);
  if (pages.breaks.empty()) return objects;
  int32_t first = pages.breaks[size_t(2 * page)];
  int32_t last = pages.breaks[size_t(2 * page + 1)];
  if (pages.loadRows) {
    const int32_t origin = pages.loadRows(first, last);
    first -= origin;
    last -= origin;
  }
  for (size_t i = 0; i < pages.stacks.size(); ++i) {
    const CStripedVG& stack = *pages.stacks[i];
    std::shared_ptr<rb::Group2D> selection = stack.GetSelection(0, first, stack.Width(), last - first + 1);
    if (!OnStripeBoundaries(stack, first, last)) RowBand::KeepBand(*selection, 0.0, (last - first + 1) * stack.Ygrid());
    selection->SetY(pages.headerHeight);
    if (i < pages.stackX.size() && pages.stackX[i] >= 0) selection->SetX(pages.stackX[i]);
    objects->Append(selection);
  }
  return objects;
}

// A file or a link in the place where a folder of pages goes is replaced
// only when the user says so; the question says which of the two it is.
bool MayReplaceWithFolder(const rb::FolderItem& file, int pageCount) {
  if (!PageFolder::ReplacesAnItem(file)) return true;
  // A stop the user gave just before is the save's end, not the question's.
  if (rb::Job::StopAskedBeforeAQuestion()) return false;
  std::error_code ec;
  const bool link = std::filesystem::is_symlink(std::filesystem::symlink_status(file.Path(), ec));
  rb::ArrowCursor arrow;
  QPointer<ConfirmDialog> question = new ConfirmDialog("Save As Image");
  const bool sure = question->GetAns(
      "The image has " + std::to_string(pageCount) + " pages and is saved as a folder of page files. Replace the " +
      (link ? "link" : "file") + " \"" + ShownName(file.Name()) + "\" with that folder?");
  if (question) question->Close();
  return sure;
}

// A bitmap page: `objects` drawn into pixels of the given depth, at the
// word's resolution.
std::unique_ptr<rb::Picture> DrawBitmap(double scale, int width, int height,
                                        const std::shared_ptr<rb::Group2D>& objects, int depth, bool classicRenderer) {
  auto bitmap = std::make_unique<rb::Picture>(width, height, depth);
  if (classicRenderer) bitmap->Graphics()->SetUseOldRenderer(true);
  bitmap->SetObjects(objects);
  bitmap->FlattenObjects();
  bitmap->SetResolution(rb::ToInteger(bitmap->HorizontalResolution() * scale),
                        rb::ToInteger(bitmap->VerticalResolution() * scale));
  return bitmap;
}

// The file bytes of a bitmap page: PNG or a PICT bitmap, as the word says.
bool EncodeBitmap(const rb::Picture& bitmap, int32_t imageType, std::string& bytes) {
  if (ImageTypeWord::IsPNGBitmap(imageType)) return rb::PngFileBytes(bitmap, bytes);
  return rb::PictFileBytes(bitmap, rb::kPictBitmap, bytes);
}

// Writes one page as the word says; false for another kind than bitmap or
// vector.
bool WritePage(const rb::FolderItem& target, int32_t imageType, double scale, int width, int height,
               const std::shared_ptr<rb::Group2D>& objects, int bitmapDepth, bool classicRenderer,
               rb::SafeSave::Sync sync) {
  std::string bytes;
  if (ImageTypeWord::IsBitmap(imageType)) {
    if (!EncodeBitmap(*DrawBitmap(scale, width, height, objects, bitmapDepth, classicRenderer), imageType, bytes))
      return false;
  } else if (ImageTypeWord::IsVector(imageType)) {
    // Shapes only: a page of pixels is never made, however large the page.
    if (!rb::PictVectorBytes(width, height, *objects, bytes)) return false;
  } else {
    return false;
  }
  return target.SaveBytes(bytes, sync);
}

// Says why the file could not be written, from the error of the file step
// that failed (none when the page could not be encoded).
ImageSaveResult WriteFailed(const rb::FolderItem& file, std::error_code why) {
  return ImageSaveResult::Failed(SaveFailureMessage(file.Name(), why));
}

}  // namespace

double ImagePage_Scale(int32_t imageType) { return ImageTypeWord::IsHighResolution(imageType) ? 2.0 : 1.0; }

int ImagePage_Header(const std::string& title, int widthPx, double dateX, double scale,
                     std::shared_ptr<CStringShape>& titleShape, std::shared_ptr<CStringShape>& dateShape) {
  const std::string font = App_::SystemFont();
  titleShape = std::make_shared<CStringShape>();
  titleShape->SetFont(font, 12 * scale, false, false, false);
  titleShape->SetX(widthPx / 2.0);
  const int titleHeight = titleShape->TextHeight();
  titleShape->SetY(titleHeight);
  titleShape->SetAlignment(ShapeAlignCenter + ShapeAlignMiddle);
  titleShape->SetText(title);

  dateShape = std::make_shared<CStringShape>();
  dateShape->SetFont(font, 10 * scale, false, false, false);
  dateShape->SetX(dateX);
  dateShape->SetY(0);
  dateShape->SetAlignment(ShapeAlignRight + ShapeAlignTop);
  dateShape->SetText(App_::DateText());
  return titleHeight;
}

int ImagePage_PageHeight(int32_t imageType, int widthPx) {
  return ImageTypeWord::IsLongHeight(imageType) ? widthPx * 3 : rb::ToInteger(widthPx * 1.5);
}

std::string RefusedPageSize(int32_t imageType, int width, int height) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  const bool pict = !ImageTypeWord::IsPNGBitmap(imageType);
  if (pict && (width > kMaxPictSide || height > kMaxPictSide)) {
    return "The image is too large for a PICT file: a page is " + size + ", and PICT allows at most " +
           Thousands(kMaxPictSide) + " pixels a side.";
  }
  if (ImageTypeWord::IsBitmap(imageType) && int64_t(width) * height > kMaxBitmapPixels) {
    return "The image is too large to save as a bitmap: a page is " + size + ", more than " +
           Thousands(kMaxBitmapPixels) + " pixels.";
  }
  return "";
}

bool ImagePage_WritePicture(const rb::FolderItem& target, int32_t imageType, double scale, int width, int height,
                            const std::shared_ptr<rb::Group2D>& objects, int bitmapDepth, bool classicRenderer) {
  return WritePage(target, imageType, scale, width, height, objects, bitmapDepth, classicRenderer,
                   rb::SafeSave::Sync::kNow);
}

ImageSaveResult ImagePage_SavePicture(const rb::FolderItem& file, int32_t imageType, double scale, int width,
                                      int height, const std::shared_ptr<rb::Group2D>& objects, int bitmapDepth,
                                      bool classicRenderer) {
  // A stop asked as the picture was built ends the save before it writes.
  if (rb::Job::StopAsked()) return ImageSaveResult::Declined();
  if (const std::string why = RefusedPageSize(imageType, width, height); !why.empty()) {
    return ImageSaveResult::Failed(why);
  }
  rb::ClearSaveError();
  if (!ImagePage_WritePicture(file, imageType, scale, width, height, objects, bitmapDepth, classicRenderer)) {
    return WriteFailed(file, rb::LastSaveError());
  }
  return ImageSaveResult::Saved();
}

ImageSaveResult ImagePage_Save(const rb::FolderItem& file, const Pages& pages, ProgressWindow* progress) {
  // A stop asked as the picture was built ends the save before it asks or
  // writes anything.
  if (rb::Job::StopAsked()) return ImageSaveResult::Declined();
  if (!ImageTypeWord::IsBitmap(pages.imageType) && !ImageTypeWord::IsVector(pages.imageType)) {
    return ImageSaveResult::Failed("This kind of image cannot be saved.");
  }
  if (const std::string why = RefusedPageSize(pages.imageType, pages.widthPx, pages.pageHeight); !why.empty()) {
    return ImageSaveResult::Failed(why);
  }
  const int pageCount = pages.breaks.size() >= 2 ? int(pages.breaks.size() / 2) : 1;
  const auto composePage = [&pages, pageCount](int page) {
    if (pageCount >= 2) {
      pages.titleShape->SetText(pages.title + " (" + std::to_string(page + 1) + "/" + std::to_string(pageCount) + ")");
    }
    return ComposePage(pages, page);
  };
  if (pageCount >= 2 && !MayReplaceWithFolder(file, pageCount)) return ImageSaveResult::Declined();
  rb::ClearSaveError();
  bool written = false;
  bool stopped = false;
  // A failed page's error, read as the page fails: the yield after it may
  // run another save (a window writing the preferences as it closes), which
  // leaves an error of its own.
  std::optional<std::error_code> pageError;
  if (pageCount >= 2) {
    // The progress window counts the page files written of all.
    if (progress) progress->SetPagesDone(0, pageCount);
    // Each page file is synced with the others before the folder is put in
    // place (PageFolder::Write), not one by one.
    std::function<bool(int32_t, const rb::FolderItem&)> writePage;
    std::optional<PageEncodeQueue> bitmaps;
    if (ImageTypeWord::IsBitmap(pages.imageType)) {
      bitmaps.emplace(
          pageCount, int64_t(pages.widthPx) * pages.pageHeight,
          [&](int32_t page) {
            return DrawBitmap(pages.scale, pages.widthPx, pages.pageHeight, composePage(page - 1), kPageDepth,
                              pages.classicRenderer);
          },
          [imageType = pages.imageType](const rb::Picture& bitmap, std::string& bytes) {
            return EncodeBitmap(bitmap, imageType, bytes);
          });
      writePage = [&](int32_t, const rb::FolderItem& target) {
        const std::optional<std::string> bytes = bitmaps->Next();
        return bytes && target.SaveBytes(*bytes, rb::SafeSave::Sync::kByCaller);
      };
    } else {
      writePage = [&](int32_t page, const rb::FolderItem& target) {
        return WritePage(target, pages.imageType, pages.scale, pages.widthPx, pages.pageHeight, composePage(page - 1),
                         kPageDepth, pages.classicRenderer, rb::SafeSave::Sync::kByCaller);
      };
    }
    // Between its pages the save stops when the user asks it (Escape, the
    // progress window's close button); one asked once the last page is
    // written beeps: the save is done then, and is kept.
    written = PageFolder::Write(file, pageCount, PageExtension(pages.imageType),
                                [&](int32_t page, const rb::FolderItem& target) {
                                  const bool ok = writePage(page, target);
                                  if (!ok) pageError = rb::LastSaveError();
                                  if (progress) progress->SetPagesDone(page, pageCount);
                                  const bool last = page == pageCount;
                                  if (last) {
                                    // A stop asked as the page was made (its rows
                                    // yield) is read; none is taken after it.
                                    stopped = progress && rb::Job::StopAsked();
                                    rb::Job::StopsNoMore();
                                  }
                                  rb::YieldToScheduler();
                                  if (!last) stopped = progress && progress->StopRequested();
                                  rb::ClearSaveError();  // what another save left is no step of this one
                                  return ok && !stopped;
                                });
  } else {
    if (progress) {
      progress->SetMaximum(1);
      progress->SetValue(0);
    }
    // Its rows may be drawn now, and yield: a stop asked meanwhile is read
    // before the picture is written.
    const std::shared_ptr<rb::Group2D> picture = composePage(0);
    stopped = rb::Job::StopAsked();
    written = !stopped && ImagePage_WritePicture(file, pages.imageType, pages.scale, pages.widthPx, pages.pageHeight,
                                                 picture, kPageDepth, pages.classicRenderer);
    if (progress) progress->SetValue(1);
  }
  if (progress) progress->SetMaximum(0);
  if (stopped) return ImageSaveResult::Declined();
  return written ? ImageSaveResult::Saved() : WriteFailed(file, pageError.value_or(rb::LastSaveError()));
}

}  // namespace ImagePage_
