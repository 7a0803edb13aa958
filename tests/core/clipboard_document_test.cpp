// The clipboard as a document: the string line reader, the clipboard item
// with its private temporary folder, and the reader over clipboard text.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/cclipboardfile.h"
#include "core/cinputstreamstringdata.h"
#include "core/dnaseqloader.h"
#include "core/seqformat.h"
#include "framework/clipboard.h"
#include "framework/rbstring.h"
#include "framework/tempfolder.h"
#include "reader_testsupport.h"
#include "support/scopedenv.h"

namespace fs = std::filesystem;

namespace {

// Drains the stream from wherever it stands. IsEOF is asked before each read, so a stream already
// at its end gives no lines at all, which keeps empty text ({}) apart from text holding one empty
// line ({""}).
std::vector<std::string> readAllLines(rb::TextInputStream& stream) {
  std::vector<std::string> lines;
  while (!stream.IsEOF()) lines.push_back(stream.ReadLine());
  return lines;
}

// One text and the lines it must split into. Text after the last line end counts as a line even
// when it is empty, so "\n" gives two empty lines, while text with no characters gives none.
struct SplitCase {
  const char* label;
  std::string text;
  std::vector<std::string> lines;
};

TEST(ClipboardStringData, SplitsAtEveryKindOfLineEnd) {
  // For "AC\rGT\r\n" the lone CR ends "AC", the CR LF pair counts as one end and closes "GT", and
  // the nothing after it is the third line. The order matters: LF followed by CR is two ends, so
  // "AC\n\rGT" has an empty line in the middle.
  const SplitCase cases[] = {
      {"no line end", "ACGT", {"ACGT"}},
      {"CR, then CR LF at the end", "AC\rGT\r\n", {"AC", "GT", ""}},
      {"empty text", "", {}},
      {"LF", "AC\nGT", {"AC", "GT"}},
      {"two CRs", "AC\r\rGT", {"AC", "", "GT"}},
      {"LF then CR is two line ends", "AC\n\rGT", {"AC", "", "GT"}},
      {"a line end alone", "\n", {"", ""}},
      {"Ctrl-Z ending the text is its end", "AC\r\n\x1a", {"AC", ""}},
      {"Ctrl-Z ending the last line", "AC\x1a", {"AC"}},
      {"Ctrl-Z inside the text", "AC\x1aGT", {"AC\x1aGT"}},
  };
  for (const SplitCase& c : cases) {
    CInputStreamStringData stream(c.text);
    // Checked before the first read, because only text without any line may start out at its end.
    EXPECT_EQ(stream.IsEOF(), c.lines.empty()) << c.label;
    EXPECT_EQ(readAllLines(stream), c.lines) << c.label;
  }
}

TEST(ClipboardStringData, PastTheEndAndAfterCloseGivesNothing) {
  CInputStreamStringData stream("ACGT\nGG");
  EXPECT_EQ(stream.ReadLine(), "ACGT");
  EXPECT_EQ(stream.ReadLine(), "GG");
  // Repeated so that a read past the end is shown to leave the stream at its end.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(stream.IsEOF());
    EXPECT_EQ(stream.ReadLine(), "");
  }
  CInputStreamStringData closed("ACGT\nGG");
  // Closed with both lines still unread, so the end reported next comes from Close and not from
  // reading.
  closed.Close();
  EXPECT_TRUE(closed.IsEOF());
  EXPECT_EQ(closed.ReadLine(), "");
}

TEST(ClipboardStringData, ReadAllGivesTheLinesLeft) {
  CInputStreamStringData stream("one\r\ntwo\rthree");
  EXPECT_EQ(stream.ReadLine(), "one");
  // The CR LF after "one" went with that line, or the rest would begin with a line end. The CR
  // after "two" comes back as LF.
  EXPECT_EQ(stream.ReadAll(), "two\nthree");
  EXPECT_TRUE(stream.IsEOF());
  EXPECT_EQ(stream.ReadAll(), "");
}

// Items are made without being handed m_clipboard, yet they must see the text set through it. Each
// test gets its own temporary directory and clipboard object.
class ClipboardDocument : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { readertest::BindPlugin(); }
  // A failed assertion here keeps the test body from running without a usable directory.
  void SetUp() override { ASSERT_TRUE(m_tmp.isValid()); }
  fs::path tmp() const { return fs::path(m_tmp.path().toStdString()); }

  QTemporaryDir m_tmp;
  rb::Clipboard m_clipboard;
};

