// Files and folders by path, and the program's special folders.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QScopeGuard>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/folderitem.h"
#include "framework/textstream.h"
#include "support/childprocess.h"
#include "support/failedcall.h"
#include "support/ownnamespaces.h"
#include "support/scopedenv.h"

namespace {

void writeFile(const rb::FolderItem& file, const std::string& text) {
  auto out = file.CreateTextFile();
  ASSERT_TRUE(out);
  out->Write(text);
  ASSERT_TRUE(out->Close());
}

TEST(FolderItem, NamesParentsAndChildren) {
  QTemporaryDir dir;
  const rb::FolderItem root(dir.path().toStdString());
  const rb::FolderItem sub = root.Child("sub");
  EXPECT_FALSE(sub.Exists());
  ASSERT_TRUE(sub.CreateAsFolder());
  EXPECT_TRUE(sub.Directory());
  writeFile(sub.Child("b.txt"), "12345");
  writeFile(sub.Child("a.txt"), "");

  EXPECT_EQ(sub.Child("b.txt").Name(), "b.txt");
  EXPECT_EQ(sub.Child("b.txt").Parent().Path(), sub.Path());
  EXPECT_EQ(rb::FolderItem(sub.Path() / "").Name(), "sub");
  EXPECT_EQ(sub.Child("b.txt").Length(), 5);
  EXPECT_EQ(sub.Length(), 0);
  const auto children = sub.Children();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0].Name(), "a.txt");
  EXPECT_EQ(children[1].Name(), "b.txt");
}

TEST(FolderItem, DeleteNeverEmptiesAFolderAndMoveRenames) {
  QTemporaryDir dir;
  const rb::FolderItem folder = rb::FolderItem(dir.path().toStdString()).Child("pages");
  ASSERT_TRUE(folder.CreateAsFolder());
  writeFile(folder.Child("P001.png"), "page");
  EXPECT_FALSE(folder.Delete());
  EXPECT_TRUE(folder.Child("P001.png").Exists());

  const rb::FolderItem moved = folder.Child("P001.png.bad");
  EXPECT_TRUE(folder.Child("P001.png").MoveTo(moved));
  EXPECT_TRUE(moved.Exists());
  EXPECT_TRUE(moved.Delete());
  EXPECT_TRUE(folder.Delete());
  EXPECT_FALSE(folder.Exists());
}

// A file named on the command line is found by its bytes, whether or not
// they are valid UTF-8; read as text, such a name names no file at all.
TEST(FolderItem, CommandLineNamesKeepTheirBytes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString();
  const std::string latin1 = folder + "/badname_\xe9\xff.gb";
  const std::string utf8 = folder + "/plasmide_\xc3\xa9t\xc3\xa9.gb";
  for (const std::string& path : {latin1, utf8}) std::ofstream(path) << "LOCUS x\n";
  // The folder removes its files by their names as text, which the name of
  // no UTF-8 is not: that file goes by its bytes, however the test ends.
  const auto removed = qScopeGuard([&] { std::filesystem::remove(latin1); });
  const char* argv[] = {"Orvane", latin1.c_str(), utf8.c_str(), nullptr};
  const std::vector<rb::FolderItem> items = rb::FolderItem::CommandLineItems(3, argv);
  ASSERT_EQ(items.size(), 2u);
  for (const rb::FolderItem& item : items) {
    EXPECT_TRUE(item.Exists()) << item.NativePath();
    EXPECT_NE(item.OpenAsTextFile(), nullptr) << item.NativePath();
  }
  EXPECT_EQ(items[0].Name(), "badname_\xe9\xff.gb");
  EXPECT_FALSE(rb::FolderItem(QString::fromLocal8Bit(latin1.c_str()).toStdString()).Exists())
      << "the bytes do not survive a trip through text";
  EXPECT_TRUE(rb::FolderItem::CommandLineItems(1, argv).empty());
}

// Puts this child in a mount namespace of its own (in a user namespace that
// maps its user to himself, for a user other than root) in which `standIn`
// lies over `home`, so that what it makes in its home lands in `standIn`.
// Answers why it could not, "" when it did.
std::string HomeStoodInFor(const std::filesystem::path& home, const std::filesystem::path& standIn) {
  const std::string refused = testsupport::EnterOwnNamespaces(CLONE_NEWNS);
  if (!refused.empty()) return "no mount namespace of its own: " + refused;
  if (mount(standIn.c_str(), home.c_str(), nullptr, MS_BIND, nullptr) != 0)
    return testsupport::Failed("the home " + home.string() + " could not be stood in for");
  return "";
}

// Without an absolute XDG_CONFIG_HOME the preferences live in .config of the
// home: $HOME when it is absolute, else the password database's home. Never
// in a folder others can write to, such as one in the shared temporary folder.
TEST(FolderItem, PreferencesFolderWithoutConfigHomeIsInTheUsersHome) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string home = dir.path().toStdString();
  const passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  const std::filesystem::path userHome = user->pw_dir;
  struct Case {
    const char* name;
    const char* configHome;
    const char* home;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"relative config home", "relative/config", home.c_str(), std::filesystem::path(home) / ".config"},
      {"no config home", nullptr, home.c_str(), std::filesystem::path(home) / ".config"},
      {"no home", nullptr, nullptr, userHome / ".config"},
      {"empty home", "", "", userHome / ".config"},
      {"relative home", nullptr, "relative/home", userHome / ".config"},
  };
  // The folder is made where it is found: the rows that fall back on the
  // user's home from the password file run where a folder of the test's
  // stands in for that home, so that the test makes nothing in the real one.
  QTemporaryDir standIn;
  ASSERT_TRUE(standIn.isValid());
  const testsupport::ChildAnswer answer =
      testsupport::InPreparedChild([&] { return HomeStoodInFor(userHome, standIn.path().toStdString()); },
                                   [&] {
                                     std::string wrong;
                                     for (const Case& c : cases) {
                                       testsupport::ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
                                       testsupport::ScopedEnv homeVariable("HOME", c.home);
                                       const std::filesystem::path found = rb::FolderItem::PreferencesFolder().Path();
                                       if (found != c.expected)
                                         wrong += std::string(c.name) + ": " + found.string() + "; ";
                                     }
                                     return wrong;
                                   });
  if (!answer.text) GTEST_SKIP() << answer.notRun;
  EXPECT_EQ(*answer.text, "");
  EXPECT_TRUE(std::filesystem::is_directory(standIn.path().toStdString() + "/.config"));
}

TEST(FolderItem, SpecialFolders) {
  // The test runner points XDG_CONFIG_HOME at a private folder.
  EXPECT_EQ(rb::FolderItem::PreferencesFolder().Path(), std::filesystem::path(std::getenv("XDG_CONFIG_HOME")));
  // The program's own folder: the one this test program lies in.
  EXPECT_TRUE(rb::FolderItem::ApplicationFolder().Child("test_framework").Exists());
  EXPECT_TRUE(rb::FolderItem::TemporaryFolder().Directory());
}

}  // namespace
