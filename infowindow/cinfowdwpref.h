// CInfoWdwPref: the settings of the information window, kept in the application's
// preferences tree under "InfoWdwPref". The store's keys are the window's own.
#pragma once

#include <memory>
#include <string>

#include "foundation/cmultiobject.h"

class CInfoWdwPref : public CMultiObject {
 public:
  std::string GetObjectName() const override;
  std::shared_ptr<CObject> NewObject() const override;
};
