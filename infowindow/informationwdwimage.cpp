// The information window's "Save As Image..." and what its image builder
// reads of it: the current group and its fragment-length table
// (IInfoWdw_Image) and the group as one map row over the whole molecule
// (IMapRowDraw, row 0 only).
#include "app/listwindowowner.h"
#include "core/enzymearray.h"
#include "framework/canvas.h"
#include "framework/exceptions.h"
#include "framework/tabpanel.h"
#include "imageexport/cinfowdw_image.h"
#include "imageexport/imagesavecommand.h"
#include "infowindow/informationwdw.h"

namespace {

// Element i of a table list; out of bounds as the framework's lists are.
template <class List>
typename List::value_type At(const List& list, int32_t i) {
  if (i < 0 || size_t(i) >= list.size()) throw rb::OutOfBoundsException();
  return list[size_t(i)];
}

}  // namespace

bool InformationWdw::_FileSaveAsImage_Action() {
  const int tab = TabPanel1_->Value();
  const std::string suffix = tab == kEnzymeTab ? "_Info" : tab == kLengthTab ? "_Length" : "_InfoMap";
  ImageSaveCommand::Run(this, lstWdw_ ? lstWdw_->GetName() : std::string(), suffix,
                        [this](const rb::FolderItem& file, int32_t imageType, ProgressWindow& progress) {
                          return SaveImage(file, imageType, &progress);
                        });
  return false;
}

ImageSaveResult InformationWdw::SaveImage(const rb::FolderItem& file, int32_t imageType, ProgressWindow* progress) {
  CInfoWdw_Image image(vendors());
  image.SetResult(this, this);
  switch (TabPanel1_->Value()) {
    case kEnzymeTab:
      return image.SaveInfoImage(file, imageType, fontName_, textSize_, Title(), progress);
    case kLengthTab:
      return image.SaveLengthImage(file, imageType, fontName_, textSize_, Title(), progress);
    case kMapTab:
      return image.SaveMapImage(file, imageType, fontName_, textSize_, MapPane_->Width(), Title(), progress);
    default:
      return ImageSaveResult::Declined();
  }
}

// ---- IInfoWdw_Image

int32_t InformationWdw::iwiCount() { return groups_.Count(); }

const FindResult& InformationWdw::iwiResult(int32_t i) { return *At(groups_.Data(), i); }

const Enzyme& InformationWdw::iwiEnzyme(int32_t i) { return *iwiResult(i).info; }

std::string InformationWdw::iwiEnzymeComment(int32_t i) {
  const EnzymeArray* catalogue = lstWdw_ ? lstWdw_->Enzyme() : nullptr;
  return catalogue ? catalogue->GetComment(iwiEnzyme(i)) : std::string();
}

bool InformationWdw::iwiIsEnglish() {
  const EnzymeArray* catalogue = lstWdw_ ? lstWdw_->Enzyme() : nullptr;
  return catalogue && catalogue->IsEnglish();
}

bool InformationWdw::iwiIsCircular() { return lstWdw_ && lstWdw_->IsCircular(); }

int32_t InformationWdw::iwiLengthCount() { return table_.Count(); }

int32_t InformationWdw::iwiLength(int32_t i) { return At(table_.length, i); }

int32_t InformationWdw::iwiSize(int32_t i) { return At(table_.size, i); }

int32_t InformationWdw::iwiSortedSize(int32_t i) { return At(table_.sortedSize, i); }

std::string InformationWdw::iwiLengthStr(int32_t i) { return At(table_.lengthStr, i); }

// ---- IMapRowDraw: row 0 is the group's cuts; past the last cut, the
// molecule's end.

int InformationWdw::mrdCount(int row) { return row == 0 ? table_.Count() : -1; }

int InformationWdw::mrdPosition(int row, int j) {
  if (row != 0) return -1;
  if (j >= 0 && j < table_.Count()) return table_.length[size_t(j)];
  return lstWdw_ ? lstWdw_->GetSeqLength() : 0;
}

bool InformationWdw::mrdIsMethylation(int row, int j) { return row == 0 && At(table_.met, j); }

bool InformationWdw::mrdWithInfo() { return true; }

std::string InformationWdw::mrdInfo(int row, int j) { return row == 0 ? At(table_.lengthStr, j) : std::string(); }
