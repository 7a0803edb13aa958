/*
 * Makes the folders a run works in and points the environment at them. LayOut creates them on disk
 * before the run's reaper is forked; TakeTheRunsFolders then sets the variables in the reaper, so
 * that the command it starts inherits them. Both walk one table, so each home variable set names a
 * folder LayOut makes.
 */
#include "support/runfolder.h"

#include <sys/stat.h>

#include <cstdlib>

#include "support/failedcall.h"

namespace runapart {

namespace fs = std::filesystem;
using testsupport::Failed;

namespace {

// The run's own folders in its home: each variable that names one, and
// where in the home it lies.
struct HomeFolder {
  const char* variable;
  const char* inHome;
};
constexpr HomeFolder kHomeFolders[] = {{"HOME", ""},
                                       {"XDG_CONFIG_HOME", ".config"},
                                       {"XDG_CACHE_HOME", ".cache"},
                                       {"XDG_DATA_HOME", ".local/share"},
                                       // Of mode 700, as Qt asks of it.
                                       {"XDG_RUNTIME_DIR", ".runtime"}};

}  // namespace

fs::path TmpOf(const fs::path& folder) { return folder / "tmp"; }
fs::path HomeOf(const fs::path& folder) { return folder / "home"; }
fs::path KeymapsOf(const fs::path& folder) { return folder / "keymaps"; }

std::string LayOut(const fs::path& folder) {
  const fs::path tmp = TmpOf(folder);
  if (::chmod(folder.c_str(), 0755) != 0) return Failed("opening " + folder.string() + " to all");
  // The umask cuts the mode given to mkdir, so chmod sets the sticky, world-writable mode of a
  // /tmp. A folder already laid out fails here, as mkdir refuses a name that exists.
  if (::mkdir(tmp.c_str(), 0700) != 0 || ::chmod(tmp.c_str(), 01777) != 0) return Failed("making " + tmp.string());
  if (::mkdir(KeymapsOf(folder).c_str(), 0755) != 0) return Failed("making " + KeymapsOf(folder).string());
  for (const HomeFolder& home : kHomeFolders) {
    const fs::path path = HomeOf(folder) / home.inHome;
    std::error_code ec;
    fs::create_directories(path, ec);
    if (!ec) fs::permissions(path, fs::perms::owner_all, ec);
    if (ec) return "making " + path.string() + ": " + ec.message();
  }
  return "";
}

void TakeTheRunsFolders(const fs::path& folder, bool apart) {
  ::setenv("TMPDIR", apart ? "/tmp" : TmpOf(folder).c_str(), 1);
  // HOME's empty inHome is not joined, as that would end the path in a slash: "home/".
  for (const HomeFolder& home : kHomeFolders)
    ::setenv(home.variable, (*home.inHome ? HomeOf(folder) / home.inHome : HomeOf(folder)).c_str(), 1);
}

}  // namespace runapart
