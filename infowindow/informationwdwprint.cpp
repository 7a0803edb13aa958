// The information window's Page Setup and Print: each tab prints its own
// kind of content for every group of the window (the enzyme information,
// the fragment-length tables, the maps) and keeps a page setup of its own.
// What the three printouts share lives here: the dialogs, the groups they
// walk and the page header.
#include <QPointer>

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

// The owner's facts are taken once, before a dialog opens, and handed on by reference, so one
// sequence length and circularity serve the whole print although it yields on the way.
void InformationWdw::doPrint() {
  rb::Job job(this);
  PrintCommand command(this);
  const OwnerFacts owner = ownerFacts();
  switch (TabPanel1_->Value()) {
    case kEnzymeTab:
      doPrintEnzyme(owner, command);
      break;
    case kLengthTab:
      doPrintLength(owner, command);
      break;
    case kMapTab:
      doPrintMap(owner, command);
      break;
    default:
      break;
  }
}

// An empty string stands for nothing stored, whether the window has no preferences or the tab is
// unknown; doPageSetup then leaves the new setup as it was made.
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
  // The range test relies on kEnzymeTab being the lowest and kMapTab the highest of the tab
  // values.
  if (tab < kEnzymeTab || tab > kMapTab) return false;
  rb::PrinterSetup setup;
  const std::string stored = storedSetup(tab);
  if (!stored.empty()) setup.SetSetupString(stored);
  QPointer<InformationWdw> self(this);
  // The dialog must run before self is tested: the window may be destroyed while it is open, which
  // turns the QPointer null, and storeSetup would then use a dead object. Cancelling leaves the
  // stored setup as it was.
  if (!setup.PageSetupDialog(this) || !self) return false;
  storeSetup(tab, setup.SetupString());
  return true;
}

// A null result means the dialog gave no printer or the window has gone, so a caller must return
// without touching a member.
std::unique_ptr<rb::PrinterGraphics> InformationWdw::openPrinter(int tab, rb::PrinterSetup& setup, bool atMaximum,
                                                                 int* baseResolution) {
  PrintJob::TakeStoredSetup(setup, storedSetup(tab));
  // Read before the maximum is asked for, since doPrintMap divides the final resolution by it: 300
  // here and 1200 after the dialog give a scale of 4.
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
  // The current group is saved first so that the copy below includes it.
  groups_.SaveGroup(groups_.CurrentGroup());
  // The groups are loaded from a copy of the model: loading yields, and the
  // window's groups may change meanwhile.
  const EnzymeGroups saved = groups_;
  std::vector<std::vector<FindResultPtr>> all;
  const auto count = static_cast<int32_t>(saved.SavedGroups().size());
  // Each saved group gets an entry at its own index, even an empty one, because the printouts find
  // and number groups by index.
  for (int32_t g = 0; g < count; ++g) {
    all.push_back(saved.LoadGroupInto(g));
    rb::YieldToScheduler();
  }
  return all;
}

FragmentLengthTable InformationWdw::lengthTableOf(const std::vector<FindResultPtr>& group, const OwnerFacts& owner) {
  return MakeFragmentLengths(group, owner.seqLength, owner.circular);
}

int InformationWdw::pageHeaderHeight(rb::Graphics& g, double scale) const {
  return 3 * PrintJob::HeaderLineHeight(g, scale);
}

std::string InformationWdw::pageHeaderTitle(const OwnerFacts& owner) const {
  return Title() + " (" + rb::GroupedNumber(owner.seqLength) + "bp)";
}

void InformationWdw::drawPageHeader(rb::Graphics& g, const std::string& title, int page, int pages, double scale) {
  const int line = PrintJob::HeaderLineHeight(g, scale);
  // Centres one line in the three of pageHeaderHeight: with a line of 14, (42 - 14) / 2 puts it 14
  // down.
  PrintJob::DrawHeaderAt(g, title, page, pages, scale, (3 * line - line) / 2);
}
