#include "infowindow/cinfowdwpref.h"

std::string CInfoWdwPref::GetObjectName() const { return "CInfoWdwPref"; }

std::shared_ptr<CObject> CInfoWdwPref::NewObject() const { return std::make_shared<CInfoWdwPref>(); }
