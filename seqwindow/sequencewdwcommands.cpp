// The sequence window's menu commands and its mouse wheel. Every command is
// enabled whenever the window is in front, also before it has an owner;
// the item of the show mode in force carries the check mark.
#include <QPointer>

#include "app/app.h"
#include "app/listwindowowner.h"
#include "foundation/cfixedfont.h"
#include "framework/menuitem.h"
#include "framework/uiseam.h"
#include "seqwindow/csequencewdwpref.h"
#include "seqwindow/fixedfontwindow.h"
#include "seqwindow/getlinewidthdialog.h"
#include "seqwindow/sequencewdw.h"
#include "seqwindow/strandrows.h"
#include "views/cgridpane.h"
#include "views/exscrollbar.h"
#include "views/wheelscroll.h"

namespace {

// The bounds and step of both widths in the line width dialog.
constexpr int32_t kNarrowestLine = 30;
constexpr int32_t kWidestLine = 300;
constexpr int32_t kLineWidthStep = 10;

}  // namespace

// The names here must match those in Event_EnableMenuItems, which enables the same ten items.
void SequenceWdw::AddMenuHandlers() {
  AddMenuHandler("FileClose", [this](int) { return _FileClose_Action(); });
  AddMenuHandler("ViewFont", [this](int) { return _ViewFont_Action(); });
  AddMenuHandler("FilePageSetup", [this](int) { return _FilePageSetup_Action(); });
  AddMenuHandler("FilePrint", [this](int) { return _FilePrint_Action(); });
  AddMenuHandler("ViewSetLineWidth", [this](int) { return _ViewSetLineWidth_Action(); });
  AddMenuHandler("ViewShowTwoChain", [this](int) { return _ViewShowTwoChain_Action(); });
  AddMenuHandler("ViewShowAminoAcid", [this](int) { return _ViewShowAminoAcid_Action(); });
  AddMenuHandler("ViewShowORF", [this](int) { return _ViewShowORF_Action(); });
  AddMenuHandler("SequenceEditMarker", [this](int) { return _SequenceEditMarker_Action(); });
  AddMenuHandler("FileSaveAsImage", [this](int) { return _FileSaveAsImage_Action(); });
}

void SequenceWdw::Event_EnableMenuItems() {
  for (const char* name : {"FileClose", "ViewFont", "FilePageSetup", "FilePrint", "FileSaveAsImage", "ViewSetLineWidth",
                           "SequenceEditMarker"}) {
    EnableMenuItem(name);
  }
  const std::pair<const char*, int32_t> modes[] = {
      {"ViewShowTwoChain", ShowModeTwoChain}, {"ViewShowAminoAcid", ShowModeAminoAcid}, {"ViewShowORF", ShowModeORF}};
  for (const auto& [name, mode] : modes) {
    // The mark is set on all three items, false as well as true, so the mode that was left loses
    // its mark.
    if (rb::MenuItem* item = EnableMenuItem(name)) item->SetChecked(showMode_ == mode);
  }
}

// The pointer's position is ignored: the wheel scrolls the page wherever it is over the window.
bool SequenceWdw::Event_MouseWheel(int, int, int deltaX, int deltaY) {
  WheelScroll::Apply(*VerticalScrollbar_, *HorizontalScrollbar_, deltaX, deltaY);
  return true;
}

bool SequenceWdw::_FileClose_Action() {
  // The window deletes itself when it closes, so no member may be touched after this call.
  Close();
  return true;
}

// The answer is that of DoPageSetup: false without an owner or settings, and false when the dialog
// is cancelled.
bool SequenceWdw::_FilePageSetup_Action() { return DoPageSetup(); }

bool SequenceWdw::_FilePrint_Action() { return DoPrint(); }

bool SequenceWdw::_SequenceEditMarker_Action() {
  if (owner_) owner_->EditMarker();
  return true;
}

// A size the dialog could not read (0 or below) is never taken: the view
// keeps its size, and the setting with it.
bool SequenceWdw::_ViewFont_Action() {
  CFixedFont* fonts = TheApp() ? TheApp()->GetFixedFontList() : nullptr;
  if (fonts == nullptr) {
    rb::Beep();
    return true;
  }
  // Events run while the dialog is up, and the window or the dialog may be deleted meanwhile; the
  // guarded pointers then turn null, so both are tested before any member is used.
  QPointer<SequenceWdw> self(this);
  QPointer<FixedFontWindow> dialog = new FixedFontWindow();
  dialog->SetFont(fontName_, textSize_);
  dialog->SetFontList(*fonts);
  dialog->ShowModalWithin(this);
  if (self && dialog && !dialog->IsCanceled()) {
    fontName_ = dialog->GetFontName();
    if (dialog->GetFontSize() > 0) textSize_ = dialog->GetFontSize();
    // The pane gets the size kept above: with 9 in force and 0 from the dialog, the new font is
    // set at 9.
    GridPane_->SetFont(fontName_, textSize_);
    GridPane_->Update(true);
    if (preferences_) preferences_->SetFixedFont(fontName_, textSize_);
  }
  if (dialog) dialog->Close();
  return true;
}

bool SequenceWdw::_ViewSetLineWidth_Action() {
  QPointer<SequenceWdw> self(this);
  QPointer<GetLineWidthDialog> dialog = new GetLineWidthDialog();
  dialog->SetValue(lineWidth_, pLineWidth_, usePLineWidth_, kNarrowestLine, kWidestLine, kLineWidthStep);
  dialog->ShowModalWithin(this);
  if (self && dialog && !dialog->IsCanceled()) {
    // An unchanged width is skipped because SetLineWidth lays out the whole page, which empties
    // the enzyme selection and sets the print range back to the whole sequence.
    if (dialog->GetValue() != lineWidth_) {
      SetLineWidth(dialog->GetValue());
      Refresh();
    }
    // The print width needs no new layout on the screen: CalcPrintPageCount reads it at the next
    // print.
    pLineWidth_ = dialog->GetPValue(usePLineWidth_);
    if (preferences_) preferences_->SetPLineWidth(pLineWidth_, usePLineWidth_);
  }
  if (dialog) dialog->Close();
  return true;
}

// Shared by the three mode commands. The setting is stored here because setShowMode, unlike
// SetLineWidth, changes only the window.
bool SequenceWdw::showModeCommand(int32_t mode) {
  if (showMode_ != mode) {
    setShowMode(mode);
    if (preferences_) preferences_->SetShowMode(showMode_);
  }
  return true;
}

bool SequenceWdw::_ViewShowTwoChain_Action() { return showModeCommand(ShowModeTwoChain); }

bool SequenceWdw::_ViewShowAminoAcid_Action() { return showModeCommand(ShowModeAminoAcid); }

// Choosing the mode in force again does not switch it off: the second of two such commands changes
// nothing and keeps the selection.
bool SequenceWdw::_ViewShowORF_Action() { return showModeCommand(ShowModeORF); }
