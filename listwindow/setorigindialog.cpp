/*
 * Collects a number or a reset request and leaves the outcome in value and canceled, which each
 * accepted button press sets before hiding the dialog. The caller must set the range first,
 * because both limits start at 0 and would then admit only 0.
 */
#include "listwindow/setorigindialog.h"

#include "foundation/numberedit.h"
#include "framework/pushbutton.h"
#include "framework/rbstring.h"
#include "framework/statictext.h"
#include "framework/uiseam.h"

SetOriginDialog::SetOriginDialog() : rb::Window(312, 84, "SetOrigin", kMovableModal) {
  SetResizable(false);
  SetPlacement(kParentPlacement);
  CreateControls();
  RaiseOpen();
}

void SetOriginDialog::CreateControls() {
  StaticText1_ = new rb::StaticText(this, "StaticText1", 15, 11, 80, 20, "Enter Origin:");
  StaticText1_->SetTextFont("System", 12);
  EditField1_ = new NumberEdit(this, "EditField1", 103, 11, 92, 22);
  EditField1_->SetTextFont("System", 12);
  ResetBtn_ = new rb::PushButton(this, "ResetBtn", 230, 13, 69, 20, "Reset");
  ResetBtn_->SetTextFont("System", 12);
  PushButton2_ = new rb::PushButton(this, "PushButton2", 140, 51, 69, 20, "Cancel");
  PushButton2_->SetTextFont("System", 12);
  PushButton2_->SetCancel(true);
  PushButton1_ = new rb::PushButton(this, "PushButton1", 230, 51, 69, 20, "OK");
  PushButton1_->SetTextFont("System", 12);
  PushButton1_->SetDefault(true);
  PushButton1_->Action = [this] { PushButton1_Action(); };
  PushButton2_->Action = [this] { PushButton2_Action(); };
  ResetBtn_->Action = [this] { ResetBtn_Action(); };
}

void SetOriginDialog::SetMinMaxValue(int32_t min, int32_t max) {
  minValue = min;
  maxValue = max;
}

// Fills the field only; value itself changes on OK or Reset. The text is plain ASCII, so its byte
// length selects all of it.
void SetOriginDialog::SetValue(int32_t v) {
  const std::string text = rb::Str(v);
  EditField1_->SetText(text);
  EditField1_->SetSelection(0, rb::LenB(text));
}

void SetOriginDialog::PushButton1_Action() {
  // Saturating: digits beyond any Integer read as the largest one, so they
  // are refused as out of range instead of wrapping into it.
  const int32_t v = EditField1_->Number();
  // Both limits are accepted. With a range of 1 to 5000, 5001 brings the message and leaves value
  // and canceled as they were.
  if (v >= minValue && v <= maxValue) {
    value = v;
    canceled = false;
    Hide();
    return;
  }
  rb::MsgBox("Enter " + rb::Str(minValue) + " to " + rb::Str(maxValue) + " value.");
}

void SetOriginDialog::PushButton2_Action() {
  // value keeps its earlier content, so IsCanceled must be asked before GetValue is used.
  canceled = true;
  Hide();
}

void SetOriginDialog::ResetBtn_Action() {
  // Skips the range check; -1 is distinct from typed origins as long as the minimum is above it.
  value = -1;
  canceled = false;
  Hide();
}
