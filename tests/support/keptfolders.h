// The folders that a run apart (runapart) keeps where they are although
// they lie under /tmp, which the run's own /tmp hides: the run's working
// folder (ctest's build folder), each folder it is told to keep (the
// checkout) and the run's home. Each is seen in the run by its own path and
// by the one it was given as (through a symbolic link; the working folder's
// by PWD), through a bind onto a mount point made for it in the run's /tmp.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace runapart {

// A folder that the run keeps where it is, and a path of it under /tmp:
// where its mount point lies in the run's /tmp.
struct KeptFolder {
  std::filesystem::path folder;
  std::filesystem::path underTmp;
};

// The working folder `current` by the path its caller named it, `named`
// (PWD), where that is an absolute path of it (through a symbolic link),
// else by its own.
std::filesystem::path WorkingFolderAsNamed(const char* named, const std::filesystem::path& current);

// The folders of `given` and `workingFolder` (as named) that lie under
// `tmp` (the system's /tmp, by its own path), each by its own (canonical)
// path and by the one it was given as, where that differs and names the
// same folder; a relative one is taken from the working folder. Answers
// why a folder cannot be kept in `error`, and then none.
std::vector<KeptFolder> FoldersToKeep(std::vector<std::string> given, const std::filesystem::path& workingFolder,
                                      const std::filesystem::path& tmp, std::string& error);

// The folders that the kept folders' mount points need in `runTmp`, each
// mount point and each folder above it that is not there yet, outermost
// first.
std::vector<std::filesystem::path> MountPointsToMake(const std::filesystem::path& runTmp,
                                                     const std::vector<KeptFolder>& kept);

}  // namespace runapart
