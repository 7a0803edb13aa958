// CListWindowPref: the settings of the list window, kept in the application's
// preferences tree under "ListWindow". The store's keys are the window's own.
#pragma once

#include <memory>
#include <string>

#include "foundation/cmultiobject.h"

class CListWindowPref : public CMultiObject {
 public:
  std::string GetObjectName() const override;
  std::shared_ptr<CObject> NewObject() const override;
};
