// The information window's Save As Text and Copy, driven through its menu
// commands: both files byte for byte against golden files, the proposed
// names, a save failing at each step or into a folder where no file can be
// made, the commands each tab offers, and the clipboard text of every group.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/menu.h"
#include "framework/application.h"
#include "framework/clipboard.h"
#include "framework/job.h"
#include "framework/menuitem.h"
#include "framework/safesave.h"
#include "framework/uirecorder.h"
#include "outputfixture.h"
#include "support/filebytes.h"
#include "support/safesavesweep.h"

namespace {

namespace fs = std::filesystem;
using infotest::Result;
using infotest::Sited;

using testsupport::FileBytes;

std::string Golden(const std::string& name) { return FileBytes(fs::path(ORVANE_TEST_DATA) / "infowindow" / name); }

bool CanCreateIn(const fs::path& folder) {
  const fs::path probe = folder / "probe";
  const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
  if (fd < 0) return false;
  ::close(fd);
  fs::remove(probe);
  return true;
}

// Sets or clears the immutable flag of a folder; false where the file
// system or the process cannot.
bool SetImmutable(const fs::path& folder, bool on) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

// A read-only folder in which no file can be made, also by root (who writes
// into read-only folders): made immutable where the file system allows,
// else the system's own read-only /proc.
class LockedFolder {
 public:
  explicit LockedFolder(const fs::path& parent) : path_(parent / "locked") {
    fs::create_directory(path_);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_exec);
    if (CanCreateIn(path_)) immutable_ = SetImmutable(path_, true);
    if (CanCreateIn(path_)) path_ = "/proc";
  }
  ~LockedFolder() {
    if (immutable_) SetImmutable(path_, false);
    if (path_ != "/proc") fs::permissions(path_, fs::perms::owner_all);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
  bool immutable_ = false;
};

class InfoExport : public infotest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    owner.length = 900;
    vendors.configured = {{"VA", "Set A", {"A1", "A2", "A3", "A4"}}, {"VB", "Set B", {"B1", "B2"}}};
    vendors.records[{1, 0}] = {"H", "37", {"100", "75", "50", "10", ""}, "A12", "A13", "200", "500", "03/05/01"};
    vendors.records[{1, 1}] = {"B2", "37", {"100", "20", "", "", ""}, "B7", "", "100", "", "02/11/30"};
    catalogue.SetComment(1, "Blocked by overlapping methylation\r");
    target = fs::path(folder.path().toStdString()) / "out.txt";
  }
  void TearDown() override {
    rb::SetSafeSaveFailureCountdown(0);
    OutputTest::TearDown();
  }
  // AbcI cuts after 120 and 700, XyzII after 450; only AbcI has vendor
  // records.
  static std::shared_ptr<FindResultArray> Results() {
    EnzymePtr abc = Sited(1, "AbcI", "CCTAGG");
    abc->dam[0] = "Impaired";
    abc->dcm[0] = "Not sensitive";
    abc->star = "Low";
    auto a = std::make_shared<FindResultArray>();
    a->data = {Result(abc, {{120}, {700}}), Result(Sited(2, "XyzII", "GACGTC"), {{450}})};
    return a;
  }
  InformationWdw* OpenOn(int tab) { return Open(Results(), {{"AbcI", "XyzII"}}, tab); }
  // Chooses `file` in the save dialog and runs Save As Text.
  void Save(InformationWdw* w, const fs::path& file) {
    ui.fileAnswers.push_back(rb::FolderItem(file.string()));
    EXPECT_TRUE(Command(w, "FileSaveAsText"));
  }
  static bool Enabled(InformationWdw* w, const char* item) {
    rb::Application::Instance()->UpdateMenuItems(w);
    return Menu::Item(item)->Enabled();
  }

  fs::path target;
};

