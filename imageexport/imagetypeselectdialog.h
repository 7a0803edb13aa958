// ImageTypeSelectDialog: the modal dialog "Select Type" that every "Save As
// Image..." command shows before it asks for a file. The user picks a
// bitmap at low or high resolution or a vector picture, the bitmap's file
// type (PICT or PNG) and long pages; the dialog starts from the word
// accepted last, which it keeps in the preferences tree under
// "ImageSettings" (a CImagePref), and returns the new word, or -1 after
// Cancel. Pages are not offered: the hidden "Save Multi Page" box carries
// the starting word's pages bit into the result.
//
// Made hidden, with its popup filled and its settings object found (or
// made and stored) by its Open event; shown once by ShowDialog; the caller
// closes it afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/window.h"

class CImagePref;
namespace rb {
class CheckBox;
class GroupBox;
class PopupMenu;
class PushButton;
class RadioButton;
}  // namespace rb

class ImageTypeSelectDialog : public rb::Window {
  Q_OBJECT

 public:
  ImageTypeSelectDialog();

  // Presets the controls from imageType, or from the stored word when it is
  // below 0, runs the dialog modally within parent (application-modal when
  // null) and returns the chosen word, which is also stored; -1 after
  // Cancel, storing nothing. A run that ends without OK counts as Cancel.
  int32_t ShowDialog(int32_t imageType, rb::Window* parent);
  // The stored word.
  int32_t ImageType();

  void OKBtn_Action();
  void CancelBtn_Action();
  // The bitmap type can be chosen while a bitmap kind is selected.
  void LowBitmapRBtn_Action();
  void HighBitmapRBtn_Action();
  void VectorRBtn_Action();
  void BitmapTypeSelect_Open();
  void Event_Open() override;

  const std::shared_ptr<CImagePref>& Preferences() const { return m_preferences; }
  rb::PushButton* OKBtn() const { return OKBtn_; }
  rb::PushButton* CancelBtn() const { return CancelBtn_; }
  rb::GroupBox* GroupBox1() const { return GroupBox1_; }
  rb::RadioButton* LowBitmapRBtn() const { return LowBitmapRBtn_; }
  rb::RadioButton* HighBitmapRBtn() const { return HighBitmapRBtn_; }
  rb::RadioButton* VectorRBtn() const { return VectorRBtn_; }
  rb::PopupMenu* BitmapTypeSelect() const { return BitmapTypeSelect_; }
  rb::CheckBox* MultiPageCBox() const { return MultiPageCBox_; }
  rb::CheckBox* LongHeightCBox() const { return LongHeightCBox_; }

 private:
  void CreateControls();
  // The word the controls show; -1 when no kind is selected.
  int32_t WordOfControls() const;

  bool mCanceled = false;
  std::shared_ptr<CImagePref> m_preferences;
  // The bitmap-type bits of each row of BitmapTypeSelect.
  std::vector<int32_t> mBitmapTypes;

  rb::PushButton* OKBtn_ = nullptr;
  rb::PushButton* CancelBtn_ = nullptr;
  rb::GroupBox* GroupBox1_ = nullptr;
  rb::RadioButton* LowBitmapRBtn_ = nullptr;
  rb::RadioButton* HighBitmapRBtn_ = nullptr;
  rb::RadioButton* VectorRBtn_ = nullptr;
  rb::PopupMenu* BitmapTypeSelect_ = nullptr;
  rb::CheckBox* MultiPageCBox_ = nullptr;
  rb::CheckBox* LongHeightCBox_ = nullptr;
};
