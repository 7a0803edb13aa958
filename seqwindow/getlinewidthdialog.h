// GetLineWidthDialog: the modal dialog "Line Width" with the number of
// bases per line on screen and, switched on by the box "for Printing : ",
// the number of bases per line in print. Each number shows in a label that
// only its arrows change: one click adds or takes the step, Up never above
// the maximum and Down never below the minimum (a number outside them that
// came in with SetValue moves by the step until an arrow reaches a bound).
//
// The dialog changes nothing itself: the line width command gives it both
// widths, the box and the bounds (SetValue), runs it within the sequence
// window, asks IsCanceled and reads GetValue and GetPValue. It counts as
// cancelled unless OK ends it. Made anew for every use; the caller closes
// it.
#pragma once

#include <cstdint>

#include "framework/window.h"

namespace rb {
class CheckBox;
class LittleArrows;
class PushButton;
class StaticText;
}  // namespace rb

class GetLineWidthDialog : public rb::Window {
  Q_OBJECT

 public:
  GetLineWidthDialog();

  // Shows value and pValue as given and checks the box when usePrintWidth;
  // minValue, maxValue and step bound and move both numbers' arrows.
  void SetValue(int32_t value, int32_t pValue, bool usePrintWidth, int32_t minValue, int32_t maxValue, int32_t step);
  bool IsCanceled() const { return canceled_; }
  // The screen width shown.
  int32_t GetValue() const;
  // The print width shown, whether or not the box is checked; usePrintWidth
  // gets the box.
  int32_t GetPValue(bool& usePrintWidth) const;

  void OKBtn_Action();
  void CancelBtn_Action();
  void NumberControl_Up();
  void NumberControl_Down();
  void SetPrintCBox_Action();
  void PNumberControl_Up();
  void PNumberControl_Down();

  rb::StaticText* NumberText() const { return NumberText_; }
  rb::LittleArrows* NumberControl() const { return NumberControl_; }
  rb::CheckBox* SetPrintCBox() const { return SetPrintCBox_; }
  rb::StaticText* PNumberText() const { return PNumberText_; }
  rb::LittleArrows* PNumberControl() const { return PNumberControl_; }
  rb::PushButton* OKBtn() const { return OKBtn_; }
  rb::PushButton* CancelBtn() const { return CancelBtn_; }

  void Event_Open() override;

 private:
  void CreateControls();
  static int32_t NumberIn(const rb::StaticText& label);
  // Moves label's number one step up or down, held to the bound of that
  // direction only.
  void step(rb::StaticText& label, bool up);

  bool canceled_ = true;
  int32_t minValue_ = 0;
  int32_t maxValue_ = 0;
  int32_t upDownStep_ = 0;

  rb::PushButton* OKBtn_ = nullptr;
  rb::PushButton* CancelBtn_ = nullptr;
  rb::StaticText* NumberText_ = nullptr;
  rb::LittleArrows* NumberControl_ = nullptr;
  rb::CheckBox* SetPrintCBox_ = nullptr;
  rb::StaticText* PNumberText_ = nullptr;
  rb::LittleArrows* PNumberControl_ = nullptr;
  rb::StaticText* StaticText2_ = nullptr;
};
