// Answering the "Select Type" dialog from a test that runs a window's "Save
// As Image..." command.
#pragma once

#include "framework/checkbox.h"
#include "framework/popupmenu.h"
#include "framework/pushbutton.h"
#include "framework/radiobutton.h"
#include "imageexport/imagetypeselectdialog.h"
#include "support/whenshown.h"

namespace testsupport {

enum class ImageKind { kLowBitmap, kHighBitmap, kVector, kCancel };

// Answers the next "Select Type" dialog with OK on the kind and the bitmap
// file type (false PICT, true PNG), or with Cancel. The dialog keeps the
// pages bit of the word it starts from (set unless a test stored a word
// without it).
inline void AnswerImageType(ImageKind kind, bool png = false, bool longPages = false) {
  WhenShown<ImageTypeSelectDialog>([=](ImageTypeSelectDialog& d) {
    if (kind == ImageKind::kCancel) {
      d.CancelBtn()->Push();
      return;
    }
    // The file type first: the vector button disables the popup.
    d.BitmapTypeSelect()->SetListIndex(png ? 1 : 0);
    rb::RadioButton* button = kind == ImageKind::kLowBitmap    ? d.LowBitmapRBtn()
                              : kind == ImageKind::kHighBitmap ? d.HighBitmapRBtn()
                                                               : d.VectorRBtn();
    button->SetValue(true);
    d.LongHeightCBox()->SetValue(longPages);
    d.OKBtn()->Push();
  });
}

}  // namespace testsupport
