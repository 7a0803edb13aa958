// runapart's reaper leaves the mounts it made for its run: each of its own
// that is still there is taken down, past one that is gone, and a mount
// point is removed only where it lies in the run's folder itself, never
// through a mount that stayed (that path leads into a kept folder). Runs in a
// child with a mount namespace of its own; skips where the system gives
// none.
#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "support/childprocess.h"
#include "support/failedcall.h"
#include "support/ownnamespaces.h"
#include "support/runmounts.h"

namespace fs = std::filesystem;

namespace {

TEST(RunMounts, TheRunsOwnMountsAreTakenDownAndNothingIsRemovedThroughAMountThatStayed) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path root = fs::canonical(dir.path().toStdString());
  const fs::path run = root / "run", kept = root / "kept";
  fs::create_directories(kept / "inner");
  fs::create_directories(run);
  const testsupport::ChildAnswer answer = testsupport::InPreparedChild(
      [] {
        const std::string refused = testsupport::EnterOwnNamespaces(CLONE_NEWNS);
        return refused.empty() ? "" : "no mount namespace of its own: " + refused;
      },
      [&] {
        runapart::RunMounts mounts;
        mounts.runTmp = run;
        // Mount points for three binds of the kept folder, made as the
        // reaper makes them: one that something else took the place of,
        // one taken away, and one still the run's.
        for (const char* made : {"replaced", "replaced/inner", "gone", "own"}) {
          fs::create_directory(run / made);
          mounts.made.push_back(run / made);
        }
        for (const char* point : {"replaced", "gone", "own"}) {
          if (mount(kept.c_str(), (run / point).c_str(), nullptr, MS_BIND, nullptr) != 0)
            return testsupport::Failed(std::string("binding onto ") + point);
          mounts.mounted.push_back({run / point, runapart::MountOf(run / point)});
        }
        if (mount(kept.c_str(), (run / "replaced").c_str(), nullptr, MS_BIND, nullptr) != 0)
          return testsupport::Failed("binding over the run's own mount");
        const auto another = runapart::MountOf(run / "replaced");
        if (umount2((run / "gone").c_str(), MNT_DETACH) != 0) return testsupport::Failed("taking a mount away");
        runapart::LeaveTheRunsMounts(mounts);
        std::string wrong;
        if (!fs::exists(kept / "inner")) wrong += "a folder of the kept one was removed through a mount; ";
        for (const char* left : {"gone", "own"})
          if (fs::exists(run / left)) wrong += std::string("the mount point ") + left + " stays; ";
        if (runapart::MountOf(run / "replaced") != another) wrong += "a mount not the run's was taken down; ";
        if (!fs::exists(run / "replaced")) wrong += "the mount point under another's mount went; ";
        return wrong;
      });
  if (!answer.text) GTEST_SKIP() << answer.notRun;
  EXPECT_EQ(*answer.text, "");
}

}  // namespace
