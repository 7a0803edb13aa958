// Text saves: a cell of a tab-separated line keeps its line's columns and
// the file stays UTF-8 text (TAB, CR, LF and every other control character
// inside it become spaces, a byte of no UTF-8 becomes U+FFFD; everything
// else, multi-byte text included, stays); the proposed name of any record can be saved; a failed
// save says which file and why, in a message of a readable length.
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "app/savefailuremessage.h"
#include "app/textexport.h"
#include "framework/folderitem.h"
#include "framework/safesave.h"
#include "framework/textstream.h"
#include "framework/uirecorder.h"

namespace fs = std::filesystem;

namespace {

TEST(TextExportCell, BreaksTabsAndControlsBecomeSpaces) {
  struct Case {
    const char* name;
    std::string text;
    std::string cell;
  };
  const Case cases[] = {
      {"plain", "EcoRI/NEB", "EcoRI/NEB"},
      {"a TAB", "New\tEngland", "New England"},
      {"CR, LF and CR LF", "a\rb\nc\r\nd", "a b c  d"},
      {"multi-byte text", "\xE3\x82\xA2\tx", "\xE3\x82\xA2 x"},
      {"empty", "", ""},
      // A spreadsheet cuts a cell at a NUL; a terminal acts on ESC and CSI.
      {"NUL, ESC and DEL", std::string("Eco\0\x1b[31mRI\x7f", 12), "Eco  [31mRI "},
      {"C1 controls",
       "a\xC2\x85"
       "b\xC2\x9B",
       "a b "},
      {"bytes of no UTF-8",
       "Eco\x9B\xFF"
       "RI",
       "Eco\uFFFD\uFFFDRI"},
      {"format characters are text",
       "\xE2\x80\xAE"
       "EcoRI",
       "\xE2\x80\xAE"
       "EcoRI"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextExport::Cell(c.text), c.cell) << c.name;
}

// The name the save dialog proposed, from the recorder's line of the call.
std::string Proposed(const rb::UiRecorder& ui) {
  const std::string& call = ui.calls.back();
  return call.substr(call.rfind(" | ") + 3);
}

bool SaveLine(const rb::FolderItem& file) {
  return TextExport::Save(file, [](rb::TextOutputStream& out) { out.WriteLine("EcoRI\t2"); });
}

// Whatever the record's name, the name proposed for its text is one the
// system takes: accepted as it is, it is saved.
TEST(TextExportSave, TheProposedNameOfAnyRecordIsSaved) {
  std::string accented;
  for (int i = 0; i < 5000; ++i) accented += "\xC3\xA9";
  const std::vector<std::string> records = {"pBR322", std::string(238, 'a'), std::string(247, 'a'),
                                            std::string(10000, 'a'), accented};
  for (const std::string& record : records) {
    SCOPED_TRACE(record.size());
    QTemporaryDir dir;
    rb::UiRecorder ui;
    EXPECT_TRUE(TextExport::AskFile(record, "_Map").Path().empty());
    const std::string proposed = Proposed(ui);
    EXPECT_EQ(proposed.substr(proposed.size() - 8), "_Map.txt");
    const rb::FolderItem file(fs::path(dir.path().toStdString()) / proposed);
    EXPECT_TRUE(SaveLine(file));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_TRUE(fs::is_regular_file(file.Path()));
  }
}

// A failed save keeps its words and says why on a second line, from the
// error that stopped it: refusals of a real folder, and refusals the system
// gives only on a full or read-only disk, injected at the step they hit.
TEST(TextExportSave, AFailedSaveSaysWhichFileAndWhy) {
  QTemporaryDir dir;
  const fs::path root = dir.path().toStdString();
  ASSERT_TRUE(rb::FolderItem(root / "plain").SaveBytes("a file"));
  const std::string longName = std::string(10000, 'n') + "_Map.txt";
  const std::string shownLong = std::string(30, 'n') + "\u2026" + std::string(21, 'n') + "_Map.txt";
  struct Case {
    const char* name;
    fs::path target;
    int injectAtStep;  // 0: none
    int injected;
    std::string message;
  };
  const Case cases[] = {
      {"a file where a folder is needed", root / "plain" / "x.txt", 0, 0,
       "The file x.txt could not be saved.\nA file stands where a folder is needed."},
      {"a name too long", root / longName, 0, 0,
       "The file " + shownLong + " could not be saved.\nThe name is too long."},
      {"a folder where the file goes", root, 0, 0,
       "The file " + root.filename().string() + " could not be saved.\nA folder stands where a file is needed."},
      {"a read-only disk", root / "x.txt", 1, EROFS,
       "The file x.txt could not be saved.\nThe file system is read-only."},
      {"a full disk", root / "x.txt", 2, ENOSPC,
       "The file x.txt could not be saved.\nThere is no space left on the disk."},
      {"a folder this user may not write", root / "x.txt", 1, EACCES,
       "The file x.txt could not be saved.\nPermission denied."},
      {"a file too large", root / "x.txt", 2, EFBIG,
       "The file x.txt could not be saved.\nThe file is larger than the system allows."},
      {"an error of the disk", root / "x.txt", 3, EIO, "The file x.txt could not be saved.\nInput/output error."},
  };
  for (const Case& c : cases) {
    rb::UiRecorder ui;
    rb::SetSafeSaveFailureCountdown(c.injectAtStep, c.injected);
    EXPECT_FALSE(SaveLine(rb::FolderItem(c.target))) << c.name;
    rb::SetSafeSaveFailureCountdown(0);
    EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << c.name;
  }
  EXPECT_FALSE(fs::exists(root / "x.txt"));
}

TEST(SaveFailureMessage, ALongNameIsShownByItsBeginningAndEnd) {
  std::string accented;
  for (int i = 0; i < 100; ++i) accented += "\xC3\xA9";
  struct Case {
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      {"pBR322_Map.txt", "pBR322_Map.txt"},
      {std::string(60, 'a'), std::string(60, 'a')},
      {std::string(61, 'a'), std::string(30, 'a') + "\u2026" + std::string(29, 'a')},
      {accented, accented.substr(0, 60) + "\u2026" + accented.substr(0, 58)},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownName(c.name), c.shown) << c.name;
  EXPECT_EQ(SaveFailureMessage("x.txt", {}), "The file x.txt could not be saved.");
}

}  // namespace
