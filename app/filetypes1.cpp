/*
 * Defines the program's file types as constants and registers them in one pass. The accessors
 * return references to these same objects, so code that uses an accessor works with the very
 * object that was registered.
 */
#include "app/filetypes1.h"

namespace FileTypes1 {
namespace {

const rb::FileType kAnyFiles{"Any Files", "", "????", "????"};
const rb::FileType kAnyMacFiles{"Any Mac Files", "", "****", "Dmy1"};
const rb::FileType kEnzymeData{"Enzyme Data", ".dat", "Ezym", "ZPQ4"};
const rb::FileType kTextPlain{"text/plain", ".txt", "TEXT", "ttxt"};
const rb::FileType kPreferences{"Preferences", ".pref", "PREF", "ZPQ4"};
const rb::FileType kTextFiles{"Text Files", ".txt", "TEXT", "ttxt"};
const rb::FileType kImagesFolder{"Images Folder", ".", "fldr", "MACS"};

}  // namespace

void Initialize() {
  // The order of this list is the order of registration. It holds pointers so that Register runs
  // on each constant itself and not on a copy.
  for (const rb::FileType* type :
       {&kAnyFiles, &kAnyMacFiles, &kEnzymeData, &kTextPlain, &kPreferences, &kTextFiles, &kImagesFolder})
    type->Register();
}

const rb::FileType& AnyFiles() { return kAnyFiles; }
const rb::FileType& TextPlain() { return kTextPlain; }
const rb::FileType& Preferences() { return kPreferences; }
const rb::FileType& TextFiles() { return kTextFiles; }

}  // namespace FileTypes1
