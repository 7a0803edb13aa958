#include "app/confirmdialog.h"

ConfirmDialog::ConfirmDialog() : rb::Window(368, 99, "Untitled", kModal) {
  SetMinimumSize(64, 64);
  SetMaximumSize(32000, 32000);
  SetResizable(false);
  CreateControls();
  RaiseOpen();
}

void ConfirmDialog::CreateControls() {
  OKBtn_ = new rb::PushButton(this, "OKBtn", 279, 59, 69, 20, "OK");
  OKBtn_->SetLocks(false, false, true, true);
  OKBtn_->SetTextFont("System", 12);
  OKBtn_->Action = [this] { OKBtn_Action(); };
  CancelBtn_ = new rb::PushButton(this, "CancelBtn", 198, 59, 69, 20, "Cancel");
  CancelBtn_->SetLocks(false, false, true, true);
  CancelBtn_->SetTextFont("System", 12);
  CancelBtn_->SetDefault(true);
  CancelBtn_->SetCancel(true);
  CancelBtn_->Action = [this] { CancelBtn_Action(); };
  MessageText_ = new rb::StaticText(this, "MessageText", 20, 14, 324, 36);
  MessageText_->SetTextAlign(rb::StaticText::kCenter);
  MessageText_->SetMultiline(true);
  MessageText_->SetTextFont("System", 12);
}

void ConfirmDialog::OKBtn_Action() {
  m_canceled = false;
  Hide();
}

void ConfirmDialog::CancelBtn_Action() {
  m_canceled = true;
  Hide();
}

bool ConfirmDialog::GetAns(const std::string& message) {
  MessageText_->SetText(message);
  ShowModal();
  return !m_canceled;
}
