// The mounts of a run of the tests apart (runapart), in its own mount and
// network namespaces: the run's /tmp lies over the system's and the kept
// folders (keptfolders.h) are where they were.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/keptfolders.h"

namespace runapart {

// What the run's reaper made for the run in its namespaces: the mount
// points in the run's /tmp, and what it mounted, in their order, each with
// the id of its mount where the system tells it, so that a mount that took
// its place since is not taken down for it.
struct RunMounts {
  struct Mount {
    std::filesystem::path path;
    std::optional<std::uint64_t> id;
  };
  std::filesystem::path runTmp;
  std::vector<std::filesystem::path> made;
  std::vector<Mount> mounted;
};

// In mount and network namespaces of its own (testsupport::EnterOwnNamespaces),
// lays the run's folders out: `runTmp` goes over /tmp, with each kept folder
// where it was in it, and `keymaps` over the folder in which an X server of
// root's compiles its keyboard's map. Answers why it could not, "" when it
// did; what it made and mounted meanwhile is in `mounts`.
std::string MountTheRunsFolders(const std::filesystem::path& runTmp, const std::filesystem::path& keymaps,
                                const std::vector<KeptFolder>& kept, RunMounts& mounts);

// The id of the mount that `path` lies in, none when it cannot be read.
std::optional<std::uint64_t> MountOf(const std::filesystem::path& path);

// Takes down each of the mounts in `mounts` that is still there, last
// first, and goes on past one that is gone or cannot be taken down; then
// removes the mount points, innermost first, each only where it lies in the
// run's folder itself: a path through a mount that stayed leads into a kept
// folder. A mount point that holds something the run wrote beside a kept
// folder stays, and the caller sees it.
void LeaveTheRunsMounts(const RunMounts& mounts);

}  // namespace runapart
