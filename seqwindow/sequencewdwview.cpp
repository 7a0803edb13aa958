// The sequence window's view: laying the page out (under a progress
// window), the show mode and line width, the enzyme selection and marker
// lines, and the grid pane's paint, highlight and click handlers.
#include "app/listwindowowner.h"
#include "app/progresswindow.h"
#include "core/cutlist.h"
#include "core/dnasequence.h"
#include "framework/job.h"
#include "seqwindow/csequencewdwpref.h"
#include "seqwindow/enzymeselection.h"
#include "seqwindow/markersegments.h"
#include "seqwindow/sequencepagelayout.h"
#include "seqwindow/sequencepainter.h"
#include "seqwindow/sequencewdw.h"
#include "views/cgridpane.h"
#include "views/strpagedata.h"
#include "views/viewenvironment.h"

namespace {

const char* const kLayingOut = "Laying out...";

}  // namespace

// A genome's page takes seconds to lay out: the user is told why his input
// is refused meanwhile. A layout cannot stop, so an Escape there rings.
class SequenceWdw::LayoutJob {
 public:
  explicit LayoutJob(SequenceWdw& w) : job_(&w), progress_(&w, kLayingOut) {}

 private:
  rb::Job job_;
  JobProgress progress_;
};

void SequenceWdw::SetResult(std::shared_ptr<const DNASequence> sequence, std::shared_ptr<const CutList> cuts) {
  const LayoutJob job(*this);
  sequence_ = std::move(sequence);
  resultArray_ = std::move(cuts);
  letters_ = sequence_ ? sequence_->GetSequenceStr() : std::string();
  layOutPage();
}

void SequenceWdw::layOutPage() {
  if (!printing_) printWholeSequence();
  const int32_t rows = makePageData();
  GridPane_->SetPaperSize(SequencePageLayout::PaperColumns(lineWidth_), rows);
  GridPane_->Update(false);
}

void SequenceWdw::printWholeSequence() {
  printStart_ = 0;
  printEnd_ = static_cast<int32_t>(letters_.size());
}

int32_t SequenceWdw::makePageData() {
  hilite_.clear();
  // A genome's page holds millions of rows, which take a while to free: they
  // go row by row, with yields, so that the windows repaint meanwhile.
  if (std::unique_ptr<StrPageData> laidOutBefore = std::move(data_)) laidOutBefore->Cleanup();
  int32_t rows = 0;
  data_ = SequencePageLayout(letters_, resultArray_.get(), lineWidth_, showMode_).MakePageData(rows);
  return rows;
}

void SequenceWdw::setShowMode(int32_t mode) {
  if (mode == showMode_) return;
  const LayoutJob job(*this);
  if (!data_) {
    showMode_ = mode;
    return;
  }
  hilite_.clear();
  int32_t rows = 0;
  std::unique_ptr<StrPageData> page =
      SequencePageLayout::ChangeShowMode(*data_, letters_, lineWidth_, showMode_, mode, rows);
  showMode_ = mode;
  data_ = std::move(page);
  GridPane_->SetPaperSize(SequencePageLayout::PaperColumns(lineWidth_), rows);
  layOutMarkers(false);
  GridPane_->Update(true);
}

void SequenceWdw::SetLineWidth(int32_t width) {
  const LayoutJob job(*this);  // the rows and the markers are laid out again
  lineWidth_ = width;
  if (preferences_) preferences_->SetLineWidth(width);
  layOutPage();
  layOutMarkers(false);
}

void SequenceWdw::SetupMarker(bool refresh) {
  // A print keeps the markers it began with; its end lays the owner's out.
  if (printMarkers_) return;
  // The markers are laid out over the whole page, with yields: the owner's
  // change of its markers runs here as a job of this window.
  const LayoutJob job(*this);
  layOutMarkers(refresh);
}

void SequenceWdw::layOutMarkers(bool refresh) {
  marker_.clear();
  if (data_ && (owner_ || printMarkers_)) {
    const std::vector<int32_t> markers = printMarkers_ ? *printMarkers_ : OwnerMarkers();
    marker_ = MarkerSegments::Build(*data_, lineWidth_, showMode_, static_cast<int32_t>(letters_.size()), markers);
  }
  if (refresh) GridPane_->Update(true);
}

void SequenceWdw::selectEnzyme(int32_t row, int32_t index) {
  if (!data_) return;
  EnzymeSelection(*data_, showMode_, isCircular())
      .SelectLabel(EnzymeSelection::LabelAt(*data_, row, index), row, hilite_, true);
  MergeHilites(hilite_);
}

void SequenceWdw::SelectEnzymeAll(const std::string& name) {
  // The selection yields while it walks the page, as a job of this window:
  // it is made apart and takes the place of the shown one whole, so a paint
  // meanwhile draws the old one.
  HiliteList selected;
  if (data_) {
    const rb::Job job(this);
    EnzymeSelection(*data_, showMode_, isCircular()).SelectAll(name, selected);
    MergeHilites(selected);
  }
  hilite_ = std::move(selected);
  GridPane_->Refresh();
}

void SequenceWdw::GridPane_InitializeLocal() { GridPane_->SetColorDepth(32); }

void SequenceWdw::GridPane_Paint(CDrawTool& tool, int x, int y, int w, int h) {
  SequencePainter::Paint(tool, data_.get(), marker_, printing_, ViewEnvironment::Color5bp(),
                         CellArea{double(x), double(y), double(w), double(h)});
}

void SequenceWdw::GridPane_PaintHilite(CDrawTool& tool, int /*x*/, int y, int /*w*/, int h) {
  SequencePainter::PaintHilites(tool, hilite_, y, h);
}

bool SequenceWdw::GridPane_MouseDown(double x, double y) {
  int32_t row = 0;
  int32_t index = 0;
  if (data_ && EnzymeSelection::HitLabel(*data_, x, y, row, index)) {
    GridPane_->PaintHilite();  // erases the present highlight
    hilite_.clear();
    selectEnzyme(row, index);
    GridPane_->PaintHilite();
  }
  return false;
}
