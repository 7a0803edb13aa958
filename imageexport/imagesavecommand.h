// ImageSaveCommand: the "Save As Image..." command of every document
// window. It asks the image type ("Select Type", within the window), then
// the file in the save dialog "Save as", whose type ("PICT Images, saved as
// .pct") and proposed name ("<name><suffix>.pct" or ".png", made fit for a
// file name) follow the chosen word, and then runs the window's save under
// a progress window "Save Image..." with the watch cursor; the window shows
// once the save lasts, as a print's does (ProgressWindow). From its first
// dialog the command stops when the user asks, as a print does
// (StoppableCommand): a stop asked as a dialog closes ends it before its
// next dialog or question, or before the save writes a page. The file takes
// the type's extension: a name typed with the other image type's extension
// gets this one instead, a name without one gets it added (and an item
// already at the name so made is replaced only when the user says so).
//
// Every way the command can end is handled here, once for all windows:
// cancelling either dialog ends it silently; a save that reports a failure
// shows its message; memory running out shows "Out of memory Error" and any
// other fault "Unknown Error". Whatever happens, the progress window is
// closed and the arrow is back before a message shows. What a failed save
// had begun is gone: the page scheme writes whole sets only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/folderitem.h"
#include "imageexport/imagesaveresult.h"

class ProgressWindow;
namespace rb {
class Window;
}

namespace ImageSaveCommand {

using Save = std::function<ImageSaveResult(const rb::FolderItem& file, int32_t imageType, ProgressWindow& progress)>;

// The name the save dialog proposes for an image of this word: `name`,
// then `suffix` ("_Seq") and the type's extension (Misc_::ProposedFileName).
std::string SuggestedName(const std::string& name, const std::string& suffix, int32_t imageType);

void Run(rb::Window* window, const std::string& name, const std::string& suffix, const Save& save);

}  // namespace ImageSaveCommand