TEST_F(ClipboardDocument, ItemsAreNamedInTheOrderTheyAreMade) {
  EXPECT_EQ(CClipboardFile::ItemName(0), "Clipboard Text");
  EXPECT_EQ(CClipboardFile::ItemName(1), "Clipboard Text #1");
  EXPECT_EQ(CClipboardFile::ItemName(12), "Clipboard Text #12");
  std::vector<std::string> names;
  // Each item is a temporary that is gone by the end of the statement, so the numbers must rise
  // with no earlier item alive.
  for (int i = 0; i < 3; ++i) names.push_back(CClipboardFile().Name());
  // Numbering goes on across the run, whether earlier items live or not.
  std::string first = names[0];
  // Other tests in the same process may have made items already, so the start is read from the
  // first name: "Clipboard Text" is 0, and "Clipboard Text #4" is 4, after which #5 and #6 are
  // expected.
  int n = first == "Clipboard Text" ? 0 : static_cast<int>(rb::Val(first.substr(first.find('#') + 1)));
  EXPECT_EQ(names[1], CClipboardFile::ItemName(n + 1));
  EXPECT_EQ(names[2], CClipboardFile::ItemName(n + 2));
  CClipboardFile item;
  EXPECT_EQ(item.DisplayName(), item.Name());
}

TEST_F(ClipboardDocument, TheItemLivesInAPrivateFolderRemovedWithIt) {
  // Set before the item is made, so that its folder is created under this test's directory.
  testsupport::ScopedEnv redirect("TMPDIR", tmp().c_str());
  fs::path folder;
  {
    CClipboardFile item;
    folder = item.TempFolderPath();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.parent_path(), tmp());
    EXPECT_EQ(folder.filename().string().rfind("ClipFileTemp.", 0), 0u) << folder;
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask drops the file type bits; what remains must give access to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(item.Path(), folder / item.Name());
    EXPECT_FALSE(fs::exists(item.Path()));  // the item itself is never written
  }
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ClipboardDocument, FoldersOfTheSameNameAndLinksOutsideAreLeftAlone) {
  testsupport::ScopedEnv redirect("TMPDIR", tmp().c_str());
  // Folders another program may have left under the old fixed names.
  for (const char* name : {"ClipFileTemp", "ClipFileTemp.1"}) {
    fs::create_directory(tmp() / name);
    std::ofstream(tmp() / name / "keep.txt") << "keep";
  }
  // The target of the link made below; its file would vanish if removal followed the link.
  fs::create_directory(tmp() / "outside");
  std::ofstream(tmp() / "outside" / "keep.txt") << "keep";
  fs::path folder;
  {
    CClipboardFile item;
    folder = item.TempFolderPath();
    EXPECT_NE(folder.filename(), "ClipFileTemp");
    EXPECT_NE(folder.filename(), "ClipFileTemp.1");
    // Whatever appears inside goes with the folder; a link is removed as a
    // link, never followed.
    fs::create_directory_symlink(tmp() / "outside", folder / "link");
    std::ofstream(folder / "stray.txt") << "stray";
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(tmp() / "ClipFileTemp" / "keep.txt"));
  EXPECT_TRUE(fs::exists(tmp() / "ClipFileTemp.1" / "keep.txt"));
  EXPECT_TRUE(fs::exists(tmp() / "outside" / "keep.txt"));
}

TEST_F(ClipboardDocument, AFolderThatCannotBeMadeLeavesNothingToRemove) {
  std::ofstream(tmp() / "a-file") << "not a folder";
  // A parent that is a plain file, one that does not exist and an empty path: each must leave an
  // invalid object with no path.
  for (const fs::path& parent : {tmp() / "a-file", tmp() / "missing", fs::path()}) {
    rb::TempFolder folder(parent, "ClipFileTemp");
    EXPECT_FALSE(folder.IsValid()) << parent;
    EXPECT_TRUE(folder.Path().empty()) << parent;
  }
  rb::TempFolder removedEarly(tmp(), "ClipFileTemp");
  // Copied before Remove, so the check does not depend on what the object holds afterwards.
  fs::path made = removedEarly.Path();
  removedEarly.Remove();
  EXPECT_FALSE(fs::exists(made));
  EXPECT_FALSE(removedEarly.IsValid());
  EXPECT_TRUE(fs::exists(tmp() / "a-file"));
}

