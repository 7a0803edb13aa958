// Text files: lines split at CR, LF and CR LF alike; lines written with LF.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <vector>

#include "framework/folderitem.h"
#include "framework/textstream.h"

namespace {

std::vector<std::string> linesOf(rb::TextInputStream& in) {
  std::vector<std::string> lines;
  while (!in.IsEOF()) lines.push_back(in.ReadLine());
  return lines;
}

TEST(TextInputStream, LineEndsTable) {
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
  };
  for (const auto& c : cases) {
    rb::TextInputStream in(c.text);
    EXPECT_EQ(linesOf(in), c.lines) << c.name;
    EXPECT_EQ(in.ReadLine(), "") << c.name;
  }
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
