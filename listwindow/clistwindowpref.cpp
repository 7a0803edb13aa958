#include "listwindow/clistwindowpref.h"

std::string CListWindowPref::GetObjectName() const { return "CListWindowPref"; }

std::shared_ptr<CObject> CListWindowPref::NewObject() const { return std::make_shared<CListWindowPref>(); }
