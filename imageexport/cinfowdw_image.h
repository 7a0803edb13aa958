// CInfoWdw_Image: the images of the information window's three tabs, each
// of the current enzyme group read through the window's data sources.
//
// - Enzyme information (SaveInfoImage): one stripe per enzyme of the group
//   in a stripe stack, as the "Enzyme Information" tab lays out the details:
//   a mark line ("a.EcoRI") when the group has two or more enzymes, a key
//   isoschizomer's catalogue comment, the enzyme's block (recognition site,
//   one six-row block per vendor holding a record of it, the methylation
//   column from column 74) and, for a key isoschizomer, a block for each
//   member of its group. Pages hold whole stripes; a stripe taller than a
//   page goes on over the following pages by rows.
// - Fragment lengths (SaveLengthImage): the group's enzymes as a list
//   wrapped at the table's width, then the cut positions with their first
//   enzyme mark, the fragment sizes in sequence order and sorted, in items
//   that hold the widest number and a blank column (FragmentLengthItemWidth).
//   Always one picture.
// - Map (SaveMapImage): the enzyme list wrapped at the map's width in
//   pixels, then one restriction-map row of the group over the whole
//   molecule with its ruler, cut marks, fragment sizes and marks. Always one
//   picture.
//
// The enzyme information and the length table are laid out in grid units
// of the window's fixed font at the image's scale, every text measured by
// its byte length, one column a byte; the map image is laid out in pixels.
// Texts are placed by their top-left corner. Each image is headed by the
// title and the date (imagepage_.h).
//
// One builder per save: SetResult, then one save. The sources are only read
// and must not change until the save returns. A save says what became of it
// and shows no message; an image too large for its file kind is refused
// before it is drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/folderitem.h"
#include "imageexport/imagesaveresult.h"

class CStripedVG;
class CVectorGraphics;
class Enzyme;
class IInfoWdw_Image;
class IMapRowDraw;
class ProgressWindow;
class VendorCatalogue;

class CInfoWdw_Image {
 public:
  // The vendors the enzyme blocks read (the application's by default).
  CInfoWdw_Image();
  explicit CInfoWdw_Image(VendorCatalogue& vendors);

  void SetResult(IInfoWdw_Image* data, IMapRowDraw* mapData);

  // ---- enzyme information
  ImageSaveResult SaveInfoImage(const rb::FolderItem& file, int32_t imageType, const std::string& font, int32_t size,
                                const std::string& title, ProgressWindow* progress);
  // One stripe per enzyme of the group, appended to the stack (which has
  // its grid and font); the stack ends as wide as its widest stripe.
  void Build_InfoSVG(CStripedVG& stack);
  // e's block from `row`: the heading row, its vendor blocks and the
  // methylation column. vg's Height becomes the row below the block; its
  // Width is raised to cover it.
  void Build_InfoVG(CVectorGraphics& vg, const Enzyme& e, bool isEnglish, bool withName, int32_t row);
  // The comment wrapped at 100 columns from `row`, its lines a row and a
  // pixel apart; vg's Height becomes the row below it. An empty comment
  // draws nothing and changes nothing.
  void Build_CommentVG(CVectorGraphics& vg, const std::string& comment, int32_t row);
  // Fills breaks with (first row, end row) pairs, the end row being the row
  // just below the page, for pages of pageRows rows (below 1: 1). Whole
  // stripes fill a page while they fit; a stripe that opens a page and is
  // taller than it is continued by rows on the following pages, except for
  // rows at its end that show nothing, which open no page. Returns the page
  // count, 0 for a stack without stripes.
  int32_t Calc_PageBreak(const CStripedVG& svg, int32_t pageRows, std::vector<int32_t>& breaks) const;

  // ---- fragment lengths
  ImageSaveResult SaveLengthImage(const rb::FolderItem& file, int32_t imageType, const std::string& font, int32_t size,
                                  const std::string& title, ProgressWindow* progress);
  // Lays the table out in vg, which has its font and grid. vg's Width
  // becomes the table's width, its Height the row of the last table row.
  void Build_LengthVG(CVectorGraphics& vg);

  // ---- map
  ImageSaveResult SaveMapImage(const rb::FolderItem& file, int32_t imageType, const std::string& font, int32_t size,
                               int32_t mapWidthPx, const std::string& title, ProgressWindow* progress);
  // The ruler's step in bases for a map of widthPx pixels over `length`
  // bases.
  static int32_t Calc_ScaleSize(int32_t widthPx, int32_t length, double scale, bool printing);

 private:
  // The shape of the length table, found before anything is drawn.
  struct LengthLayout;
  // Where each item of the group's enzyme list stands.
  struct ListPlace {
    std::string text;  // with ", " before every item but a line's first
    double x;
    int32_t row;
  };

  // The data source; NilObjectException before SetResult.
  IInfoWdw_Image& Data() const;
  // "b.EcoRI GAATTC": enzyme i's list item, marked in a group of two or more.
  std::string ListItem(int32_t i, int32_t count);
  LengthLayout Calc_LengthLayout();
  std::vector<ListPlace> MapListPlaces(const CVectorGraphics& vg);
  void DrawVendorBlock(CVectorGraphics& vg, int32_t vendor, int32_t b);
  void DrawMethylation(CVectorGraphics& vg, const Enzyme& e, int32_t r);

  VendorCatalogue* vendors_;
  IInfoWdw_Image* data_ = nullptr;
  IMapRowDraw* mapData_ = nullptr;
};
