// The information window's text output: Copy puts the fragment lengths of
// every group on the clipboard; Save As Text writes the current group's
// enzyme information or fragment lengths, as the tab shown holds them.
#include "app/textexport.h"
#include "framework/clipboard.h"
#include "framework/job.h"
#include "framework/scheduler.h"
#include "framework/tabpanel.h"
#include "framework/textstream.h"
#include "infowindow/enzymeinfotext.h"
#include "infowindow/fragmentlengthtext.h"
#include "infowindow/informationwdw.h"

std::string InformationWdw::CopyText() {
  const OwnerFacts owner = ownerFacts();
  std::string text;
  for (const std::vector<FindResultPtr>& group : savedGroups()) {
    FragmentLengthText::AppendBlock(text, FragmentLengthText::CopyBlock(group, lengthTableOf(group, owner)));
    rb::YieldToScheduler();
  }
  return text;
}

// Windows whose groups are all empty leave the clipboard as it was.
bool InformationWdw::_EditCopy_Action() {
  rb::Job job(this);
  const std::string text = CopyText();
  if (!text.empty()) rb::Clipboard().SetText(text);
  return true;
}

bool InformationWdw::_FileSaveAsText_Action() {
  const int tab = TabPanel1_->Value();
  if (tab != kEnzymeTab && tab != kLengthTab) return true;
  // The job holds the window from the command on, its dialog included. The
  // current group, its table and the owner are read now: the dialog and the
  // writing yield, and the owner may change meanwhile.
  rb::Job job(this);
  const OwnerFacts owner = ownerFacts();
  const std::vector<FindResultPtr> group = groups_.Data();
  const FragmentLengthTable table = table_;
  const rb::FolderItem file = TextExport::AskFile(owner.name, tab == kEnzymeTab ? "_Info" : "_Length");
  if (file.Path().empty()) return true;
  const std::string text = tab == kEnzymeTab ? EnzymeInfoText::File(group, vendors(), owner.catalogue)
                                             : FragmentLengthText::LengthFile(group, table);
  TextExport::Save(file, [&text](rb::TextOutputStream& out) { out.Write(text); });
  return true;
}
