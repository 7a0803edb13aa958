// Binding the plug-in's methods by their declarations.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/tempfolder.h"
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

// A private empty folder (a fresh name, readable only by this user) of the
// process that makes it: a death-test child runs the test body again and
// makes its own, so nothing planted under a name known beforehand is loaded.
[[noreturn]] void BindFromAndExit(rb::TempFolder& folder) {
  std::string error;
  const bool bound = BindTandrelFrom(folder.Path().string(), error);
  fprintf(stderr, "%s\n", error.c_str());
  folder.Remove();
  std::exit(bound ? 0 : 1);
}

TEST_F(BindTandrelFailure, AFolderWithoutThePlugInNamesIt) {
  rb::TempFolder folder(std::filesystem::temp_directory_path(), "orvane-no-plugin");
  ASSERT_TRUE(folder.IsValid());
  EXPECT_EXIT(BindFromAndExit(folder), ::testing::ExitedWithCode(1),
              "The plug-in libTandrel.so was not found in .*orvane-no-plugin");
}

TEST_F(BindTandrelFailure, ALibraryThatIsNoPlugInIsRefused) {
  // Any shared library without the plug-in entry, under the plug-in's name.
  rb::TempFolder folder(std::filesystem::temp_directory_path(), "orvane-not-a-plugin");
  ASSERT_TRUE(folder.IsValid());
  std::filesystem::create_symlink(SomeSystemLibrary(), folder.Path() / "libTandrel.so");
  EXPECT_EXIT(BindFromAndExit(folder), ::testing::ExitedWithCode(1), "is not a plug-in: it has no REALPluginMain");
}

// The folder's name is told escaped, on the message's one line, as every
// file name from outside is.
TEST_F(BindTandrelFailure, AFolderNameIsToldEscaped) {
  rb::TempFolder empty(std::filesystem::temp_directory_path(), "orvane-no-plugin\n\x1b[31m");
  ASSERT_TRUE(empty.IsValid());
  EXPECT_EXIT(BindFromAndExit(empty), ::testing::ExitedWithCode(1),
              "The plug-in libTandrel.so was not found in [^\n]*orvane-no-plugin\\\\x0a\\\\x1b\\[31m");
}

// So is the loader's reason, which names the file too.
TEST_F(BindTandrelFailure, ALibraryThatCannotBeLoadedIsToldEscaped) {
  rb::TempFolder broken(std::filesystem::temp_directory_path(), "orvane-broken-plugin\n");
  ASSERT_TRUE(broken.IsValid());
  std::ofstream(broken.Path() / "libTandrel.so") << "no library\n";
  EXPECT_EXIT(BindFromAndExit(broken), ::testing::ExitedWithCode(1),
              "The plug-in [^\n]*orvane-broken-plugin\\\\x0a[^\n]* could not be loaded: "
              "[^\n]*orvane-broken-plugin\\\\x0a");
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
