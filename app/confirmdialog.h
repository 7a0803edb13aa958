// ConfirmDialog: a yes-or-no question with OK and Cancel. Cancel is both
// the default and the cancel button, so Return and Escape answer Cancel.
// Either button hides the dialog, which ends GetAns's modal run; the
// dialog can ask again, and its owner closes it. A question asked in a
// window's job belongs to that window (rb::Window::OfInnermostJob). It
// comes up unasked for, as the user may be typing: an Escape typed in the
// window it blocks as it shows is its own, its Cancel, not a refused key
// (rb::BlockedWindowInput::TakeEscapeOfBlocked).
// The title names the action the question is about. The dialog grows from
// its design size until the question shows whole, its lines wrapped.
#pragma once

#include <string>

#include "framework/pushbutton.h"
#include "framework/statictext.h"
#include "framework/window.h"

class ConfirmDialog : public rb::Window {
  Q_OBJECT

 public:
  explicit ConfirmDialog(const std::string& title);

  void OKBtn_Action();
  void CancelBtn_Action();
  // Shows message modally; true when OK ended the run.
  bool GetAns(const std::string& message);

  rb::PushButton* OKBtn() const { return OKBtn_; }
  rb::PushButton* CancelBtn() const { return CancelBtn_; }
  rb::StaticText* MessageText() const { return MessageText_; }

 private:
  void CreateControls();
  void fitMessage();

  rb::PushButton* OKBtn_ = nullptr;
  rb::PushButton* CancelBtn_ = nullptr;
  rb::StaticText* MessageText_ = nullptr;
  bool m_canceled = false;
};
