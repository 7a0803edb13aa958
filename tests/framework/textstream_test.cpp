// Text files: lines split at CR, LF and CR LF alike, a Ctrl-Z ending the
// text dropped; lines written with LF.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/folderitem.h"
#include "framework/textstream.h"

namespace {

std::vector<std::string> linesOf(rb::TextInputStream& in) {
  std::vector<std::string> lines;
  while (!in.IsEOF()) lines.push_back(in.ReadLine());
  return lines;
}

// A file is read in pieces of 64 KiB; these texts put line ends at and
// across the edge of a piece.
constexpr size_t kPiece = 64 * 1024;

TEST(TextInputStream, LineEndsTable) {
  const std::string piece(kPiece - 1, 'g');
  const std::string longLine(3 * kPiece + 5, 'c');
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty text", "", {}},
      {"no line end", "ACGT", {"ACGT"}},
      {"LF", "a\nb", {"a", "b"}},
      {"CR", "a\rb", {"a", "b"}},
      {"CR LF is one end", "a\r\nb", {"a", "b"}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"final line end adds no line", "a\r\n", {"a"}},
      {"empty lines kept", "\n\n", {"", ""}},
      {"zero byte is text", std::string("a\0b", 3), {std::string("a\0b", 3)}},
      {"CR LF across two pieces", piece + "\r\nb", {piece, "b"}},
      {"CR ending a piece, then CR", piece + "\r\rb", {piece, "", "b"}},
      {"LF ending a piece", piece + "\nb", {piece, "b"}},
      {"CR LF ending the file at a piece's edge", piece + "\r\n", {piece}},
      {"line over several pieces", longLine + "\nx", {longLine, "x"}},
      // A Ctrl-Z as the very last byte is an old text file's end mark.
      {"end mark after the last line end", "a\r\n\x1a", {"a"}},
      {"end mark ending the last line", "a\x1a", {"a"}},
      {"end mark alone", "\x1a", {}},
      {"end mark ending a full piece", piece + "\x1a", {piece}},
      {"Ctrl-Z ending a piece, more after it", piece + "\x1a" + "b", {piece + "\x1a" + "b"}},
      {"Ctrl-Z before the last line end", "a\x1a\n", {"a\x1a"}},
      {"two Ctrl-Z at the end", "a\x1a\x1a", {"a\x1a"}},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const rb::FolderItem file(dir.filePath("lines.txt").toStdString());
  for (const auto& c : cases) {
    rb::TextInputStream in(c.text);
    EXPECT_EQ(linesOf(in), c.lines) << c.name;
    EXPECT_EQ(in.ReadLine(), "") << c.name;

    std::ofstream(file.Path(), std::ios::binary) << c.text;
    const std::unique_ptr<rb::TextInputStream> fromFile = rb::TextInputStream::Open(file);
    ASSERT_TRUE(fromFile) << c.name;
    EXPECT_EQ(linesOf(*fromFile), c.lines) << c.name << ", from a file";
    EXPECT_EQ(fromFile->ReadLine(), "") << c.name << ", from a file";
  }
}

// A line comes in parts: the whole line from a text in memory, no more than
// a piece at a time from a file, so a reader can stop within a long line.
TEST(TextInputStream, LinesComeInPartsOfAPieceFromAFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const rb::FolderItem file(dir.filePath("long.txt").toStdString());
  const std::string longLine(2 * kPiece + 10, 'a');
  std::ofstream(file.Path(), std::ios::binary) << longLine << "\r\nrest\n";
  const std::unique_ptr<rb::TextInputStream> in = rb::TextInputStream::Open(file);
  ASSERT_TRUE(in);
  std::string line;
  std::vector<size_t> parts;
  for (bool ended = false; !ended;) {
    const size_t before = line.size();
    ended = in->AppendLinePart(line);
    parts.push_back(line.size() - before);
  }
  EXPECT_EQ(parts, (std::vector<size_t>{kPiece, kPiece, 10}));
  EXPECT_EQ(line, longLine);
  EXPECT_EQ(in->ReadAll(), "rest\n");
  EXPECT_TRUE(in->IsEOF());

  rb::TextInputStream inMemory(longLine + "\nrest");
  std::string whole;
  EXPECT_TRUE(inMemory.AppendLinePart(whole));
  EXPECT_EQ(whole, longLine);
}

// A byte no text holds is found wherever it stands in a line of any length
// (the lines are looked at in blocks, the last overlapping the one before);
// TAB, LF, FF and CR are text, and so is every byte from the blank up.
TEST(HoldsBinaryByte, AControlByteIsFoundWhereverItStands) {
  for (size_t length = 1; length <= 70; ++length) {
    EXPECT_FALSE(rb::HoldsBinaryByte(std::string(length, ' '))) << length;
    for (size_t at = 0; at < length; ++at) {
      std::string line(length, 'A');
      for (const char control : {'\0', '\x01', '\x1a', '\x1f'}) {
        line[at] = control;
        EXPECT_TRUE(rb::HoldsBinaryByte(line)) << int(control) << " at " << at << " of " << length;
      }
      for (const char text : {'\t', '\n', '\f', '\r', ' ', '\x7f', '\xff'}) {
        line[at] = text;
        EXPECT_FALSE(rb::HoldsBinaryByte(line)) << int(text) << " at " << at << " of " << length;
      }
    }
  }
  EXPECT_FALSE(rb::HoldsBinaryByte(""));
}

TEST(TextInputStream, ReadAllAndClose) {
  rb::TextInputStream in("one\r\ntwo\rthree");
  EXPECT_EQ(in.ReadLine(), "one");
  EXPECT_EQ(in.ReadAll(), "two\rthree");
  EXPECT_TRUE(in.IsEOF());

  rb::TextInputStream closed("x\ny");
  closed.Close();
  EXPECT_TRUE(closed.IsEOF());
  EXPECT_EQ(closed.ReadLine(), "");
}

TEST(TextFiles, WrittenWithLfAndReadBack) {
  QTemporaryDir dir;
  const rb::FolderItem file(dir.filePath("out.txt").toStdString());
  auto out = file.CreateTextFile();
  ASSERT_TRUE(out);
  out->Write("Name\t");
  out->WriteLine("Cuts");
  out->WriteLine("");
  ASSERT_TRUE(out->Close());
  std::string bytes;
  ASSERT_TRUE(rb::ReadFileBytes(file, bytes));
  EXPECT_EQ(bytes, "Name\tCuts\n\n");

  auto in = file.OpenAsTextFile();
  ASSERT_TRUE(in);
  EXPECT_EQ(in->ReadLine(), "Name\tCuts");
  EXPECT_EQ(in->ReadLine(), "");
  EXPECT_TRUE(in->IsEOF());

  EXPECT_EQ(rb::FolderItem(dir.filePath("missing.txt").toStdString()).OpenAsTextFile(), nullptr);
  EXPECT_EQ(rb::FolderItem(dir.path().toStdString()).OpenAsTextFile(), nullptr);
}

}  // namespace
