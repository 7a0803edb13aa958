// PageFolder: the folder of numbered page files ("P001.pct", "P002.pct",
// ...) of an image of two or more pages, written as one set.
//
// The pages are written into a new hidden folder beside the target (inside
// it instead when the target is a folder whose own folder takes no new
// item), each through the atomic save, and only a complete set is put in
// place:
//   - no item at the target: the new folder takes its name;
//   - a folder there: its old page files make way for the new ones, and
//     whatever else it holds stays (nothing is ever removed recursively);
//   - anything else there (a file, or a link, to a folder or not): it is
//     replaced by the folder, and what a link names is left alone; the
//     caller has asked the user first (ReplacesAnItem).
// A failure at any step puts back what was there and removes what was
// written, so the target holds the old set or the new one, never a mix.
// Every folder, sync and move step counts against the save failure countdown
// (framework/safesave.h), so tests can fail each in turn.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/folderitem.h"

namespace PageFolder {

// "P" and the page number (from 1) with at least three digits, then the
// extension: page 12 of a PNG image is "P012.png".
std::string PageFileName(int32_t page, const std::string& extension);
// True for a name PageFileName gives for a PICT or PNG image.
bool IsPageFileName(const std::string& name);

// True when the set would replace an item at target: anything there but a
// real folder.
bool ReplacesAnItem(const rb::FolderItem& target);

// Writes pages 1 to `count` through writePage, which writes one page to the
// file it is given through the atomic save and says whether it succeeded,
// syncs them all to the disk and puts the set in place at target (so
// writePage may leave the syncing to it: SafeSave::Sync::kByCaller). True
// when the new set is in place; otherwise the error of the step that failed,
// if a file step did, is rb::LastSaveError().
bool Write(const rb::FolderItem& target, int32_t count, const std::string& extension,
           const std::function<bool(int32_t page, const rb::FolderItem& file)>& writePage);

}  // namespace PageFolder
