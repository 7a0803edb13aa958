// PreferencesDialog: the two highlight colours, methylation-blocked sites
// and recognition sequences of 5 bp or more, each on a swatch that opens
// the colour picker (so does a click on its label). OK stores both colours
// and repaints the open document windows; Cancel forgets the picks.
#pragma once

#include "app/ccolorselect.h"
#include "framework/groupbox.h"
#include "framework/pushbutton.h"
#include "framework/statictext.h"
#include "framework/window.h"

class PreferencesDialog : public rb::Window {
  Q_OBJECT

 public:
  PreferencesDialog();

  void OKBtn_Action();
  void CancelBtn_Action();
  void Event_Open() override;

  CColorSelect* ColorMet() const { return ColorMet_; }
  CColorSelect* Color5bp() const { return Color5bp_; }
  rb::StaticText* ColorMetText() const { return ColorMetText_; }
  rb::StaticText* Color5bpText() const { return Color5bpText_; }
  rb::PushButton* OKBtn() const { return OKBtn_; }
  rb::PushButton* CancelBtn() const { return CancelBtn_; }

 private:
  void CreateControls();
  // A click released over a label opens its swatch's picker.
  void LinkLabel(rb::StaticText* label, CColorSelect* swatch);

  rb::GroupBox* GroupBox1_ = nullptr;
  CColorSelect* ColorMet_ = nullptr;
  rb::StaticText* ColorMetText_ = nullptr;
  CColorSelect* Color5bp_ = nullptr;
  rb::StaticText* Color5bpText_ = nullptr;
  rb::PushButton* CancelBtn_ = nullptr;
  rb::PushButton* OKBtn_ = nullptr;
};
