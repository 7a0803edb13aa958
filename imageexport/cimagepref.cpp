#include "imageexport/cimagepref.h"

std::string CImagePref::GetObjectName() const { return "CImagePref"; }

std::shared_ptr<CObject> CImagePref::NewObject() const { return std::make_shared<CImagePref>(); }
