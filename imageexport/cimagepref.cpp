/*
 * Keeps the image type as one entry under a fixed key, and sets the pages bit when the word is
 * read, not when it is stored.
 */
#include "imageexport/cimagepref.h"

#include "imageexport/imagetypeword.h"

namespace {
constexpr const char* kImageTypeKey = "ImageType";
}  // namespace

std::string CImagePref::GetObjectName() const { return "CImagePref"; }

std::shared_ptr<CObject> CImagePref::NewObject() const { return std::make_shared<CImagePref>(); }

int32_t CImagePref::ImageType() {
  int32_t word = ImageTypeMultiPage;
  GetInt(kImageTypeKey, word);
  return word | ImageTypeMultiPage;
}

void CImagePref::SetImageType(int32_t word) { SetData(kImageTypeKey, rb::Variant(word)); }
