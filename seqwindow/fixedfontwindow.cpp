/*
 * Runs the font dialog: it fills the popup, shows the current font and size, and hands back the
 * choice. SetFont and SetFontList may come in either order, as each ends in setDefaultValues,
 * which waits until it has both a name and rows. While the dialog is open the size lives only in
 * the text of its label, which the arrows read and rewrite. The fields behind GetFontName and
 * GetFontSize change only in SetFont and on OK.
 */
#include "seqwindow/fixedfontwindow.h"

#include <initializer_list>

#include "app/fitdialog.h"
#include "foundation/cfixedfont.h"
#include "framework/fonts.h"
#include "framework/littlearrows.h"
#include "framework/popupmenu.h"
#include "framework/pushbutton.h"
#include "framework/rbstring.h"
#include "framework/statictext.h"

namespace {

// Shown in place of a size of 0 or below; fontSize_ itself keeps the given value until OK reads
// the label.
constexpr int32_t kSizeOfNoSize = 12;

}  // namespace

FixedFontWindow::FixedFontWindow() : rb::Window(303, 113, "Font", kModal) {
  SetResizable(false);
  SetPlacement(kParentPlacement);
  // The controls must exist before the open event is raised, so that a handler can use them.
  CreateControls();
  RaiseOpen();
}

void FixedFontWindow::CreateControls() {
  FontPopupMenu_ = new rb::PopupMenu(this, "FontPopupMenu", 117, 13, 123, 20);
  FontPopupMenu_->SetLocks(true, true, true, false);
  StaticText1_ = new rb::StaticText(this, "StaticText1", 58, 13, 38, 20, "Font:");
  StaticText2_ = new rb::StaticText(this, "StaticText2", 58, 44, 38, 20, "Size:");
  FontSizeControl_ = new rb::LittleArrows(this, "FontSizeControl", 197, 42, 13, 23);
  OKBtn_ = new rb::PushButton(this, "OKBtn", 221, 80, 69, 20, "OK");
  OKBtn_->SetDefault(true);
  OKBtn_->SetLocks(false, true, true, false);
  CancelBtn_ = new rb::PushButton(this, "CancelBtn", 132, 80, 69, 20, "Cancel");
  // Escape cancels, as in every other dialog.
  CancelBtn_->SetCancel(true);
  CancelBtn_->SetLocks(false, true, true, false);
  // This text stays until setDefaultValues has both a font name and rows to show.
  FontSizeText_ = new rb::StaticText(this, "FontSizeText", 117, 44, 79, 20, "Label:");
  for (rb::Control* c : std::initializer_list<rb::Control*>{FontPopupMenu_, StaticText1_, StaticText2_, OKBtn_,
                                                            CancelBtn_, FontSizeText_}) {
    c->SetTextFont("System", 12);
  }
  FontSizeControl_->Up = [this] { FontSizeControl_Up(); };
  FontSizeControl_->Down = [this] { FontSizeControl_Down(); };
  OKBtn_->Action = [this] { OKBtn_Action(); };
  CancelBtn_->Action = [this] { CancelBtn_Action(); };
}

void FixedFontWindow::SetFont(const std::string& name, int32_t size) {
  fontName_ = name;
  fontSize_ = size;
  setDefaultValues();
}

void FixedFontWindow::SetFontList(CFixedFont& list) {
  FontPopupMenu_->DeleteAllRows();
  const int count = list.GetCount();
  for (int i = 0; i < count; ++i) FontPopupMenu_->AddRow(list.GetFont(i));
  // The popup stretches with the dialog, whose buttons keep to its right.
  const int wider = FontPopupMenu_->WidthForRows() - FontPopupMenu_->Width();
  // The dialog only grows: a list of shorter names leaves its width alone.
  if (wider > 0) ResizeDialog(*this, Width() + wider, Height());
  setDefaultValues();
}

void FixedFontWindow::setDefaultValues() {
  if (fontName_.empty() || FontPopupMenu_->ListCount() == 0) return;
  standInRow_ = -1;
  const int row = rowOf(fontName_);
  if (row >= 0) {
    FontPopupMenu_->SetListIndex(row);
  } else {
    // A name not installed here ("Monaco") is drawn in another face; the
    // dialog shows that face, while OK without a change keeps the name.
    standInRow_ = rowOf(rb::DrawnFontFamily(fontName_));
    if (standInRow_ >= 0) FontPopupMenu_->SetListIndex(standInRow_);
  }
  showSize(fontSize_ > 0 ? fontSize_ : kSizeOfNoSize);
}

int FixedFontWindow::rowOf(const std::string& font) const {
  int found = -1;
  for (int row = 0; row < FontPopupMenu_->ListCount(); ++row) {
    // No early exit, so among equal names the last row wins. The comparison is exact, including
    // letter case.
    if (FontPopupMenu_->List(row) == font) found = row;
  }
  return found;
}

int32_t FixedFontWindow::shownSize() const { return rb::ToInteger(rb::Val(FontSizeText_->Text())); }

void FixedFontWindow::showSize(int32_t size) {
  FontSizeText_->SetText(rb::Str(size));
  FontSizeText_->Refresh();
}

void FixedFontWindow::FontSizeControl_Up() {
  const int32_t v = shownSize();
  // A size outside the range is handled by the same test: from 70, Up gives 64 and Down gives 69;
  // from 3, Up gives 4 and Down gives 6.
  showSize(v < kLargestSize ? v + 1 : kLargestSize);
}

void FixedFontWindow::FontSizeControl_Down() {
  const int32_t v = shownSize();
  showSize(v > kSmallestSize ? v - 1 : kSmallestSize);
}

void FixedFontWindow::OKBtn_Action() {
  const int row = FontPopupMenu_->ListIndex();
  // If an unlisted font is shown by row 3, OK on row 3 keeps the original name, while OK on row 5
  // takes that row's name.
  if (row >= 0 && row != standInRow_) fontName_ = FontPopupMenu_->Text();
  fontSize_ = shownSize();
  canceled_ = false;
  Hide();
}

void FixedFontWindow::CancelBtn_Action() {
  // Nothing needs undoing, because the arrows and the popup have touched only the controls.
  canceled_ = true;
  Hide();
}
