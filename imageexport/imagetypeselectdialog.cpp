/*
 * Turns an image-type word into the state of the radio buttons, boxes and popup, and turns that
 * state back into a word after the modal run. The Open event has to run before ShowDialog, which
 * reads the settings object and the popup's row table that Open sets up. The OK and Cancel
 * handlers only record the outcome and hide the window; ShowDialog then reads the controls and
 * stores an accepted word.
 */
#include "imageexport/imagetypeselectdialog.h"

#include <QPointer>

#include "app/app.h"
#include "foundation/cmultiobject.h"
#include "framework/checkbox.h"
#include "framework/groupbox.h"
#include "framework/popupmenu.h"
#include "framework/pushbutton.h"
#include "framework/radiobutton.h"
#include "imageexport/cimagepref.h"
#include "imageexport/imagetypeword.h"

namespace {
constexpr const char* kSettingsKey = "ImageSettings";
}  // namespace

ImageTypeSelectDialog::ImageTypeSelectDialog() : rb::Window(502, 173, "Select Type", kMovableModal) {
  SetResizable(false);
  SetPlacement(kParentPlacement);
  CreateControls();
  // Comes last because the Open handlers use the popup and the boxes that CreateControls makes and
  // wires.
  RaiseOpen();
}

void ImageTypeSelectDialog::CreateControls() {
  OKBtn_ = new rb::PushButton(this, "OKBtn", 402, 14, 80, 20, "&OK");
  OKBtn_->SetDefault(true);
  OKBtn_->SetLocks(false, true, true, false);
  CancelBtn_ = new rb::PushButton(this, "CancelBtn", 402, 46, 80, 20, "&Cancel");
  CancelBtn_->SetCancel(true);
  CancelBtn_->SetLocks(false, true, true, false);
  GroupBox1_ = new rb::GroupBox(this, "GroupBox1", 28, 14, 351, 115, "Image Format");
  GroupBox1_->SetLocks(true, true, true, false);
  LowBitmapRBtn_ = new rb::RadioButton(this, "LowBitmapRBtn", 43, 37, 202, 20, "Bitmap (&Low Resolution)");
  HighBitmapRBtn_ = new rb::RadioButton(this, "HighBitmapRBtn", 43, 69, 202, 20, "Bitmap (&High Resolution)");
  VectorRBtn_ = new rb::RadioButton(this, "VectorRBtn", 43, 101, 202, 20, "&Vector Image");
  BitmapTypeSelect_ = new rb::PopupMenu(this, "BitmapTypeSelect", 255, 52, 98, 20);
  MultiPageCBox_ = new rb::CheckBox(this, "MultiPageCBox", 43, 133, 145, 20, "Save Multi Page");
  LongHeightCBox_ = new rb::CheckBox(this, "LongHeightCBox", 43, 133, 178, 20, "Long Height Image");
  for (rb::Control* c :
       std::initializer_list<rb::Control*>{OKBtn_, CancelBtn_, GroupBox1_, LowBitmapRBtn_, HighBitmapRBtn_, VectorRBtn_,
                                           BitmapTypeSelect_, MultiPageCBox_, LongHeightCBox_}) {
    c->SetTextFont("System", 0);
  }
  OKBtn_->Action = [this] { OKBtn_Action(); };
  CancelBtn_->Action = [this] { CancelBtn_Action(); };
  LowBitmapRBtn_->Action = [this] { LowBitmapRBtn_Action(); };
  HighBitmapRBtn_->Action = [this] { HighBitmapRBtn_Action(); };
  VectorRBtn_->Action = [this] { VectorRBtn_Action(); };
  BitmapTypeSelect_->Open = [this] { BitmapTypeSelect_Open(); };
}

// Rows and mBitmapTypes are cleared and filled in step, so that row i stands for mBitmapTypes[i];
// a new row needs its bits pushed at the same place.
void ImageTypeSelectDialog::BitmapTypeSelect_Open() {
  BitmapTypeSelect_->DeleteAllRows();
  mBitmapTypes.clear();
  BitmapTypeSelect_->AddRow("PICT");
  mBitmapTypes.push_back(ImageTypePICT);
  BitmapTypeSelect_->AddRow("PNG");
  mBitmapTypes.push_back(ImageTypePNG);
}

