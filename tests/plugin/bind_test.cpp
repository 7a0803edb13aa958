// Binding the plug-in's methods by their declarations.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tandrelfixture.h"

namespace tandreltest {
namespace {

TEST(BindTandrel, BindsFromTheApplicationFolderAndIsIdempotent) {
  std::string error;
  ASSERT_TRUE(BindTandrel(error)) << error;
  EXPECT_TRUE(BindTandrel(error));
  EXPECT_EQ(DNASeq_SeqNumsToStr(DNASeq_toReverse(DNASeq_SeqStrToNums("acgt"))), "TGCA");
}

// A failed binding runs in a fresh process: in this one the plug-in is
// already bound, and binding again would just succeed.
class BindTandrelFailure : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The file of a shared library this process already uses.
std::string SomeSystemLibrary() {
  Dl_info info{};
  dladdr(reinterpret_cast<void*>(&dlsym), &info);
  return info.dli_fname != nullptr ? info.dli_fname : "";
}

// An empty folder of this process's own (the death-test child runs the test
// body again and makes its own).
std::filesystem::path FreshFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

[[noreturn]] void BindFromAndExit(const std::filesystem::path& folder) {
  std::string error;
  const bool bound = BindTandrelFrom(folder.string(), error);
  fprintf(stderr, "%s\n", error.c_str());
  std::filesystem::remove_all(folder);
  std::exit(bound ? 0 : 1);
}

TEST_F(BindTandrelFailure, AFolderWithoutThePlugInNamesIt) {
  const std::filesystem::path folder = FreshFolder("orvane-no-plugin");
  EXPECT_EXIT(BindFromAndExit(folder), ::testing::ExitedWithCode(1),
              "The plug-in libTandrel.so was not found in .*orvane-no-plugin");
  std::filesystem::remove_all(folder);
}

TEST_F(BindTandrelFailure, ALibraryThatIsNoPlugInIsRefused) {
  // Any shared library without the plug-in entry, under the plug-in's name.
  const std::filesystem::path folder = FreshFolder("orvane-not-a-plugin");
  std::filesystem::create_symlink(SomeSystemLibrary(), folder / "libTandrel.so");
  EXPECT_EXIT(BindFromAndExit(folder), ::testing::ExitedWithCode(1), "is not a plug-in: it has no REALPluginMain");
  std::filesystem::remove_all(folder);
}

TEST_F(BindTandrelFailure, APlugInLackingADeclarationBindsNothing) {
  // That plug-in registers the filter exactly and the character conversion
  // under a declaration one blank longer, which must not count.
  const std::string folder = rb::ApplicationFolder() + "/incomplete-plugin";
  EXPECT_EXIT(
      {
        std::string error;
        const bool bound = BindTandrelFrom(folder, error);
        fprintf(stderr, "%s\n", error.c_str());
        std::exit(!bound && DNASequenceFilter("ACGT").empty() ? 1 : 0);
      },
      ::testing::ExitedWithCode(1),
      "The plug-in libTandrel.so does not offer \"DNASeq_CharToNumber\\(inSeqChar As Integer\\) As Integer\"\\.");
}

TEST(BindTandrel, UnboundWrappersGiveTheFailureResults) {
  // Checked in a fresh process where nothing has been bound yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool failed = DNASeq_SeqStrToNums("ACGT").empty() && DNASeq_CharToNumber('A') == 0 &&
                            DNASeq_NumberToChar(1) == 63 && DNASeq3_SeqNumToNum3Separated(1, 1, 1).empty();
        std::exit(failed ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace tandreltest
