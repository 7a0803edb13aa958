// The information window's "Save As Image..." and what its image builder
// reads of it: the current group and its fragment-length table
// (IInfoWdw_Image) and the group as one map row over the whole molecule
// (IMapRowDraw, row 0 only). The builder reads them as they stood when the
// command started: the dialogs and the export yield, and the groups, the
// tab shown and the owner may change meanwhile.
#include "core/enzymearray.h"
#include "framework/canvas.h"
#include "framework/exceptions.h"
#include "framework/tabpanel.h"
#include "imageexport/cinfowdw_image.h"
#include "infowindow/informationwdw.h"

namespace {

// Element i of a table list; out of bounds as the framework's lists are.
template <class List>
typename List::value_type At(const List& list, int32_t i) {
  if (i < 0 || size_t(i) >= list.size()) throw rb::OutOfBoundsException();
  return list[size_t(i)];
}

}  // namespace

struct InformationWdw::ImageContent {
  std::vector<FindResultPtr> group;
  FragmentLengthTable table;
  OwnerFacts owner;
};

bool InformationWdw::_FileSaveAsImage_Action() {
  const int tab = TabPanel1_->Value();
  const std::string suffix = tab == kEnzymeTab ? "_Info" : tab == kLengthTab ? "_Length" : "_InfoMap";
  ImageSaveCommand::Run(this, ownerFacts().name, suffix, ImageOfWindow());
  return false;
}

ImageSaveResult InformationWdw::SaveImage(const rb::FolderItem& file, int32_t imageType, ProgressWindow* progress) {
  return ImageOfWindow()(file, imageType, *progress);
}

ImageSaveCommand::Save InformationWdw::ImageOfWindow() {
  auto content = std::make_shared<const ImageContent>(ImageContent{groups_.Data(), table_, ownerFacts()});
  return [this, content, tab = TabPanel1_->Value(), font = fontName_, size = textSize_, mapWidth = MapPane_->Width(),
          title = Title()](const rb::FolderItem& file, int32_t imageType, ProgressWindow& progress) {
    // The window answers the builder from this save's content while it runs.
    struct Reading {
      const ImageContent*& now;
      const ImageContent* before;
      Reading(const ImageContent*& n, const ImageContent* content) : now(n), before(n) { now = content; }
      ~Reading() { now = before; }
    } reading(imageContent_, content.get());
    CInfoWdw_Image image(vendors());
    image.SetResult(this, this);
    switch (tab) {
      case kEnzymeTab:
        return image.SaveInfoImage(file, imageType, font, size, title, &progress);
      case kLengthTab:
        return image.SaveLengthImage(file, imageType, font, size, title, &progress);
      case kMapTab:
        return image.SaveMapImage(file, imageType, font, size, mapWidth, title, &progress);
      default:
        return ImageSaveResult::Declined();
    }
  };
}

const std::vector<FindResultPtr>& InformationWdw::imageGroup() const {
  return imageContent_ ? imageContent_->group : groups_.Data();
}

const FragmentLengthTable& InformationWdw::imageTable() const { return imageContent_ ? imageContent_->table : table_; }

InformationWdw::OwnerFacts InformationWdw::imageOwner() const {
  return imageContent_ ? imageContent_->owner : ownerFacts();
}

// ---- IInfoWdw_Image

int32_t InformationWdw::iwiCount() { return static_cast<int32_t>(imageGroup().size()); }

const FindResult& InformationWdw::iwiResult(int32_t i) { return *At(imageGroup(), i); }

const Enzyme& InformationWdw::iwiEnzyme(int32_t i) { return *iwiResult(i).info; }

std::string InformationWdw::iwiEnzymeComment(int32_t i) {
  const EnzymeArray* catalogue = imageOwner().catalogue;
  return catalogue ? catalogue->GetComment(iwiEnzyme(i)) : std::string();
}

bool InformationWdw::iwiIsEnglish() {
  const EnzymeArray* catalogue = imageOwner().catalogue;
  return catalogue && catalogue->IsEnglish();
}

bool InformationWdw::iwiIsCircular() { return imageOwner().circular; }

int32_t InformationWdw::iwiLengthCount() { return imageTable().Count(); }

int32_t InformationWdw::iwiLength(int32_t i) { return At(imageTable().length, i); }

int32_t InformationWdw::iwiSize(int32_t i) { return At(imageTable().size, i); }

int32_t InformationWdw::iwiSortedSize(int32_t i) { return At(imageTable().sortedSize, i); }

std::string InformationWdw::iwiLengthStr(int32_t i) { return At(imageTable().lengthStr, i); }

// ---- IMapRowDraw: row 0 is the group's cuts; past the last cut, the
// molecule's end.

int InformationWdw::mrdCount(int row) { return row == 0 ? imageTable().Count() : -1; }

int InformationWdw::mrdPosition(int row, int j) {
  if (row != 0) return -1;
  const FragmentLengthTable& table = imageTable();
  if (j >= 0 && j < table.Count()) return table.length[size_t(j)];
  return imageOwner().seqLength;
}

bool InformationWdw::mrdIsMethylation(int row, int j) { return row == 0 && At(imageTable().met, j); }

bool InformationWdw::mrdWithInfo() { return true; }

std::string InformationWdw::mrdInfo(int row, int j) { return row == 0 ? At(imageTable().lengthStr, j) : std::string(); }
