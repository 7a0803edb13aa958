// CImagePref: the image-type word the user accepted last in the image type
// dialog, kept in the application's preferences tree under "ImageSettings"
// and written to the preferences file with it. Its one entry, "ImageType",
// is an Integer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/cmultiobject.h"

class CImagePref : public CMultiObject {
 public:
  std::string GetObjectName() const override;
  std::shared_ptr<CObject> NewObject() const override;

  // The stored word, always with the pages bit (&h20) set: a store without
  // an Integer entry reads &h20, a low-resolution PICT bitmap.
  int32_t ImageType();
  // Stores the word, replacing the earlier one.
  void SetImageType(int32_t word);
};
