// CListWdw_Image: the image of the list window: a column of enzyme names
// with their cut numbers beside one restriction-map row per enzyme over the
// whole sequence, under a title, the date and the window's information
// line, cut into pages of whole rows and written through the page scheme
// (imagepage_.h).
//
// Rows are the list window's shown results in their order (with hide zero,
// the results without cuts, which then stand last, are left out). A name is
// drawn as the list draws it: underlined for an isoschizomer-group member,
// and italic too when it is not the group's key; the number beside it is
// the cut number the list shows. Each map row is three map rows laid in
// three layers of a layered stack: the ruler, the markers and the row's cut
// marks, each cut placed on the molecule as the list window's map places it
// (a cut off a linear molecule is not drawn; on a circular one a cut past
// the end wraps round). The builder answers the map rows itself
// (IMapRowDraw).
//
// Geometry (s the image scale): rows 20 x s pixels; names in "System" at
// 10 x s points from x 5; the name column as wide as the widest name, 10
// pixels, and the widest number; the map Int(mapWidth x s) pixels wide,
// 10 x s pixels from the name column; 10 x s pixels of margin on each side
// of the map.
//
// The rows are built one by one, and a save the user asks to stop meanwhile
// (rb::Job::StopAsked) builds no more of them: it ends before it writes.
//
// One builder per save: SetResult, then SaveImage. The results are read in
// place and must not change until SaveImage returns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/folderitem.h"
#include "imageexport/imagesaveresult.h"
#include "vector/imaprowdraw.h"

class CLayeredSVG;
class CStripedVG;
class FindResult;
class FindResultArray;
class ProgressWindow;

class CListWdw_Image : public IMapRowDraw {
 public:
  // The shown results of a molecule of seqLength bases of the given
  // topology, whether those without cuts are hidden, and the markers (base
  // numbers; copied).
  void SetResult(const FindResultArray* results, bool hideZero, const std::vector<int32_t>& markers, int32_t seqLength,
                 bool circular);

  // The image of bases start to end, the map mapWidthPx pixels wide at
  // scale 1.
  ImageSaveResult SaveImage(const rb::FolderItem& file, int32_t imageType, int32_t start, int32_t end,
                            int32_t mapWidthPx, const std::string& title, const std::string& info,
                            ProgressWindow* progress);

  // ---- the rows
  int32_t PageHeight() const;  // the number of rows
  // The cut number shown beside row i.
  int32_t Count(int32_t i) const;
  std::string Name(int32_t i) const;
  bool IsIsoschizomer(int32_t i) const;
  bool IsKeyIsoschizomer(int32_t i) const;

  // ---- the layout
  // The widest name and the widest cut number in "System" at 10 x scale
  // points; returns their sum.
  int32_t Calc_NameMinimumWidth(double scale, int32_t& nameWidth, int32_t& countWidth) const;
  // The name column: one stripe a row; empty, without a grid, without results.
  std::unique_ptr<CStripedVG> EnzymeSVG(double scale, bool printing) const;
  void Build_NameSVG(int32_t countX, CStripedVG& svg, double scale, bool printing) const;
  // The map column, widthPx columns of one pixel; `step` gets the ruler's
  // step.
  std::unique_ptr<CLayeredSVG> MapSVG(int32_t widthPx, int32_t start, int32_t end, double scale, bool printing,
                                      int32_t& step);
  void Build_MapSVG(int32_t start, int32_t end, CLayeredSVG& svg, int32_t& step, double scale, bool printing);
  // Bases between ruler ticks: the power of ten nearest above what 50 x
  // scale pixels cover (a leading digit of 1 keeps its own power); 1 for a
  // map that covers less than 2 bases there, or has no width.
  static int32_t Calc_ScaleSize(int32_t widthPx, int32_t length, double scale, bool printing);

  // ---- IMapRowDraw: row i's cuts, a dual cutter's two cuts of each site in
  // turn; a cut that does not lie on the molecule answers -1.
  int mrdCount(int row) override;
  int mrdPosition(int row, int j) override;
  bool mrdIsMethylation(int row, int j) override;
  bool mrdWithInfo() override { return false; }
  std::string mrdInfo(int, int) override { return ""; }

 private:
  const FindResult& Row(int32_t i) const;

  const FindResultArray* mResult = nullptr;
  bool mHideZero = false;
  std::vector<int32_t> mMarker;
  int32_t seqLength_ = 0;
  bool circular_ = false;
};
