// CImagePref: the settings of the image-type choice, kept in the application's
// preferences tree under "ImageSettings". The store's keys are the window's own.
#pragma once

#include <memory>
#include <string>

#include "foundation/cmultiobject.h"

class CImagePref : public CMultiObject {
 public:
  std::string GetObjectName() const override;
  std::shared_ptr<CObject> NewObject() const override;
};
