// The sequence window's page setup and printing: the print range chosen in
// the "Select Sequence Range" dialog, then the print dialog, then the view
// laid out for the page (at the printer's resolution, at the print line
// width, narrowed until a line fits across) and printed line block by line
// block under the page header. Afterwards the screen gets its own scale
// and layout back, whichever way the run ends.
#include <algorithm>
#include <utility>

#include <QPointer>

#include "app/app.h"
#include "app/listwindowowner.h"
#include "app/printjob.h"
#include "app/printsettingdialog.h"
#include "framework/graphics.h"
#include "framework/job.h"
#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "seqwindow/csequencewdwpref.h"
#include "seqwindow/sequencepagelayout.h"
#include "seqwindow/sequenceprintpages.h"
#include "seqwindow/sequencewdw.h"
#include "views/cgridpane.h"
#include "views/gridgeometry.h"
#include "views/pagedisposal.h"
#include "views/strpagedata.h"

namespace {

// Ranges of this many bases or more are printed only when the user says so.
constexpr int32_t kLargePrint = 10000;
const char* const kLargePrintQuestion = "You are printing more than 10kb sequnence.\rAre you sure?";

constexpr double kScreenResolution = 72.0;

}  // namespace

// One print run: the window prints (labels without colour, the print range
// kept through a re-layout, the markers the command began with) and the
// screen waits. When the run ends, also by an exception, the screen scale
// and the screen's own layout come back, with the owner's markers as they
// are now.
class SequenceWdw::PrintRun {
 public:
  PrintRun(SequenceWdw& w, std::vector<int32_t> markers) : w_(w) {
    w_.printing_ = true;
    w_.printMarkers_ = std::move(markers);
    w_.GridPane_->HoldScreen(true);
  }
  ~PrintRun() {
    w_.printing_ = false;
    w_.GridPane_->SetScale(1.0);
    try {
      w_.putScreenLayoutBack();
    } catch (...) {
      // Nothing more can be done while the run ends: the next change of
      // width or content lays the page out again.
    }
    w_.printMarkers_.reset();
    w_.GridPane_->HoldScreen(false);
  }
  PrintRun(const PrintRun&) = delete;
  PrintRun& operator=(const PrintRun&) = delete;

 private:
  SequenceWdw& w_;
};

void SequenceWdw::layOutForPrint(int32_t width) {
  if (!screenLayout_) {
    screenLayout_ = ScreenLayout{std::move(data_), lineWidth_, std::move(hilite_), std::move(marker_)};
  }
  hilite_.clear();
  marker_.clear();
  lineWidth_ = width;
  int32_t rows = 0;
  data_ = SequencePageLayout(letters_, resultArray_.get(), width, showMode_).MakePageData(rows, rb::Job::StopAsked);
  if (!rb::Job::StopAsked()) layOutMarkers(false);
}

void SequenceWdw::putScreenLayoutBack() {
  if (screenLayout_) {
    // The print's page is freed after the print, between the user's input:
    // its job ends now, and no window tells of it any more.
    PageDisposal::FreeLater(std::exchange(data_, std::move(screenLayout_->page)));
    lineWidth_ = screenLayout_->lineWidth;
    hilite_ = std::move(screenLayout_->hilite);
    marker_ = std::move(screenLayout_->markers);
    screenLayout_.reset();
    printWholeSequence();
  }
  const std::optional<std::vector<int32_t>> printed = std::move(printMarkers_);
  printMarkers_.reset();
  const bool markersChanged = !printed || OwnerMarkers() != *printed;
  // Laid out over the whole page, under a progress of their own: the
  // print's has gone.
  if (markersChanged) SetupMarker(false);
  // The pane fits its cells at the screen's scale again: a resize as the
  // print ran fitted them at the print's.
  GridPane_->Update(markersChanged);
}

bool SequenceWdw::DoPageSetup() {
  if (!owner_ || !preferences_) return false;
  rb::PrinterSetup setup;
  const std::string stored = preferences_->GetPrintPageSetupString();
  if (!stored.empty()) setup.SetSetupString(stored);
  if (!setup.PageSetupDialog(this)) return false;
  preferences_->SetPrintPageSetupString(setup.SetupString());
  return true;
}