TEST_F(ClipboardDocument, EveryOpenReadsTheClipboardAfresh) {
  CClipboardFile item;
  m_clipboard.SetText("ACGT\r\nGG");
  std::unique_ptr<rb::TextInputStream> first = item.OpenAsTextFile();
  // Changed while the first stream is still unread: that stream must keep the text it was opened
  // on.
  m_clipboard.SetText("TTTT");
  std::unique_ptr<rb::TextInputStream> second = item.OpenAsTextFile();
  EXPECT_EQ(readAllLines(*first), (std::vector<std::string>{"ACGT", "GG"}));
  EXPECT_EQ(readAllLines(*second), (std::vector<std::string>{"TTTT"}));
  m_clipboard.SetText("");
  std::unique_ptr<rb::TextInputStream> empty = item.OpenAsTextFile();
  // An empty clipboard still opens as a stream, one already at its end.
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->IsEOF());
  EXPECT_EQ(empty->ReadLine(), "");
}

TEST_F(ClipboardDocument, TheReaderReadsClipboardTextLikeAFile) {
  m_clipboard.SetText("LOCUS       pClip 8 bp DNA\r\nFEATURES\r\nORIGIN\r\n        1 acgtacgt\r\n//\r\n");
  DNASeqLoader genbank(std::make_shared<CClipboardFile>());
  EXPECT_EQ(genbank.GetFormat(), kSeqFormatGenBank);
  EXPECT_EQ(genbank.GetName(0), "pClip");
  EXPECT_EQ(genbank.GetSequence(0), "acgtacgt");

  // Bare CRs part the lines here. The second header has no name, so the record at index 1 takes
  // the item's display name with its number counted from one, "[2]".
  m_clipboard.SetText(">one\rAAAA\r>\rCCCC");
  auto item = std::make_shared<CClipboardFile>();
  DNASeqLoader fasta(item);
  EXPECT_EQ(fasta.GetFormat(), kSeqFormatMultiFasta);
  EXPECT_EQ(fasta.GetName(1), item->DisplayName() + "[2]");
  EXPECT_EQ(fasta.GetSequence(1), "CCCC");
  EXPECT_EQ(fasta.GetFileName(), item->Name());
}

TEST_F(ClipboardDocument, EmptyClipboardTextIsNoDocument) {
  m_clipboard.SetText("");
  DNASeqLoader loader(std::make_shared<CClipboardFile>());
  EXPECT_EQ(loader.GetFormat(), kSeqFormatNone);
  EXPECT_EQ(loader.GetCount(), 0);
}

// Japanese text copied beside a sequence: its characters stay UTF-8 and
// add no base (in a two-byte Japanese encoding the second bytes of these
// katakana would read "A", "C", "G").
TEST_F(ClipboardDocument, MultiByteClipboardTextAddsNoBase) {
  // In UTF-8 every byte of these characters is 0x80 or above, so none can pass for a base letter.
  // The first line adds nothing, and "ACGT" and "TTGG" join to eight bases.
  m_clipboard.SetText("\xE3\x82\xA2\xE3\x82\xA4\xE3\x82\xA8 \xE9\x85\x8D\xE5\x88\x97\nACGT\nTTGG\n");
  DNASeqLoader loader(std::make_shared<CClipboardFile>());
  EXPECT_EQ(loader.GetFormat(), kSeqFormatShortText);
  EXPECT_EQ(loader.GetSequence(0), "ACGTTTGG");
}

TEST_F(ClipboardDocument, TheFolderLastsAsLongAsTheReaderHoldsTheItem) {
  testsupport::ScopedEnv redirect("TMPDIR", tmp().c_str());
  m_clipboard.SetText("ACGT");
  auto item = std::make_shared<CClipboardFile>();
  fs::path folder = item->TempFolderPath();
  // Held in an optional so that the loader can be destroyed at a chosen point, between the two
  // checks on the folder.
  std::optional<DNASeqLoader> loader(std::in_place, item);
  // Drops the test's own reference; from here the loader's share alone keeps the item and its
  // folder.
  item.reset();
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(loader->GetSequence(0), "ACGT");
  loader.reset();
  EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
