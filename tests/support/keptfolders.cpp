/*
 * Works out which folders under a temporary folder need a mount point, and which directories must
 * be made for them. FoldersToKeep resolves each folder and yields its paths relative to that
 * temporary folder; MountPointsToMake then walks those relative paths below the run's own one.
 * Neither creates anything on disk.
 */
#include "support/keptfolders.h"

#include <algorithm>

namespace runapart {

namespace fs = std::filesystem;

fs::path WorkingFolderAsNamed(const char* named, const fs::path& current) {
  std::error_code ec;
  if (named && fs::path(named).is_absolute() && fs::equivalent(named, current, ec)) return named;
  return current;
}

std::vector<KeptFolder> FoldersToKeep(std::vector<std::string> given, const fs::path& workingFolder,
                                      const fs::path& tmp, std::string& error) {
  given.push_back(workingFolder);
  std::vector<KeptFolder> kept;
  for (const std::string& path : given) {
    std::error_code ec;
    const fs::path folder = fs::canonical(workingFolder / path, ec);
    if (ec || !fs::is_directory(folder)) {
      error = "no folder to keep: " + path;
      return {};
    }
    fs::path asGiven = (workingFolder / path).lexically_normal();
    // A trailing slash leaves an empty last part: "/tmp/a/" becomes "/tmp/a", so it compares equal
    // to the same folder given without one.
    if (!asGiven.has_filename()) asGiven = asGiven.parent_path();
    for (const fs::path& name : {folder, asGiven}) {
      const fs::path underTmp = name.lexically_relative(tmp);
      // With tmp "/tmp", "/tmp/a/b" gives "a/b" and is kept; "/tmp" gives "." and "/home/u" gives
      // "../home/u", which are passed over.
      if (underTmp.empty() || underTmp == "." || *underTmp.begin() == "..") continue;
      // A name with ".." after a symbolic link names another folder.
      if (!fs::equivalent(name, folder, ec)) continue;
      if (std::none_of(kept.begin(), kept.end(), [&](const KeptFolder& k) { return k.underTmp == underTmp; }))
        kept.push_back({folder, underTmp});
    }
  }
  return kept;
}

std::vector<fs::path> MountPointsToMake(const fs::path& runTmp, const std::vector<KeptFolder>& kept) {
  std::vector<fs::path> toMake;
  for (const KeptFolder& keep : kept) {
    fs::path path = runTmp;
    // For "a/b" and "a/c" with nothing there yet, this lists a, a/b and a/c: the shared parent
    // once.
    for (const fs::path& part : keep.underTmp) {
      path /= part;
      if (!fs::exists(path) && std::find(toMake.begin(), toMake.end(), path) == toMake.end()) toMake.push_back(path);
    }
  }
  return toMake;
}

}  // namespace runapart