void ImageTypeSelectDialog::Event_Open() {
  const std::shared_ptr<CMultiObject> tree = PreferencesTree();
  m_preferences = nullptr;
  rb::Variant stored;
  // Without a usable stored object a fresh one is made and stored at once, so m_preferences is not
  // null once Open has run.
  if (tree->GetData(kSettingsKey, stored)) m_preferences = stored.ObjectAs<CImagePref>();
  if (!m_preferences) {
    m_preferences = std::make_shared<CImagePref>();
    m_preferences->Initialize();
    tree->SetData(kSettingsKey, rb::Variant(m_preferences));
  }
  // This box has the same position as LongHeightCBox_, so only one of them can show. Its value is
  // still set and read while it is hidden.
  MultiPageCBox_->SetVisible(false);
}

void ImageTypeSelectDialog::LowBitmapRBtn_Action() { BitmapTypeSelect_->SetEnabled(true); }

void ImageTypeSelectDialog::HighBitmapRBtn_Action() { BitmapTypeSelect_->SetEnabled(true); }

void ImageTypeSelectDialog::VectorRBtn_Action() { BitmapTypeSelect_->SetEnabled(false); }

// Hides instead of closing, because ShowDialog still reads the controls after the modal run.
void ImageTypeSelectDialog::OKBtn_Action() {
  mCanceled = false;
  Hide();
}

void ImageTypeSelectDialog::CancelBtn_Action() {
  mCanceled = true;
  Hide();
}

int32_t ImageTypeSelectDialog::ImageType() { return m_preferences->ImageType(); }

int32_t ImageTypeSelectDialog::ShowDialog(int32_t imageType, rb::Window* parent) {
  const int32_t w = imageType >= 0 ? imageType : m_preferences->ImageType();
  // Vector is tested first, so &h11 selects the vector button and its high-resolution bit is not
  // carried into the result.
  rb::RadioButton* kind = ImageTypeWord::IsVector(w)           ? VectorRBtn_
                          : ImageTypeWord::IsHighResolution(w) ? HighBitmapRBtn_
                                                               : LowBitmapRBtn_;
  kind->SetValue(true);
  BitmapTypeSelect_->SetEnabled(kind != VectorRBtn_);
  MultiPageCBox_->SetValue(ImageTypeWord::IsMultiPage(w));
  LongHeightCBox_->SetValue(ImageTypeWord::IsLongHeight(w));
  // Bits that match no row (&h80, &hC0) fall back to row 0, PICT.
  int row = 0;
  for (size_t i = 0; i < mBitmapTypes.size(); ++i) {
    if (mBitmapTypes[i] == (w & ImageTypeBitmapTypeMask)) {
      row = static_cast<int>(i);
      break;
    }
  }
  BitmapTypeSelect_->SetListIndex(row);

  // Only OK takes the choice: a run ended any other way counts as Cancel.
  mCanceled = true;
  // The dialog may be destroyed while the modal run handles events, so the guard is tested before
  // any member is read.
  QPointer<ImageTypeSelectDialog> self(this);
  if (parent) {
    ShowModalWithin(parent);
  } else {
    ShowModal();
  }
  if (!self || mCanceled) return ImageTypeCanceled;
  const int32_t word = WordOfControls();
  if (word >= 0) m_preferences->SetImageType(word);
  return word;
}

// Rebuilds the word bit by bit: high resolution, the PNG row and long pages give &h10 + &h40 +
// &h100 = &h150.
int32_t ImageTypeSelectDialog::WordOfControls() const {
  // All bits of -1 are set, so the ORs below leave it -1 and ShowDialog does not store it.
  int32_t word = -1;
  if (LowBitmapRBtn_->Value()) {
    word = ImageTypeBitmap;
  } else if (HighBitmapRBtn_->Value()) {
    word = ImageTypeHighResolution;
  } else if (VectorRBtn_->Value()) {
    word = ImageTypeVector;
  }
  if (MultiPageCBox_->Value()) word |= ImageTypeMultiPage;
  const int row = BitmapTypeSelect_->ListIndex();
  // Added for a vector too: &h41 is possible, and is still saved as PICT because the PNG test asks
  // for a bitmap kind.
  if (row >= 0 && row < static_cast<int>(mBitmapTypes.size())) word |= mBitmapTypes[static_cast<size_t>(row)];
  if (LongHeightCBox_->Value()) word |= ImageTypeLongHeight;
  return word;
}
