// SequenceWdw: the sequence window of one list window. It shows the list
// window's sequence as numbered lines of bases in a fixed-pitch grid, the
// names of the cutting enzymes stacked over their cuts and, under each line,
// the complementary strand, the three-frame translation or the open reading
// frames; it highlights a selected enzyme's name, site and cuts and shows
// the list window's markers.
//
// Only its list window makes it (through the factory of app/childwindows.h)
// and feeds it; it reads its owner through ListWindowOwner and reports its
// closing back. The page, the highlights and the markers are plain objects
// (views/strpagedata.h, seqwindow/sequencepagelayout.h, enzymeselection.h,
// markersegments.h, sequencepainter.h); this class wires them to the grid
// pane, its scrollbars and the shared settings. It deletes itself when it
// closes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/childwindows.h"
#include "framework/folderitem.h"
#include "framework/window.h"
#include "imageexport/imagesaveresult.h"
#include "seqwindow/hilitedata.h"

class CDrawTool;
class CGridPane;
class CSequenceWdwPref;
class CutList;
class DNASequence;
class HScrollbar;
class ListWindowOwner;
class ProgressWindow;
class StrPageData;
class VScrollbar;
namespace rb {
class Canvas;
class Graphics;
class PrinterSetup;
}  // namespace rb

class SequenceWdw : public rb::Window, public ISequenceWindow {
  Q_OBJECT

 public:
  static constexpr int kDesignWidth = 760;
  static constexpr int kDesignHeight = 540;

  SequenceWdw();
  ~SequenceWdw() override;

  // ---- what the list window calls
  rb::Window* AsWindow() override { return this; }
  void SetListWindow(ListWindowOwner* owner) override;
  void SetResult(std::shared_ptr<const DNASequence> sequence, std::shared_ptr<const CutList> cuts) override;
  void SetupMarker(bool refresh) override;
  void ShowPosition(int32_t pos) override;
  void SelectEnzymeAll(const std::string& name) override;
  void Show() override { rb::Window::Show(); }
  void Close() override { rb::Window::Close(); }

  // ---- laying the page out again. SetResult, SetupMarker, setShowMode and
  // SetLineWidth each run as a job of the window under a progress window
  // ("Laying out..."), which shows once the layout lasts.
  // The whole page from the sequence and its cuts; empties the selection.
  // Returns the row count (1 for an empty sequence). The caller sizes the
  // pane and rebuilds the markers.
  int32_t makePageData();
  // Another show mode: the lower rows are rebuilt, every other row kept.
  // Nothing happens for the mode in force.
  void setShowMode(int32_t mode);
  // Another line width, stored as the setting of later windows; the page is
  // laid out again.
  void SetLineWidth(int32_t width);

  // ---- selection
  // Adds the highlight of label `index` of page row `row` (no repaint).
  void selectEnzyme(int32_t row, int32_t index);

  // ---- the grid pane's handlers
  void GridPane_InitializeLocal();
  void GridPane_Paint(CDrawTool& tool, int x, int y, int w, int h);
  void GridPane_PaintHilite(CDrawTool& tool, int x, int y, int w, int h);
  bool GridPane_MouseDown(double x, double y);

