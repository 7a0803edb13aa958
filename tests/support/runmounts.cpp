#include "support/runmounts.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/failedcall.h"

namespace runapart {

namespace fs = std::filesystem;
using testsupport::Failed;

namespace {

constexpr const char* kSystemKeymaps = "/var/lib/xkb";

// Mounts `source` on `mountPoint` with `flags` and notes the mount in
// `mounts`. False when it could not.
bool MountNoted(const fs::path& source, const fs::path& mountPoint, unsigned long flags, RunMounts& mounts) {
  if (::mount(source.c_str(), mountPoint.c_str(), nullptr, flags, nullptr) != 0) return false;
  mounts.mounted.push_back({mountPoint, MountOf(mountPoint)});
  return true;
}

}  // namespace

std::optional<std::uint64_t> MountOf(const fs::path& path) {
  struct statx status {};
  if (::statx(AT_FDCWD, path.c_str(), AT_NO_AUTOMOUNT, STATX_MNT_ID, &status) != 0 || !(status.stx_mask & STATX_MNT_ID))
    return std::nullopt;
  return status.stx_mnt_id;
}

std::string MountTheRunsFolders(const fs::path& runTmp, const fs::path& keymaps, const std::vector<KeptFolder>& kept,
                                RunMounts& mounts) {
  std::error_code ec;
  const fs::path workingFolder = fs::current_path(ec);
  if (ec) return "reading the working folder: " + ec.message();
  mounts.runTmp = runTmp;
  for (const fs::path& mountPoint : MountPointsToMake(runTmp, kept)) {
    if (::mkdir(mountPoint.c_str(), 0755) != 0) return Failed("making " + mountPoint.string());
    mounts.made.push_back(mountPoint);
  }
  // Each kept folder is bound into `runTmp` before `runTmp` goes over /tmp,
  // which hides them; every mount point is made before, in the run's own
  // folder, never through a bind into a kept one (one kept inside another is
  // bound on itself). The binds are recursive: the one over /tmp carries the
  // kept folders', and each comes with what is mounted in it, as a user
  // namespace allows a bind only so.
  for (const KeptFolder& keep : kept)
    if (!MountNoted(keep.folder, runTmp / keep.underTmp, MS_BIND | MS_REC, mounts))
      return Failed("keeping " + keep.folder.string());
  // An X server of root's compiles its keyboard's map into a file of this
  // folder named after its display, and removes it once read (another
  // user's, into /tmp): in the system's folder, two runs' servers on one
  // display, as each run may have, took each other's file, and one failed to
  // start. Bound before /tmp is, which may hide the run's folder.
  if (fs::is_directory(kSystemKeymaps) && !MountNoted(keymaps, kSystemKeymaps, MS_BIND, mounts))
    return Failed("binding " + keymaps.string() + " over " + kSystemKeymaps);
  if (!MountNoted(runTmp, "/tmp", MS_BIND | MS_REC, mounts)) return Failed("binding " + runTmp.string());
  // The working folder anew, so that it is the kept one, not the one under
  // the system's /tmp that the bind hid.
  if (::chdir(workingFolder.c_str()) != 0) return Failed("entering " + workingFolder.string());
  return "";
}

void LeaveTheRunsMounts(const RunMounts& mounts) {
  if (::chdir("/") != 0) return;
  // Lazily: a mount that a process still uses goes too.
  for (auto mount = mounts.mounted.rbegin(); mount != mounts.mounted.rend(); ++mount)
    if (!mount->id || MountOf(mount->path) == mount->id) ::umount2(mount->path.c_str(), MNT_DETACH);
  const std::optional<std::uint64_t> runFolder = MountOf(mounts.runTmp);
  if (!runFolder) return;
  for (auto path = mounts.made.rbegin(); path != mounts.made.rend(); ++path)
    if (MountOf(*path) == runFolder) ::rmdir(path->c_str());
}

}  // namespace runapart
