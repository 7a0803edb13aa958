// Text files of enzyme names dropped on the enzyme list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "framework/filetype.h"
#include "framework/folderitem.h"
#include "framework/tempfolder.h"
#include "infowindow/enzymenamefile.h"

namespace {

using Names = std::vector<std::string>;

const std::string kByteOrderMark = "\xEF\xBB\xBF";

TEST(EnzymeNameFile, NamesRunToTheFirstEmptyLine) {
  struct Case {
    std::string text;
    Names names;
  };
  const std::string m = kByteOrderMark;
  const Case cases[] = {
      {"", {}},
      {"\nEcoRI\n", {}},  // a first empty line: nothing
      {"EcoRI\n\nBamHI\n", {"EcoRI"}},
      {"EcoRI\r\nBamHI\rPstI", {"EcoRI", "BamHI", "PstI"}},
      {"EcoRI \n", {"EcoRI "}},  // lines are taken whole
      // Byte-order marks opening a line are no part of a name, however many
      // stand there and whichever line they open (lists joined one after the
      // other); a mark inside a name is kept, and a line of marks alone is
      // empty.
      {m + "EcoRI\nBamHI\n", {"EcoRI", "BamHI"}},
      {"EcoRI\n" + m + "BamHI\r\n" + m + m + "PstI\r" + m + "SmaI", {"EcoRI", "BamHI", "PstI", "SmaI"}},
      {m + m + "Eco" + m + "RI\n " + m + "BamHI\n", {"Eco" + m + "RI", " " + m + "BamHI"}},
      {"EcoRI\n" + m + "\nBamHI\n", {"EcoRI"}},
  };
  for (const Case& c : cases) EXPECT_EQ(EnzymeNameFile::NamesOfText(c.text), c.names) << c.text;
}

TEST(EnzymeNameFile, OnlyATextFileOfBoundedSizeIsRead) {
  rb::TempFolder temp(std::filesystem::temp_directory_path(), "namefile");
  ASSERT_TRUE(temp.IsValid());
  const rb::FileType text("text/plain", ".txt");
  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(temp.Path() / name, std::ios::binary) << bytes;
    return rb::FolderItem(temp.Path() / name);
  };
  EXPECT_EQ(EnzymeNameFile::Read(write("names.txt", "EcoRI\nBamHI\n"), text), (Names{"EcoRI", "BamHI"}));
  EXPECT_EQ(EnzymeNameFile::Read(write("NAMES.TXT", "EcoRI\n"), text), (Names{"EcoRI"}));
  EXPECT_EQ(EnzymeNameFile::Read(write("joined.txt", "EcoRI\n" + kByteOrderMark + "BamHI\n"), text),
            (Names{"EcoRI", "BamHI"}));
  EXPECT_TRUE(EnzymeNameFile::Read(write("names.gb", "EcoRI\n"), text).empty());
  EXPECT_TRUE(EnzymeNameFile::Read(write("big.txt", std::string(EnzymeNameFile::kMaxBytes + 1, 'A')), text).empty());
  EXPECT_EQ(EnzymeNameFile::Read(write("edge.txt", std::string(EnzymeNameFile::kMaxBytes, 'A')), text).size(), 1u);
  // A file that is not text gives no names, whatever names come before its
  // binary bytes; a Ctrl-Z ending an old text file is its end mark.
  EXPECT_TRUE(EnzymeNameFile::Read(write("binary.txt", "EcoRI\nBamHI\n" + std::string(8, '\0')), text).empty());
  EXPECT_EQ(EnzymeNameFile::Read(write("old.txt", "EcoRI\r\nBamHI\r\n\x1a"), text), (Names{"EcoRI", "BamHI"}));
  std::filesystem::create_directory(temp.Path() / "folder.txt");
  EXPECT_TRUE(EnzymeNameFile::Read(rb::FolderItem(temp.Path() / "folder.txt"), text).empty());
  EXPECT_TRUE(EnzymeNameFile::Read(rb::FolderItem(temp.Path() / "missing.txt"), text).empty());
  // A pipe is no regular file: reading it would wait for ever.
  ASSERT_EQ(mkfifo((temp.Path() / "pipe.txt").c_str(), 0600), 0);
  EXPECT_TRUE(EnzymeNameFile::Read(rb::FolderItem(temp.Path() / "pipe.txt"), text).empty());
}

}  // namespace