  // ---- framework events
  void Event_Open() override;
  void Event_Close() override;
  void Event_Resized() override;
  void Event_EnableMenuItems() override;
  bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) override;

  // ---- menu commands (seqwindow/sequencewdwcommands.cpp); each answers
  // whether it handled the command
  bool _FileClose_Action();
  bool _ViewFont_Action();
  bool _FilePageSetup_Action();
  bool _FilePrint_Action();
  bool _ViewSetLineWidth_Action();
  bool _ViewShowTwoChain_Action();
  bool _ViewShowAminoAcid_Action();
  bool _ViewShowORF_Action();
  bool _SequenceEditMarker_Action();
  bool _FileSaveAsImage_Action();

  // ---- the image (seqwindow/sequencewdwimage.cpp)
  // The page as the window lays it out, at its own line width, font and
  // show mode, with the markers of a sequence of seqLength bases (the
  // owner's, read when the command began), in `file` as the image-type word
  // says.
  ImageSaveResult SaveImage(const rb::FolderItem& file, int32_t type, const std::vector<int32_t>& markers,
                            int32_t seqLength, ProgressWindow& progress);
  // The owner's markers (none without an owner).
  std::vector<int32_t> OwnerMarkers() const;

  // ---- page setup and printing (seqwindow/sequencewdwprint.cpp). Both do
  // nothing before the window has an owner.
  // The page setup dialog on the stored setup; true (and stored) on OK.
  bool DoPageSetup();
  // The print range, offered as the owner's map selection or else the last
  // range; true (and kept) on OK.
  bool PrintSetting();
  // Fits the view to the printer's page: the print scale, the top of the
  // rows under the header and the pages (pairs of first and last row) of
  // the print range; where the print line width differs, the print lays out
  // a page of its own and the screen's is kept aside until the print ends.
  // Returns the page count, 0 for a page too small (PageTooSmall) or a print
  // stopped as it lays its page out (rb::Job::StopAsked).
  int32_t CalcPrintPageCount(rb::Graphics& g, const rb::PrinterSetup& setup, double& scale, int& rowsTop,
                             std::vector<int32_t>& pages);
  // Whether the last page fitting left a page without two rows or a column.
  bool PageTooSmall() const;
  // The whole print command; true when the job was sent (also with no
  // page), false when a dialog was cancelled.
  bool DoPrint();

  // ---- state for the window's commands and for tests
  const StrPageData* Data() const { return data_.get(); }
  const HiliteList& Hilite() const { return hilite_; }
  const HiliteList& Markers() const { return marker_; }
  ListWindowOwner* Owner() const { return owner_; }
  CSequenceWdwPref* Preferences() const { return preferences_.get(); }
  int32_t LineWidth() const { return lineWidth_; }
  int32_t ShowMode() const { return showMode_; }
  int32_t PrintLineWidth(bool& usePrintWidth) const {
    usePrintWidth = usePLineWidth_;
    return pLineWidth_;
  }
  const std::string& FontName() const { return fontName_; }
  int32_t TextSize() const { return textSize_; }
  bool Printing() const { return printing_; }
  void SetPrinting(bool printing) { printing_ = printing; }
  void GetPrintRange(int32_t& start, int32_t& end) const {
    start = printStart_;
    end = printEnd_;
  }
  void SetPrintRange(int32_t start, int32_t end) {
    printStart_ = start;
    printEnd_ = end;
  }
  CGridPane* GridPane() const { return GridPane_; }
  rb::Canvas* GridPaneBase() const { return GridPaneBase_; }
  HScrollbar* HorizontalScrollbar() const { return HorizontalScrollbar_; }
  VScrollbar* VerticalScrollbar() const { return VerticalScrollbar_; }

 private:
  class PrintRun;
  class LayoutJob;

  void CreateControls();
  void AddMenuHandlers();
  bool isCircular() const;
  bool showModeCommand(int32_t mode);
  bool printPages();
  // The page laid out anew from the sequence and cuts at the line width,
  // the pane sized to it; the print range becomes the whole sequence
  // outside a print.
  void layOutPage();
  // Lays the marker marks out anew: from the markers a print runs with, or
  // else from the owner's.
  void layOutMarkers(bool refresh);
  // The print range becomes the whole sequence, as after every layout of
  // the screen's page outside a print.
  void printWholeSequence();
  // A print's page at `width` bases a line, with its markers, in place of
  // the screen's, which is kept aside whole (screenLayout_); the layout ends
  // early when the print is asked to stop.
  void layOutForPrint(int32_t width);
  // As a print ends: after a print at another width, the screen's page,
  // width, highlights and markers as they were, the print's page handed to
  // the event loop to free (views/pagedisposal.h) and the whole sequence as
  // the print range, as a layout of the screen's page leaves it; after any
  // print, the markers laid out anew where the owner's changed while the
  // print kept its own.
  void putScreenLayoutBack();

  std::unique_ptr<StrPageData> data_;
  std::shared_ptr<const DNASequence> sequence_;
  std::string letters_;  // the sequence's bases as letters, read once per SetResult
  std::shared_ptr<const CutList> resultArray_;
  HiliteList hilite_;
  ListWindowOwner* owner_ = nullptr;
  std::string fontName_;
  int32_t textSize_ = 9;
  int32_t lineWidth_ = 100;
  int32_t showMode_ = 1;
  std::shared_ptr<CSequenceWdwPref> preferences_;
  HiliteList marker_;
  int32_t pLineWidth_ = 100;
  bool usePLineWidth_ = false;
  bool printing_ = false;
  // The owner's markers as a print found them when it began: its pages are
  // laid out with them, and the owner's changes wait for its end.
  std::optional<std::vector<int32_t>> printMarkers_;
  // The screen's layout while a print lays out a page of its own: a
  // genome's page takes seconds to lay out and a while to free, so it is
  // neither freed nor laid out again for a print.
  struct ScreenLayout {
    std::unique_ptr<StrPageData> page;
    int32_t lineWidth = 0;
    HiliteList hilite;
    HiliteList markers;
  };
  std::optional<ScreenLayout> screenLayout_;
  int32_t printStart_ = 0;
  int32_t printEnd_ = 0;

  rb::Canvas* GridPaneBase_ = nullptr;
  CGridPane* GridPane_ = nullptr;
  HScrollbar* HorizontalScrollbar_ = nullptr;
  VScrollbar* VerticalScrollbar_ = nullptr;
};
