/*
 * Runs the dialog that sets the line width for the screen and, behind a check box, a separate one
 * for printing. SetValue fills the controls and the limits, the arrows step the two numbers within
 * those limits, and the getters read the result back from the controls. The labels' texts are the
 * only place the numbers are kept, so there is no second copy to keep in step. OK and Cancel
 * differ only in the flag they set before hiding the window.
 */
#include "seqwindow/getlinewidthdialog.h"

#include <algorithm>
#include <initializer_list>

#include "framework/checkbox.h"
#include "framework/littlearrows.h"
#include "framework/pushbutton.h"
#include "framework/rbstring.h"
#include "framework/statictext.h"

GetLineWidthDialog::GetLineWidthDialog() : rb::Window(240, 123, "Line Width", kModal) {
  SetResizable(false);
  SetPlacement(kParentPlacement);
  CreateControls();
  RaiseOpen();
}

void GetLineWidthDialog::CreateControls() {
  OKBtn_ = new rb::PushButton(this, "OKBtn", 158, 90, 69, 20, "OK");
  OKBtn_->SetDefault(true);
  CancelBtn_ = new rb::PushButton(this, "CancelBtn", 74, 90, 69, 20, "Cancel");
  CancelBtn_->SetCancel(true);
  NumberText_ = new rb::StaticText(this, "NumberText", 134, 15, 40, 21, "000");
  NumberControl_ = new rb::LittleArrows(this, "NumberControl", 180, 14, 13, 23);
  SetPrintCBox_ = new rb::CheckBox(this, "SetPrintCBox", 36, 46, 97, 20, "for Printing : ");
  PNumberText_ = new rb::StaticText(this, "PNumberText", 134, 46, 40, 21, "000");
  // The print number and its arrows start disabled, to match a box that is not ticked;
  // SetPrintCBox_Action switches both together.
  PNumberText_->SetEnabled(false);
  PNumberControl_ = new rb::LittleArrows(this, "PNumberControl", 180, 45, 13, 23);
  PNumberControl_->SetEnabled(false);
  StaticText2_ = new rb::StaticText(this, "StaticText2", 69, 16, 64, 20, "Width : ");
  for (rb::Control* c : std::initializer_list<rb::Control*>{OKBtn_, CancelBtn_, NumberText_, SetPrintCBox_,
                                                            PNumberText_, StaticText2_}) {
    c->SetTextFont("System", 12);
  }
  OKBtn_->Action = [this] { OKBtn_Action(); };
  CancelBtn_->Action = [this] { CancelBtn_Action(); };
  NumberControl_->Up = [this] { NumberControl_Up(); };
  NumberControl_->Down = [this] { NumberControl_Down(); };
  SetPrintCBox_->Action = [this] { SetPrintCBox_Action(); };
  PNumberControl_->Up = [this] { PNumberControl_Up(); };
  PNumberControl_->Down = [this] { PNumberControl_Down(); };
}

// Starts as canceled, so that only OK can turn the result into an accepted one.
void GetLineWidthDialog::Event_Open() { canceled_ = true; }

// The numbers are shown as given, without a range check; the limits take effect at the first arrow
// click. Both widths share one minimum, maximum and step.
void GetLineWidthDialog::SetValue(int32_t value, int32_t pValue, bool usePrintWidth, int32_t minValue, int32_t maxValue,
                                  int32_t step) {
  NumberText_->SetText(rb::Str(value));
  PNumberText_->SetText(rb::Str(pValue));
  SetPrintCBox_->SetValue(usePrintWidth);
  minValue_ = minValue;
  maxValue_ = maxValue;
  upDownStep_ = step;
}

int32_t GetLineWidthDialog::NumberIn(const rb::StaticText& label) { return rb::ToInteger(rb::Val(label.Text())); }

int32_t GetLineWidthDialog::GetValue() const { return NumberIn(*NumberText_); }

int32_t GetLineWidthDialog::GetPValue(bool& usePrintWidth) const {
  usePrintWidth = SetPrintCBox_->Value();
  // The print width is returned even when the box is not ticked, so the caller has to look at
  // usePrintWidth before using it.
  return NumberIn(*PNumberText_);
}

void GetLineWidthDialog::step(rb::StaticText& label, bool up) {
  // Wide, so that a number near the Integer limits cannot wrap.
  const int64_t n = NumberIn(label);
  // With step 10 and maximum 200, Up takes 195 to 200 and Down takes it to 185: the last step is
  // shortened, and values are not rounded to multiples of the step. A start above the maximum,
  // such as 250, goes to 200 on Up but to 240 on Down.
  const int64_t v = up ? std::min<int64_t>(n + upDownStep_, maxValue_) : std::max<int64_t>(n - upDownStep_, minValue_);
  label.SetText(rb::Str(v));
  label.Refresh();
}

void GetLineWidthDialog::NumberControl_Up() { step(*NumberText_, true); }

void GetLineWidthDialog::NumberControl_Down() { step(*NumberText_, false); }

void GetLineWidthDialog::PNumberControl_Up() { step(*PNumberText_, true); }

void GetLineWidthDialog::PNumberControl_Down() { step(*PNumberText_, false); }

void GetLineWidthDialog::SetPrintCBox_Action() {
  const bool on = SetPrintCBox_->Value();
  PNumberText_->SetEnabled(on);
  PNumberControl_->SetEnabled(on);
}

void GetLineWidthDialog::OKBtn_Action() {
  canceled_ = false;
  Hide();
}

void GetLineWidthDialog::CancelBtn_Action() {
  // The labels keep the edited numbers, so after a cancel the getters still return them and the
  // caller must check the flag first.
  canceled_ = true;
  Hide();
}
