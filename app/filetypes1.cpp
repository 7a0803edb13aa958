#include "app/filetypes1.h"

namespace FileTypes1 {
namespace {

const FileType kAnyFiles{"Any Files", "", "????", "????"};
const FileType kAnyMacFiles{"Any Mac Files", "", "****", "Dmy1"};
const FileType kEnzymeData{"Enzyme Data", ".dat", "Ezym", "ZPQ4"};
const FileType kTextPlain{"text/plain", ".txt", "TEXT", "ttxt"};
const FileType kPreferences{"Preferences", ".pref", "PREF", "ZPQ4"};
const FileType kTextFiles{"Text Files", ".txt", "TEXT", "ttxt"};
const FileType kImagesFolder{"Images Folder", ".", "fldr", "MACS"};

}  // namespace

void Initialize() {
  for (const FileType* type :
       {&kAnyFiles, &kAnyMacFiles, &kEnzymeData, &kTextPlain, &kPreferences, &kTextFiles, &kImagesFolder})
    RegisterFileType(*type);
}

const FileType& AnyFiles() { return kAnyFiles; }
const FileType& TextPlain() { return kTextPlain; }
const FileType& Preferences() { return kPreferences; }
const FileType& TextFiles() { return kTextFiles; }

}  // namespace FileTypes1
