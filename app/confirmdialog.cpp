#include "app/confirmdialog.h"

#include "app/fitdialog.h"
#include "framework/blockedwindowinput.h"

namespace {

constexpr int kDesignWidth = 368;
constexpr int kDesignHeight = 99;
constexpr int kDesignTextWidth = 324;
constexpr int kDesignTextHeight = 36;

}  // namespace

ConfirmDialog::ConfirmDialog(const std::string& title) : rb::Window(kDesignWidth, kDesignHeight, title, kModal) {
  SetMinimumSize(64, 64);
  SetMaximumSize(32000, 32000);
  SetResizable(false);
  CreateControls();
  RaiseOpen();
  rb::BlockedWindowInput::TakeEscapeOfBlocked(*this);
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
  MessageText_ = new rb::StaticText(this, "MessageText", 20, 14, kDesignTextWidth, kDesignTextHeight);
  MessageText_->SetLocks(true, true, true, true);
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
  fitMessage();
  // A question a window's job asks is that window's.
  BelongTo(rb::Window::OfInnermostJob());
  ShowModal();
  return !m_canceled;
}

// The text area keeps its margins to the dialog's edges, so the dialog
// grows by what the text needs beyond the design's area; a short question
// gives the design size back.
void ConfirmDialog::fitMessage() {
  const int margins = kDesignWidth - kDesignTextWidth;
  const QSize text =
      WrappedTextSize(*MessageText_, {kDesignTextWidth, kDesignTextHeight}, DialogRoom(*this).width() - margins);
  ResizeDialog(*this, text.width() + margins, text.height() + kDesignHeight - kDesignTextHeight);
}
