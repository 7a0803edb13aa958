// The information window's Page Setup and Print: each tab prints its own
// kind of content for every group of the window (the enzyme information,
// the fragment-length tables, the maps) and keeps a page setup of its own.
// What the three printouts share lives here: the dialogs, the groups they
// walk and the page header.
#include <QPointer>

#include "app/listwindowowner.h"
#include "app/printjob.h"
#include "framework/graphics.h"
#include "framework/job.h"
#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "framework/tabpanel.h"
#include "infowindow/cinfowdwpref.h"
#include "infowindow/informationwdw.h"

bool InformationWdw::doPageSetup() { return doPageSetup(TabPanel1_->Value()); }

void InformationWdw::doPrint() {
  rb::Job job(this);
  switch (TabPanel1_->Value()) {
    case kEnzymeTab:
      doPrintEnzyme();
      break;
    case kLengthTab:
      doPrintLength();
      break;
    case kMapTab:
      doPrintMap();
      break;
    default:
      break;
  }
}

std::string InformationWdw::storedSetup(int tab) const {
  if (!preferences_) return {};
  switch (tab) {
    case kEnzymeTab:
      return preferences_->GetEnzymePrintSetupString();
    case kLengthTab:
      return preferences_->GetLengthPrintSetupString();
    case kMapTab:
      return preferences_->GetMapPrintSetupString();
    default:
      return {};
  }
}

void InformationWdw::storeSetup(int tab, const std::string& setup) {
  if (!preferences_) return;
  switch (tab) {
    case kEnzymeTab:
      preferences_->SetEnzymePrintSetupString(setup);
      break;
    case kLengthTab:
      preferences_->SetLengthPrintSetupString(setup);
      break;
    case kMapTab:
      preferences_->SetMapPrintSetupString(setup);
      break;
    default:
      break;
  }
}

bool InformationWdw::doPageSetup(int tab) {
  if (tab < kEnzymeTab || tab > kMapTab) return false;
  rb::PrinterSetup setup;
  const std::string stored = storedSetup(tab);
  if (!stored.empty()) setup.SetSetupString(stored);
  QPointer<InformationWdw> self(this);
  if (!setup.PageSetupDialog(this) || !self) return false;
  storeSetup(tab, setup.SetupString());
  return true;
}

std::unique_ptr<rb::PrinterGraphics> InformationWdw::openPrinter(int tab, rb::PrinterSetup& setup, bool atMaximum,
                                                                 int* baseResolution) {
  PrintJob::TakeStoredSetup(setup, storedSetup(tab));
  if (baseResolution) *baseResolution = setup.HorizontalResolution();
  if (atMaximum) {
    setup.SetMaxHorizontalResolution(-1);
    setup.SetMaxVerticalResolution(-1);
  }
  QPointer<InformationWdw> self(this);
  std::unique_ptr<rb::PrinterGraphics> printer = rb::OpenPrinterDialog(setup, this);
  if (!self || !printer) return nullptr;
  storeSetup(tab, setup.SetupString());
  return printer;
}

std::vector<std::vector<FindResultPtr>> InformationWdw::savedGroups() {
  groups_.SaveGroup(groups_.CurrentGroup());
  std::vector<std::vector<FindResultPtr>> all;
  const auto count = static_cast<int32_t>(groups_.SavedGroups().size());
  for (int32_t g = 0; g < count; ++g) {
    all.push_back(groups_.LoadGroupInto(g));
    rb::YieldToScheduler();
  }
  return all;
}

FragmentLengthTable InformationWdw::lengthTableOf(const std::vector<FindResultPtr>& group) const {
  return MakeFragmentLengths(group, lstWdw_ ? lstWdw_->GetSeqLength() : 0, lstWdw_ && lstWdw_->IsCircular());
}

int InformationWdw::pageHeaderHeight(rb::Graphics& g, double scale) const {
  return 3 * PrintJob::HeaderLineHeight(g, scale);
}

std::string InformationWdw::pageHeaderTitle() const {
  return Title() + " (" + rb::GroupedNumber(lstWdw_ ? lstWdw_->GetSeqLength() : 0) + "bp)";
}

void InformationWdw::drawPageHeader(rb::Graphics& g, int page, int pages, double scale) {
  const int line = PrintJob::HeaderLineHeight(g, scale);
  PrintJob::DrawHeaderAt(g, pageHeaderTitle(), page, pages, scale, (3 * line - line) / 2);
}