bool SequenceWdw::PrintSetting() {
  if (!owner_) return false;
  int32_t start = printStart_;
  int32_t end = printEnd_;
  owner_->GetSelectRange(start, end);  // a map selection, when there is one, wins
  QPointer<SequenceWdw> self(this);
  QPointer<PrintSettingDialog> dialog = new PrintSettingDialog();
  const bool chosen =
      dialog->OpenPrintSetting(start, end, owner_->GetSeqLength(), kLargePrint, kLargePrintQuestion, this);
  if (dialog) dialog->Close();
  if (!self) return false;
  if (chosen) {
    printStart_ = start;
    printEnd_ = end;
  }
  return chosen;
}

bool SequenceWdw::PageTooSmall() const {
  return GridPane_->GetPrintPaperX() < 1 || GridPane_->GetPrintPaperY() < SequencePrintPages::kFewestRows;
}

int32_t SequenceWdw::CalcPrintPageCount(rb::Graphics& g, const rb::PrinterSetup& setup, double& scale, int& rowsTop,
                                        std::vector<int32_t>& pages) {
  const bool maximum = TheApp() && TheApp()->IsUseMaximumResolution();
  scale = maximum ? setup.HorizontalResolution() / kScreenResolution : 1.0;
  if (scale != 1.0) GridPane_->SetScale(scale);
  // The rows start on the first whole row under the header band, never in it.
  rowsTop = GridPane_->PrintRowTop(PrintJob::HeaderHeight(g, scale));
  // The grid reaches no pixel past the 16-bit range: on paper larger than
  // that at the printer's resolution, a page's rows and columns end there
  // and the rest go to the next page and the next line.
  const int edge = GridGeometry::kLargestPixel + 1;
  GridPane_->SetPrintPageSize(std::min(g.Width(), edge), std::min(g.Height(), edge) - rowsTop);
  pages.clear();
  if (PageTooSmall() || !data_) return 0;

  const int32_t wanted = usePLineWidth_ ? pLineWidth_ : lineWidth_;
  const int32_t width = SequencePrintPages::FitLineWidth(wanted, GridPane_->GetPrintPaperX());
  if (width != lineWidth_) layOutForPrint(width);
  if (rb::Job::StopAsked()) return 0;
  pages = SequencePrintPages::PackPages(SequencePrintPages::LineBlocks(*data_, lineWidth_, printStart_, printEnd_),
                                        GridPane_->GetPrintPaperY());
  return static_cast<int32_t>(pages.size() / 2);
}

bool SequenceWdw::DoPrint() {
  QPointer<SequenceWdw> self(this);
  const bool printed = printPages();
  if (self) Refresh();
  return printed;
}

bool SequenceWdw::printPages() {
  if (!owner_ || !preferences_) return false;
  // The window is the print's from here on, and the owner's markers are
  // read now: the dialogs and the pages yield.
  rb::Job busy(this);
  PrintCommand command(this);
  std::vector<int32_t> markers = OwnerMarkers();
  rb::PrinterSetup setup;
  PrintJob::TakeStoredSetup(setup, preferences_->GetPrintPageSetupString());
  if (TheApp() && TheApp()->IsUseMaximumResolution()) {
    setup.SetMaxHorizontalResolution(-1);
    setup.SetMaxVerticalResolution(-1);
  }
  QPointer<SequenceWdw> self(this);
  if (!PrintSetting() || rb::Job::StopAskedBeforeAQuestion()) return false;
  std::unique_ptr<rb::PrinterGraphics> printer = rb::OpenPrinterDialog(setup, this);
  if (!self || !printer) return false;
  preferences_->SetPrintPageSetupString(setup.SetupString());

  PrintJob job(std::move(printer), Title(), command);
  rb::Graphics& g = *job.Graphics();
  PrintRun run(*this, std::move(markers));
  double scale = 1.0;
  int rowsTop = 0;
  std::vector<int32_t> pages;
  const int32_t count = CalcPrintPageCount(g, setup, scale, rowsTop, pages);
  if (PageTooSmall()) {
    job.RefuseSmallPage();
    return true;
  }
  // Stopped as the printout was laid out: the job ends with no page and is
  // aborted, and a page range past the printout's end is not told.
  if (rb::Job::StopAsked()) return true;
  job.PrintPages(count, [&](int p) {
    PrintJob::DrawHeader(g, Title(), p, count, scale);
    GridPane_->Print(&g, 0, rowsTop, pages[2 * size_t(p)], pages[2 * size_t(p) + 1]);
  });
  return true;
}
