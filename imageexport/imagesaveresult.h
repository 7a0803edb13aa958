// ImageSaveResult: what became of one image save. The builders and the
// page scheme show no message themselves: they say what happened, and the
// window's "Save As Image..." command tells the user (imagesavecommand.h).
#pragma once

#include <string>

struct ImageSaveResult {
  enum Outcome {
    kSaved,     // the file or folder was written
    kDeclined,  // the user chose not to go on (not to replace what was there, not
                // to save so many pages, stopped the save): nothing written
    kFailed,    // nothing written; `message` says why
  };
  Outcome outcome = kSaved;
  std::string message;

  static ImageSaveResult Saved() { return {kSaved, ""}; }
  static ImageSaveResult Declined() { return {kDeclined, ""}; }
  static ImageSaveResult Failed(std::string why) { return {kFailed, std::move(why)}; }
};
