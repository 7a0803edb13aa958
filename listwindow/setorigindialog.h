// SetOriginDialog: the modal dialog "SetOrigin" in which the user types the
// new origin of a sequence, asks for the origin to be reset, or cancels. It
// knows nothing of sequences: the caller gives it the accepted range and a
// starting value, runs it, and reads back IsCanceled and GetValue (-1 after
// Reset). A value out of range is refused with a message box and the dialog
// stays open. Made anew for every use; the caller closes it.
#pragma once

#include <cstdint>

#include "framework/window.h"

class NumberEdit;
namespace rb {
class PushButton;
class StaticText;
}  // namespace rb

class SetOriginDialog : public rb::Window {
  Q_OBJECT

 public:
  SetOriginDialog();

  void SetMinMaxValue(int32_t min, int32_t max);
  // Shows v in the field, all selected, so typing replaces it.
  void SetValue(int32_t v);
  int32_t GetValue() const { return value; }
  bool IsCanceled() const { return canceled; }

  void PushButton1_Action();  // OK
  void PushButton2_Action();  // Cancel
  void ResetBtn_Action();

  NumberEdit* EditField1() const { return EditField1_; }
  rb::PushButton* OKButton() const { return PushButton1_; }
  rb::PushButton* CancelButton() const { return PushButton2_; }
  rb::PushButton* ResetBtn() const { return ResetBtn_; }

 private:
  void CreateControls();

  bool canceled = false;
  int32_t maxValue = 0;
  int32_t minValue = 0;
  int32_t value = 0;

  rb::StaticText* StaticText1_ = nullptr;
  NumberEdit* EditField1_ = nullptr;
  rb::PushButton* ResetBtn_ = nullptr;
  rb::PushButton* PushButton2_ = nullptr;
  rb::PushButton* PushButton1_ = nullptr;
};
