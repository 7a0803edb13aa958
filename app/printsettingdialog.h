// PrintSettingDialog: the modal dialog "Select Sequence Range" in which the
// user chooses a range of the sequence by its first and last base, types
// them or takes the whole sequence with "ALL". It knows nothing of windows
// or sequences beyond the length it is given: the list window asks it for
// the print range and for the range to search, the sequence window for the
// range to print, with a size from which its own question is asked first.
//
// OK checks the two fields; a wrong one beeps and is corrected in place and
// the dialog stays open, as it does when the caller's question is answered
// with Cancel. Made anew for every question; the caller closes it.
#pragma once

#include <cstdint>
#include <string>

#include "framework/window.h"

class NumberEdit;
namespace rb {
class PushButton;
class StaticText;
}  // namespace rb

class PrintSettingDialog : public rb::Window {
  Q_OBJECT

 public:
  PrintSettingDialog();

  // Runs the dialog on the sequence range (start, end): start bases before
  // the range, end the 1-based number of its last base. The fields show the
  // range as first and last base, put back into 1 .. length when outside.
  // True after OK, with the chosen range in start and end; false after
  // Cancel, with both untouched. A range of maxSelect bases or more (when
  // maxSelect is 1 or more) asks `message` before OK is taken. Modal within
  // parent, or application-modal when parent is null.
  bool OpenPrintSetting(int32_t& start, int32_t& end, int32_t length, int32_t maxSelect, const std::string& message,
                        rb::Window* parent);

  void OKBtn_Action();
  void CancelBtn_Action();
  void AllBtn_Action();
  void StartEdit_TextChange();
  void EndEdit_TextChange();

  // True when the fields hold a range of 1 <= first <= last <= length. Not
  // silent: a failing field beeps and is corrected (one per check), and a
  // range reaching the caller's size asks the caller's question, whose
  // Cancel fails the check.
  bool checkValues(bool silent);
  // "ALL" is enabled unless the fields already hold the whole sequence.
  void setStatus();

  bool IsCanceled() const { return canceled_; }
  NumberEdit* StartEdit() const { return StartEdit_; }
  NumberEdit* EndEdit() const { return EndEdit_; }
  rb::PushButton* AllBtn() const { return AllBtn_; }
  rb::PushButton* OKBtn() const { return OKBtn_; }
  rb::PushButton* CancelBtn() const { return CancelBtn_; }

 private:
  void CreateControls();
  // Focuses the field and shows `text` in it, all of it selected.
  static void Correct(NumberEdit* field, const std::string& text);

  bool canceled_ = false;
  int32_t start_ = 0;
  int32_t end_ = 0;
  int32_t length_ = 0;
  int32_t maxSelect_ = -1;
  std::string message_;

  rb::StaticText* StaticText2_ = nullptr;
  NumberEdit* StartEdit_ = nullptr;
  rb::StaticText* StaticText1_ = nullptr;
  NumberEdit* EndEdit_ = nullptr;
  rb::PushButton* AllBtn_ = nullptr;
  rb::PushButton* CancelBtn_ = nullptr;
  rb::PushButton* OKBtn_ = nullptr;
};
