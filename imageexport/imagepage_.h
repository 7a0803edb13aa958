// ImagePage_: how every image builder ends its save. The builder lays its
// content out as stripes of one or more stripe stacks at the image's scale,
// puts a centred title and the date above them (ImagePage_Header), decides
// which rows go on which page, and hands all of it to ImagePage_Save, which
// writes one picture file at the chosen path or, for two or more pages, a
// folder there holding one numbered page file per page ("P001.pct", ...;
// pagefolder.h), each page titled "title (p/N)".
//
// A page is a bitmap (PICT or PNG, 16 bits deep, its resolution 72 dpi
// times the scale) or a vector PICT, as the image-type word says. Every
// page of a save has the same size, and that size is checked before any
// page is drawn: a PICT page may be at most 32,767 pixels a side, and a
// bitmap page at most kMaxBitmapPixels pixels (the memory a page takes
// while it is drawn and encoded grows with it). Every file is written
// through the atomic save and checked; a save that fails leaves what was at
// the path before.
//
// A builder's save runs: watch cursor (rb::WatchCursor), ImagePage_Scale,
// its stacks, ImagePage_Header, its page breaks, ImagePage_Save.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/folderitem.h"
#include "imageexport/imagesaveresult.h"

class CStringShape;
class CStripedVG;
class ProgressWindow;
namespace rb {
class Group2D;
class Object2D;
}  // namespace rb

namespace ImagePage_ {

inline constexpr int kMaxPictSide = 32767;
inline constexpr int64_t kMaxBitmapPixels = 50000000;

// 2.0 for a high-resolution word, else 1.0: the factor of every font size
// and, for bitmaps, of the resolution.
double ImagePage_Scale(int32_t imageType);

// The title shape (the application's system font at 12 x scale points,
// centred on widthPx / 2 and on the middle of its first text line) and the
// date shape (10 x scale points, its right end at dateX, its top at 0).
// Returns the title's text height in pixels.
int ImagePage_Header(const std::string& title, int widthPx, double dateX, double scale,
                     std::shared_ptr<CStringShape>& titleShape, std::shared_ptr<CStringShape>& dateShape);

// The page height of a paged image: three times the width for long pages,
// else 1.5 times, truncated.
int ImagePage_PageHeight(int32_t imageType, int widthPx);

// Why pages of width x height pixels cannot be written as the word says;
// "" when they can.
std::string RefusedPageSize(int32_t imageType, int width, int height);

// What a builder hands over for writing.
struct Pages {
  int32_t imageType = 0;
  double scale = 1.0;
  int widthPx = 0;
  int pageHeight = 0;
  int headerHeight = 0;  // where the stacks begin on every page
  std::string title;
  // The header shapes of every page, title first; its text gets " (p/N)"
  // on a page of a folder.
  std::shared_ptr<CStringShape> titleShape;
  std::vector<std::shared_ptr<rb::Object2D>> header;
  // The stacks and the x of each one's selection on the page (below 0: the
  // x the selection has, the stack's column 0 at pixel 0).
  std::vector<const CStripedVG*> stacks;
  std::vector<double> stackX;
  // Row pairs, first and last row of each page, in page order. No pair: one
  // page holding the header alone.
  std::vector<int32_t> breaks;
  // The text renderer the stacks were laid out with.
  bool classicRenderer = false;
  // A drawing too long to hold at once is drawn as its pages are written:
  // when set, loadRows(first, last) leaves in the stacks the stripes that
  // hold rows first..last of the whole drawing and answers the row of the
  // whole drawing at which the stacks now begin.
  std::function<int32_t(int32_t first, int32_t last)> loadRows;
};

// Writes the pages: one picture at `file`, or a folder of page files there
// for two or more pages. An item at `file` that is no folder is replaced by
// a folder only after the user said so. The progress window (when given)
// counts the page files written of all ("Save Image... 12 of 706 pages";
// a single picture moves the bar alone) and ends at a maximum of 0; when
// the user stops it (rb::Job::StopAsked), the pages written so far are
// removed, what was at `file` stays and the save ends as declined. A stop
// asked before it began ends it at once, before it asks or writes anything;
// once its last page is written it takes no stop (rb::Job::StopsNoMore).
ImageSaveResult ImagePage_Save(const rb::FolderItem& file, const Pages& pages, ProgressWindow* progress);

// Writes one page (width x height pixels, `objects` drawn in order) as the
// word says: a bitmap of bitmapDepth bits at 72 x scale dpi, as PNG or PICT,
// or a vector PICT. classicRenderer draws the bitmap's texts with the
// classic renderer. True when the file was written; another kind than
// bitmap or vector writes nothing and answers false.
bool ImagePage_WritePicture(const rb::FolderItem& target, int32_t imageType, double scale, int width, int height,
                            const std::shared_ptr<rb::Group2D>& objects, int bitmapDepth, bool classicRenderer);

// One picture that is never paged (a builder that composes its page itself):
// its size checked, then written, a failure told as a result; declined,
// with nothing written, when the user asked the save to stop.
ImageSaveResult ImagePage_SavePicture(const rb::FolderItem& file, int32_t imageType, double scale, int width,
                                      int height, const std::shared_ptr<rb::Group2D>& objects, int bitmapDepth,
                                      bool classicRenderer);

}  // namespace ImagePage_
