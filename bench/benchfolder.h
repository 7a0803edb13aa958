// The folder a benchmark run writes its files in (the inputs it generates,
// the outputs it saves): made with a fresh name, readable only by this user,
// inside the system's temporary folder, and removed with its files at exit.
// A fixed name in the shared temporary folder would let anyone plant a link
// there and have its target overwritten.
#pragma once

#include <filesystem>
#include <stdexcept>

#include "framework/folderitem.h"
#include "framework/tempfolder.h"

inline const std::filesystem::path& BenchFolder() {
  static rb::TempFolder folder{rb::FolderItem::TemporaryFolder().Path(), "orvane-bench"};
  if (!folder.IsValid()) throw std::runtime_error("no private temporary folder for the benchmark's files");
  return folder.Path();
}