TEST_F(InfoExport, BothFilesMatchTheGoldenOnesByteForByte) {
  struct Case {
    const char* name;
    int tab;
    const char* proposed;
    const char* golden;
  };
  const Case cases[] = {
      {"enzyme information", InformationWdw::kEnzymeTab, "pXY_Info.txt", "info_export.txt"},
      {"fragment lengths", InformationWdw::kLengthTab, "pXY_Length.txt", "length_export.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.calls.clear();
    std::ofstream(target) << std::string(5000, 'x');  // replaced whole
    InformationWdw* w = OpenOn(c.tab);
    Save(w, target);
    EXPECT_EQ(ui.calls, std::vector<std::string>{std::string("SaveFileDialog: Save as | Text Files | ") + c.proposed});
    EXPECT_EQ(FileBytes(target), Golden(c.golden));
    EXPECT_TRUE(ui.messages.empty());
    w->Close();
  }
}

TEST_F(InfoExport, ASaveFailingAtAnyStepKeepsTheOldFileAndSaysSo) {
  InformationWdw* w = OpenOn(InformationWdw::kLengthTab);
  const int failedSteps = SweepSaveFailures(
      rb::FolderItem(target.string()),
      [&] {
        ui.messages.clear();
        Save(w, target);
        if (ui.messages.empty()) return true;
        EXPECT_EQ(ui.messages, std::vector<std::string>{"The file out.txt could not be saved.\nInput/output error."});
        return false;
      },
      Golden("length_export.txt"));
  EXPECT_GE(failedSteps, 3);
}

TEST_F(InfoExport, AFolderThatTakesNoFileGivesTheMessageAndNoFile) {
  const LockedFolder locked(folder.path().toStdString());
  InformationWdw* w = OpenOn(InformationWdw::kEnzymeTab);
  Save(w, locked.Path() / "pXY_Info.txt");
  ASSERT_EQ(ui.messages.size(), 1u);
  // The second line says why, which depends on how the folder was locked.
  EXPECT_EQ(ui.messages[0].substr(0, ui.messages[0].find('\n')), "The file pXY_Info.txt could not be saved.");
  EXPECT_NE(ui.messages[0].find('\n'), std::string::npos);
  EXPECT_FALSE(fs::exists(locked.Path() / "pXY_Info.txt"));
  if (locked.Path() != "/proc") {
    EXPECT_TRUE(fs::is_empty(locked.Path()));
  }
}

TEST_F(InfoExport, CancellingWritesNothingAndTheProposedNameIsMadeFitForAFile) {
  owner.name = "p:XY/1";
  InformationWdw* w = OpenOn(InformationWdw::kLengthTab);
  EXPECT_TRUE(Command(w, "FileSaveAsText"));
  EXPECT_EQ(ui.calls, std::vector<std::string>{"SaveFileDialog: Save as | Text Files | p_XY_1_Length.txt"});
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(fs::is_empty(target.parent_path()));
}

// The save is a job of the window from the command on: while its dialog
// asks for the file nothing of the user's reaches the window.
TEST_F(InfoExport, TheWindowIsInTheSavesJobWhileTheDialogAsks) {
  struct RecordingTheJob : rb::UiRecorder {
    rb::FolderItem SaveFileDialog(const std::string& title, const std::string& filter, const std::string& suggestedName,
                                  const rb::FolderItem& initialFolder) override {
      inJob.push_back(rb::Job::RunsFor(window));
      return UiRecorder::SaveFileDialog(title, filter, suggestedName, initialFolder);
    }
    const rb::Window* window = nullptr;
    std::vector<bool> inJob;
  };
  for (int tab : {InformationWdw::kEnzymeTab, InformationWdw::kLengthTab}) {
    SCOPED_TRACE(tab);
    InformationWdw* w = OpenOn(tab);
    RecordingTheJob asking;
    asking.window = w;
    asking.fileAnswers.push_back(rb::FolderItem(target.string()));
    EXPECT_TRUE(Command(w, "FileSaveAsText"));
    EXPECT_EQ(asking.inJob, std::vector<bool>{true});
    EXPECT_FALSE(rb::Job::RunsFor(w));
    EXPECT_TRUE(fs::exists(target));
    fs::remove(target);
  }
}

TEST_F(InfoExport, EachTabOffersItsCommands) {
  struct Case {
    int tab;
    bool copy;
    bool saveText;
  };
  InformationWdw* w = OpenOn(InformationWdw::kEnzymeTab);
  for (const Case& c : {Case{InformationWdw::kEnzymeTab, true, true}, Case{InformationWdw::kLengthTab, false, true},
                        Case{InformationWdw::kMapTab, false, false}}) {
    SCOPED_TRACE(c.tab);
    w->TabPanel1()->SetValue(c.tab);
    EXPECT_EQ(Enabled(w, "EditCopy"), c.copy);
    EXPECT_EQ(Enabled(w, "FileSaveAsText"), c.saveText);
    EXPECT_TRUE(Enabled(w, "FilePageSetup"));
    EXPECT_TRUE(Enabled(w, "FilePrint"));
    EXPECT_TRUE(Enabled(w, "FileSaveAsImage"));
  }
  // The map has no text file: even reached another way, the command asks
  // for none.
  ui.fileAnswers.push_back(rb::FolderItem(target.string()));
  EXPECT_TRUE(Command(w, "FileSaveAsText"));
  EXPECT_TRUE(ui.calls.empty());
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(InfoExport, CopyPutsEveryGroupOnTheClipboardWhateverTheTab) {
  const std::string both =
      "AbcI\tXyzII\nCCTAGG\tGACGTC\n3 sites\t120a\t450b\t700a\nBand "
      "Size\t120\t330\t250\t200\nSorted\t330\t250\t200\t120\n";
  const std::string xyz = "XyzII\nGACGTC\n1 sites\t450\nBand Size\t450\t450\nSorted\t450\t450\n";
  rb::Clipboard clipboard;
  clipboard.SetText("kept");
  InformationWdw* empty = Open(Results(), {{}, {}}, InformationWdw::kEnzymeTab);
  EXPECT_TRUE(Command(empty, "EditCopy"));
  EXPECT_EQ(clipboard.Text(), "kept") << "groups without enzymes leave the clipboard";

  // Group 2 is empty; group 3, current, is copied with its latest enzyme.
  InformationWdw* w = Open(Results(), {{"AbcI", "XyzII"}, {}, {"XyzII"}}, InformationWdw::kLengthTab);
  EXPECT_TRUE(Command(w, "EditCopy"));
  EXPECT_EQ(clipboard.Text(), both + "\n\n" + "\n\n" + xyz);
  // Its enzyme removed, the last group leaves two empty lines at the end.
  w->Groups().SelectRow(0);
  w->Groups().DeleteSelected();
  w->TabPanel1()->SetValue(InformationWdw::kMapTab);
  EXPECT_TRUE(Command(w, "EditCopy"));
  EXPECT_EQ(clipboard.Text(), both + "\n\n\n\n");
  EXPECT_EQ(w->Groups().CurrentGroup(), 2);
}

}  // namespace
