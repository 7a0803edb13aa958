/*
 * Runs a modal question for a range of first and last base and hands the answer back through the
 * caller's variables. OpenPrintSetting loads the limits and both fields, then blocks in the modal
 * run, while the button and text handlers work on the same fields. The outcome travels back in
 * canceled_, which OKBtn_Action clears once checkValues passes. The fields themselves hold the
 * chosen range, so they are read again after the run.
 */
#include "app/printsettingdialog.h"

#include <QPointer>

#include "app/confirmdialog.h"
#include "foundation/numberedit.h"
#include "framework/pushbutton.h"
#include "framework/rbstring.h"
#include "framework/statictext.h"
#include "framework/uiseam.h"

PrintSettingDialog::PrintSettingDialog() : rb::Window(375, 100, "Select Sequence Range", kMovableModal) {
  SetResizable(false);
  SetPlacement(kParentPlacement);
  CreateControls();
  RaiseOpen();
}

void PrintSettingDialog::CreateControls() {
  StaticText2_ = new rb::StaticText(this, "StaticText2", 20, 14, 80, 20, "Seq. Range :");
  StaticText2_->SetTextAlign(rb::StaticText::kRight);
  StartEdit_ = new NumberEdit(this, "StartEdit", 105, 14, 60, 22);
  StaticText1_ = new rb::StaticText(this, "StaticText1", 171, 14, 23, 20, "-");
  StaticText1_->SetTextAlign(rb::StaticText::kCenter);
  EndEdit_ = new NumberEdit(this, "EndEdit", 203, 14, 60, 22);
  AllBtn_ = new rb::PushButton(this, "AllBtn", 286, 15, 69, 20, "ALL");
  CancelBtn_ = new rb::PushButton(this, "CancelBtn", 205, 60, 69, 20, "Cancel");
  CancelBtn_->SetCancel(true);
  OKBtn_ = new rb::PushButton(this, "OKBtn", 286, 60, 69, 20, "OK");
  OKBtn_->SetDefault(true);
  for (rb::Control* c : std::initializer_list<rb::Control*>{StaticText2_, StartEdit_, StaticText1_, EndEdit_, AllBtn_,
                                                            CancelBtn_, OKBtn_}) {
    c->SetTextFont("System", 12);
  }
  // Wired after every control is made, because the handlers reach setStatus, which uses both
  // fields and the ALL button.
  StartEdit_->TextChange = [this] { StartEdit_TextChange(); };
  EndEdit_->TextChange = [this] { EndEdit_TextChange(); };
  AllBtn_->Action = [this] { AllBtn_Action(); };
  CancelBtn_->Action = [this] { CancelBtn_Action(); };
  OKBtn_->Action = [this] { OKBtn_Action(); };
}

void PrintSettingDialog::Correct(NumberEdit* field, const std::string& text) {
  field->SetFocus();
  field->SetText(text);
  field->SetSelection(0, rb::LenB(text));
}

bool PrintSettingDialog::OpenPrintSetting(int32_t& start, int32_t& end, int32_t length, int32_t maxSelect,
                                          const std::string& message, rb::Window* parent) {
  // The first base is computed wide: a start of the largest Integer has no
  // first base and is put back to 1.
  const int64_t first = int64_t(start) + 1;
  // With length 100, a start of 9 shows as 10, while a start of 100 gives 101 and falls back to 1.
  start_ = first < 1 || first > length ? 1 : static_cast<int32_t>(first);
  // Compared with the corrected start_, so it must follow it: start 49 and end 20 of 100 become 50
  // to 100.
  end_ = end < start_ || end > length ? length : end;
  length_ = length;
  maxSelect_ = maxSelect;
  message_ = message;
  StartEdit_->SetText(rb::Str(start_));
  EndEdit_->SetText(rb::Str(end_));
  StartEdit_->SetFocus();
  StartEdit_->SelectAll();
  setStatus();

  // Only OK takes the range: a run ended any other way (the window closed)
  // counts as Cancel.
  canceled_ = true;
  // The dialog may be destroyed during the modal run, so self is tested before any member is read.
  QPointer<PrintSettingDialog> self(this);
  ShowModalWithin(parent);
  if (!self || canceled_) return false;
  // Back to the count of bases before the range: fields 10 and 20 return start 9 and end 20.
  start = StartEdit_->Number() - 1;
  end = EndEdit_->Number();
  return true;
}

// The three tests together give 1 <= s <= e <= length_, so s needs no test of its own against
// length_.
bool PrintSettingDialog::checkValues(bool silent) {
  const int32_t s = StartEdit_->Number();
  const int32_t e = EndEdit_->Number();
  if (s < 1) {
    if (!silent) {
      rb::Beep();
      Correct(StartEdit_, "1");
    }
    return false;
  }
  if (e > length_) {
    if (!silent) {
      rb::Beep();
      Correct(EndEdit_, rb::Str(length_));
    }
    return false;
  }
  if (e < s) {
    if (!silent) {
      rb::Beep();
      Correct(EndEdit_, rb::Str(s));
    }
    return false;
  }
  // The size counts both ends: with maxSelect_ 1000, 1 to 1000 asks and 1 to 999 does not. A
  // silent check skips the question, since setStatus runs it at each text change.
  if (!silent && maxSelect_ >= 1 && int64_t(e) - s + 1 >= maxSelect_) {
    rb::Beep();
    QPointer<ConfirmDialog> question = new ConfirmDialog("Print");
    const bool sure = question->GetAns(message_);
    if (question) question->Close();
    if (!sure) return false;
  }
  return true;
}

void PrintSettingDialog::setStatus() {
  const bool whole = StartEdit_->Number() == 1 && EndEdit_->Number() == length_;
  // Fields that fail the check keep ALL enabled, so it can always replace them with a valid range.
  AllBtn_->SetEnabled(!checkValues(true) || !whole);
}

void PrintSettingDialog::StartEdit_TextChange() { setStatus(); }

void PrintSettingDialog::EndEdit_TextChange() { setStatus(); }

void PrintSettingDialog::AllBtn_Action() {
  StartEdit_->SetText("1");
  EndEdit_->SetText(rb::Str(length_));
  StartEdit_->SetFocus();
  StartEdit_->SetSelection(0, 1);
}

void PrintSettingDialog::OKBtn_Action() {
  if (!checkValues(false)) return;
  canceled_ = false;
  // Hidden, not closed: OpenPrintSetting still reads the fields after the modal run.
  Hide();
}

void PrintSettingDialog::CancelBtn_Action() {
  canceled_ = true;
  Hide();
}
