// Format detection: the first-line tests, the GCG scan that runs before
// them, record names, and what a failed read gives.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cclipboardfile.h"
#include "core/dnaseqloader.h"
#include "core/seqformat.h"
#include "core/seqformatdetector.h"
#include "core/seqformatlines.h"
#include "foundation/tandrel.h"
#include "framework/clipboard.h"
#include "framework/folderitem.h"
#include "reader_testsupport.h"

namespace {

using readertest::TextItem;

class ReaderDetection : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { readertest::BindPlugin(); }
};

struct FirstLineCase {
  const char* label;
  std::string line;
  int32_t code;
  std::string name;
};

std::string repeated(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

TEST_F(ReaderDetection, FirstLineDecidesTheFormatAndName) {
  const FirstLineCase cases[] = {
      {"genbank", "LOCUS       pBR322     4361 bp    DNA   circular", kSeqFormatGenBank, "pBR322"},
      {"genbank lower case", "locus pUC19 2686 bp", kSeqFormatGenBank, "pUC19"},
      {"genbank blanks only", "LOCUS       ", kSeqFormatGenBank, ""},
      {"genbank tab is no blank", "LOCUS pBR322\t4361", kSeqFormatGenBank, "pBR322\t4361"},
      {"LOCUS alone is short text", "LOCUS ", kSeqFormatShortText, ""},
      // An EMBL name ends at a semicolon as well as at a blank, in both
      // forms of the ID line.
      {"embl", "ID   AE017046; SV 1; circular; genomic DNA; STD; PRO; 9609 BP.", kSeqFormatEMBL, "AE017046"},
      {"embl older ID line", "ID   PCPHAGE    standard; DNA; PHG; 4361 BP.", kSeqFormatEMBL, "PCPHAGE"},
      {"embl semicolon without blank", "ID   ORV0007;SV 1", kSeqFormatEMBL, "ORV0007"},
      {"embl semicolon after blanks", "ID   ORV0007 ; SV 1", kSeqFormatEMBL, "ORV0007"},
      {"embl semicolon alone", "ID   ; SV 1", kSeqFormatEMBL, ""},
      {"ID alone is short text", "ID ", kSeqFormatShortText, ""},
      {"fasta", ">seq1 first fragment", kSeqFormatFasta, "seq1"},
      {"fasta blank after marker", "> seq1 first", kSeqFormatFasta, "seq1"},
      {"marker alone is short text", ">", kSeqFormatShortText, ""},
      {"sequence letters and dash", "ACGTNacgtn-BDHKMRSUVWXY", kSeqFormatPlain, ""},
      {"one blank makes short text", "ACGT ACGT", kSeqFormatShortText, ""},
      {"long sequence line", repeated("ACGT", 100), kSeqFormatPlain, ""},
      {"199 characters of text", repeated("E", 199), kSeqFormatShortText, ""},
      {"200 characters of text", repeated("E", 200), kSeqFormatNone, ""},
      {"199 two-byte characters", repeated("\xC3\xA9", 199), kSeqFormatShortText, ""},
      {"NUL character", std::string("ACGT\0ACGT", 9), kSeqFormatNone, ""},
      {"empty line", "", kSeqFormatNone, ""},
  };
  for (const FirstLineCase& c : cases) {
    std::string name = "stale";
    EXPECT_EQ(DNASeqLoader_CheckFormat(std::string_view(c.line), name), c.code) << c.label;
    EXPECT_EQ(name, c.name) << c.label;
  }
}

struct FixtureCase {
  const char* file;
  int32_t code;
  std::vector<std::string> names;
};

TEST_F(ReaderDetection, FixtureFilesGiveTheirFormatAndRecordNames) {
  const FixtureCase cases[] = {
      {"genbank_features.gb", kSeqFormatGenBank, {"pORV12"}},
      {"genbank_cr.gb", kSeqFormatGenBank, {"pORV12"}},
      {"genbank_no_origin.gb", kSeqFormatGenBank, {"pORV12"}},
      {"embl_record.embl", kSeqFormatEMBL, {"ORV0007"}},
      {"gcg_sequence.seq", kSeqFormatGCG, {"gcg_sequence.seq"}},
      // A header line ending in ".." is no GCG divider under a GenBank, EMBL
      // or FASTA first line; a divider with "Check:" is, header or not.
      {"genbank_ellipsis.gb", kSeqFormatGenBank, {"pORV14"}},
      {"embl_ellipsis.embl", kSeqFormatEMBL, {"ORV0016"}},
      {"fasta_ellipsis.fa", kSeqFormatFasta, {"fasta_ellipsis.fa"}},
      {"gcg_from_genbank.seq", kSeqFormatGCG, {"gcg_from_genbank.seq"}},
      // One record is named after the file, not after its header.
      {"fasta_single.fa", kSeqFormatFasta, {"fasta_single.fa"}},
      {"fasta_multi.fa", kSeqFormatMultiFasta, {"seq1", "fasta_multi.fa[2]", "seq3", "seq4", "fasta_multi.fa[5]"}},
      {"fasta_crlf.fa", kSeqFormatMultiFasta, {"crlf1", "crlf2"}},
      // Saved twice by an editor that writes a byte-order mark; joined
      // after a file without one.
      {"fasta_two_marks.fa", kSeqFormatFasta, {"fasta_two_marks.fa"}},
      {"genbank_two_marks.gb", kSeqFormatGenBank, {"pORV12"}},
      {"embl_two_marks.embl", kSeqFormatEMBL, {"ORV0007"}},
      {"fasta_joined_marked.fa", kSeqFormatMultiFasta, {"pMini", "pMini2"}},
      // Headers joining NCBI's deflines with Ctrl-A: a name keeps the byte.
      {"fasta_ncbi_joined.fa", kSeqFormatMultiFasta, {"gi|1|a", "XP_2.1\x01XP_3.1"}},
  };
  for (const FixtureCase& c : cases) {
    DNASeqLoader loader(readertest::Fixture(c.file));
    EXPECT_EQ(loader.GetFormat(), c.code) << c.file;
    ASSERT_EQ(loader.GetCount(), static_cast<int32_t>(c.names.size())) << c.file;
    for (size_t i = 0; i < c.names.size(); ++i)
      EXPECT_EQ(loader.GetName(static_cast<int32_t>(i)), c.names[i]) << c.file << " record " << i;
    EXPECT_EQ(loader.GetFileName(), c.file);
  }
}

TEST_F(ReaderDetection, UnreadableOrUnrecognisedFilesHaveNoRecord) {
  const char* files[] = {"nul_first_line.txt", "empty.txt", "no_such_file.gb"};
  for (const char* file : files) {
    DNASeqLoader loader(readertest::Fixture(file));
    EXPECT_EQ(loader.GetFormat(), kSeqFormatNone) << file;
    EXPECT_EQ(loader.GetCount(), 0) << file;
    EXPECT_THROW(loader.GetName(0), rb::OutOfBoundsException) << file;
  }
  DNASeqLoader unreadable(std::make_shared<readertest::UnreadableItem>());
  EXPECT_EQ(unreadable.GetCount(), 0);
  EXPECT_EQ(unreadable.GetFailure(), "cannot be opened");
  // A text that was read has no failure, whatever its format; a file that
  // is not text says so.
  EXPECT_EQ(DNASeqLoader(readertest::Fixture("empty.txt")).GetFailure(), "");
  EXPECT_EQ(DNASeqLoader(readertest::Fixture("nul_first_line.txt")).GetFailure(), "not a text file");
}

// A text holding a control byte other than TAB, LF, FF and CR is no text in
// any format, wherever the byte stands, though its first line may look like
// one (a PDF's "%PDF-1.4" is a short text); only a Ctrl-Z as the very last
// byte is text, the end mark of an old text file (and a Ctrl-A in a FASTA
// header, below). A file on disk, the clipboard and a text in memory are
// read alike.
TEST_F(ReaderDetection, ControlBytesAnywhereMakeAFileNoText) {
  struct Case {
    const char* label;
    std::string text;
    bool isText;
    std::string sequence;  // of the first record, when the text is read
  };
  // Past the first piece a file is read in (64 KiB), in lines of 60.
  std::string longRecord;
  for (int line = 0; line < 1200; ++line) longRecord += std::string(60, "ACGT"[line % 4]) + "\n";
  const std::string longSequence = DNASequenceFilter(longRecord);
  const std::string nuls(4096, '\0');
  const Case cases[] = {
      {"NUL in a later line", ">r\nAC" + std::string(3, '\0') + "GT\n", false, ""},
      {"escape in a later line", ">r\nACGT\x1b[0mACGT\n", false, ""},
      {"binary bytes under a text first line", "%PDF-1.4\n%\xe2\xe3\x01\x02\n", false, ""},
      {"vertical tab", ">r\nACGT\vACGT\n", false, ""},
      {"TAB, FF, CR LF and CR are text", ">r\tone\r\nACGT\fACGT\rACGT\n", true, "ACGTACGTACGT"},
      {"bytes above 127 are text", ">r caf\xc3\xa9\nACGT\n", true, "ACGT"},
      {"a control byte past the first 64 KiB", ">r\n" + longRecord + "AC\x01GT\n", false, ""},
      {"a run of NULs between two parts of a record", ">r\n" + longRecord + nuls + longRecord, false, ""},
      {"a file grown with NULs", ">r\n" + longRecord + nuls, false, ""},
      {"Ctrl-Z ending the text", ">r\nACGT\r\n\x1a", true, "ACGT"},
      {"Ctrl-Z ending the last line", ">r\nACGT\x1a", true, "ACGT"},
      {"Ctrl-Z ending a long text", ">r\n" + longRecord + "\x1a", true, longSequence},
      {"Ctrl-Z before the last line end", ">r\nACGT\x1a\n", false, ""},
      {"Ctrl-Z inside a line", ">r\nAC\x1aGT\n", false, ""},
      {"two Ctrl-Z at the end", ">r\nACGT\x1a\x1a", false, ""},
      // A byte-order mark is no binary byte, nor does it hide one, also
      // when it arrives in two parts.
      {"a byte-order mark before a NUL", "\xEF\xBB\xBF" + std::string("\0>r\nACGT\n", 9), false, ""},
      {"a byte-order mark before a control byte", "\xEF\xBB\xBF\x01", false, ""},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  rb::Clipboard clipboard;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto onDisk = std::make_shared<rb::FolderItem>(dir.filePath("text.fa").toStdString());
    std::ofstream(onDisk->Path(), std::ios::binary) << c.text;
    clipboard.SetText(c.text);  // as UTF-8 text: a byte of no character becomes U+FFFD
    const std::pair<const char*, std::shared_ptr<rb::FolderItem>> items[] = {
        {"a file", onDisk},
        {"the clipboard", std::make_shared<CClipboardFile>()},
        {"a text", std::make_shared<TextItem>(c.text)},
        {"a text two bytes at a time", std::make_shared<readertest::PartsItem>(c.text, 2)}};
    for (const auto& [path, item] : items) {
      SCOPED_TRACE(path);
      const std::optional<SeqFormatLines> lines = SeqFormatLines::ReadFile(*item);
      ASSERT_TRUE(lines);
      EXPECT_EQ(lines->IsText(), c.isText);
      DNASeqLoader loader(item);
      EXPECT_EQ(loader.GetFailure(), c.isText ? "" : "not a text file");
      if (!c.isText) {
        EXPECT_EQ(loader.GetCount(), 0);
        continue;
      }
      ASSERT_EQ(loader.GetCount(), 1);
      EXPECT_EQ(loader.GetSequence(0), c.sequence);
    }
  }
  // A PDF file: its first line alone would be read as a short text.
  DNASeqLoader pdf(readertest::Fixture("page.pdf"));
  EXPECT_EQ(pdf.GetFormat(), kSeqFormatNone);
  EXPECT_EQ(pdf.GetCount(), 0);
  EXPECT_EQ(pdf.GetFailure(), "not a text file");
}

// All a reader makes of a text. The item's own name stands as "FILE" in the
// record names, so that readings of items of other names compare.
struct Reading {
  int32_t format = 0;
  std::vector<std::string> names;
  std::vector<std::string> sequences;
  std::string failure;
  bool operator==(const Reading&) const = default;
  friend void PrintTo(const Reading& r, std::ostream* os) {
    *os << "format " << r.format << ", failure \"" << r.failure << "\"";
    for (size_t i = 0; i < r.names.size(); ++i) *os << "\n  " << r.names[i] << ": " << r.sequences[i];
  }
};

Reading readAll(const std::shared_ptr<rb::FolderItem>& item) {
  DNASeqLoader loader(item);
  Reading reading{loader.GetFormat(), {}, {}, loader.GetFailure()};
  for (int32_t i = 0; i < loader.GetCount(); ++i) {
    std::string name = loader.GetName(i);
    for (const std::string& own : {item->DisplayName(), item->Name()}) {
      if (!own.empty() && name.starts_with(own)) {
        name = "FILE" + name.substr(own.size());
        break;
      }
    }
    reading.names.push_back(name);
    reading.sequences.push_back(loader.GetSequence(i));
  }
  return reading;
}

std::string fixtureText(const std::string& name) {
  std::ifstream in(readertest::FixturePath(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The ways a text reaches the readers: a file on disk, the clipboard, and
// line readers that hand out two bytes and one byte at a time, so that a
// mark opening a line arrives split over two or three parts, the last with a
// byte of the text.
enum class Path { kFile, kClipboard, kTwoBytesAtATime, kOneByteAtATime };
const std::pair<const char*, Path> kPaths[] = {{"a file", Path::kFile},
                                               {"the clipboard", Path::kClipboard},
                                               {"two bytes at a time", Path::kTwoBytesAtATime},
                                               {"one byte at a time", Path::kOneByteAtATime}};

Reading readThrough(Path path, const std::string& text, const QTemporaryDir& dir) {
  switch (path) {
    case Path::kFile: {
      const auto file = std::make_shared<rb::FolderItem>(dir.filePath("seq.txt").toStdString());
      std::ofstream(file->Path(), std::ios::binary) << text;
      return readAll(file);
    }
    case Path::kClipboard: {
      // As another program may put it there: QString::fromUtf8 would drop
      // a mark at the start.
      QStringDecoder keepingTheMark(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
      QGuiApplication::clipboard()->setText(keepingTheMark(QByteArrayView(text.data(), std::ssize(text))));
      return readAll(std::make_shared<CClipboardFile>());
    }
    case Path::kTwoBytesAtATime:
      return readAll(std::make_shared<readertest::PartsItem>(text, 2));
    case Path::kOneByteAtATime:
      return readAll(std::make_shared<readertest::PartsItem>(text, 1));
  }
  return {};
}

// The text with every line end (CR LF, CR or LF) written as `end`.
std::string withLineEnds(std::string_view text, std::string_view end) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += end;
    } else {
      out += text[i];
    }
  }
  return out;
}

using readertest::kByteOrderMark;
using readertest::MarkedAtLineStarts;

// UTF-8 byte-order marks opening a line are no part of the text, however
// many stand there (a file saved twice by an editor that writes one) and
// whichever line they open (files joined one after the other): every
// format, with any line ends, through a file, the clipboard or a reader
// that splits the marks over its parts, reads exactly as the text without
// them. (Read as text, a mark hides the format of the line it opens: the
// first line's, a FASTA header's, GenBank's ORIGIN and EMBL's SQ and "//";
// a header's letters would become bases.)
TEST_F(ReaderDetection, ByteOrderMarksOpeningAnyLineAreNoPartOfTheText) {
  struct Case {
    const char* label;
    std::string text;
    int32_t format;
  };
  const Case cases[] = {
      {"plain", "ACGTTGCA\nacgt\n", kSeqFormatPlain},
      {"plain, one line longer than a piece of a file", std::string(100000, 'G') + "\n", kSeqFormatPlain},
      {"short text", "My plasmid\nACGT\n", kSeqFormatShortText},
      {"fasta", fixtureText("fasta_single.fa"), kSeqFormatFasta},
      {"multi-record fasta", fixtureText("fasta_multi.fa"), kSeqFormatMultiFasta},
      {"multi-record fasta, CR LF", fixtureText("fasta_crlf.fa"), kSeqFormatMultiFasta},
      // Two entries: a mark before "//" would join the second's to the first.
      {"genbank", fixtureText("genbank_features.gb"), kSeqFormatGenBank},
      // Under another first line, its ellipsis would make it GCG.
      {"genbank, a header line ending in ..", fixtureText("genbank_ellipsis.gb"), kSeqFormatGenBank},
      {"embl", fixtureText("embl_record.embl"), kSeqFormatEMBL},
      {"gcg", fixtureText("gcg_sequence.seq"), kSeqFormatGCG},
      {"empty", "", kSeqFormatNone},
  };
  struct Marking {
    const char* label;
    int first;   // marks opening the text
    int others;  // marks opening every further line
  };
  const Marking markings[] = {{"a mark at the start", 1, 0},
                              {"two marks at the start", 2, 0},
                              {"a mark opening every line", 1, 1},
                              {"two marks opening every line", 2, 2},
                              {"marks opening every later line", 0, 3}};
  const std::pair<const char*, const char*> lineEnds[] = {{"as written", nullptr}, {"CR LF", "\r\n"}, {"CR", "\r"}};
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const Case& c : cases) {
    for (const auto& [endLabel, end] : lineEnds) {
      const std::string text = end ? withLineEnds(c.text, end) : c.text;
      for (const auto& [through, path] : kPaths) {
        SCOPED_TRACE(std::string(c.label) + ", line ends " + endLabel + ", through " + through);
        const Reading without = readThrough(path, text, dir);
        ASSERT_EQ(without.format, c.format);
        for (const Marking& m : markings) {
          SCOPED_TRACE(m.label);
          EXPECT_EQ(readThrough(path, MarkedAtLineStarts(text, m.first, m.others), dir), without);
        }
      }
    }
  }
}

// Marks are dropped only where they open a line: a mark after any other
// byte of its line, a blank included, is text like any other bytes.
TEST_F(ReaderDetection, ByteOrderMarksAreDroppedOnlyWhereTheyOpenALine) {
  struct Case {
    const char* label;
    std::string text;
    int32_t format;
    std::vector<std::string> names;
    std::vector<std::string> sequences;
  };
  const std::string& m = kByteOrderMark;
  const Case cases[] = {
      {"a mark in the first line", "AC" + m + "GT\n", kSeqFormatShortText, {"FILE"}, {"ACGT"}},
      {"a mark after a blank before a later header",
       ">a\nAC\n " + m + ">b\nGT\n",
       kSeqFormatFasta,
       {"FILE"},
       {"ACbGT"}},
      {"a mark inside a header",
       ">one\nAC\n>" + m + "two\nGT\n",
       kSeqFormatMultiFasta,
       {"one", m + "two"},
       {"AC", "GT"}},
      {"marks opening the text, one inside its line",
       m + m + "AC" + m + "GT\n",
       kSeqFormatShortText,
       {"FILE"},
       {"ACGT"}},
      {"a mark opening a later header",
       ">one\nAC\n" + m + ">two\nGT\n",
       kSeqFormatMultiFasta,
       {"one", "two"},
       {"AC", "GT"}},
      {"two marks opening the text", m + m + ">a\nACGT\n", kSeqFormatFasta, {"FILE"}, {"ACGT"}},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const Case& c : cases) {
    for (const auto& [through, path] : kPaths) {
      SCOPED_TRACE(std::string(c.label) + ", through " + through);
      const Reading reading = readThrough(path, c.text, dir);
      EXPECT_EQ(reading.format, c.format);
      EXPECT_EQ(reading.names, c.names);
      EXPECT_EQ(reading.sequences, c.sequences);
    }
  }
}

// Two FASTA files joined (cat a.fa b.fa), the second saved with a mark: the
// mark opens the second file's header, which begins a record of its own, so
// each record reads as its file does alone.
TEST_F(ReaderDetection, AJoinedFileWhosePartOpensWithAMarkGivesEachRecord) {
  const std::string joined = fixtureText("fasta_joined_marked.fa");
  const size_t mark = joined.find("\n" + kByteOrderMark);
  ASSERT_NE(mark, std::string::npos);
  const std::string first = joined.substr(0, mark + 1);
  const std::string second = joined.substr(mark + 1 + kByteOrderMark.size());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const auto& [through, path] : kPaths) {
    SCOPED_TRACE(through);
    const Reading ofFirst = readThrough(path, first, dir);
    const Reading ofSecond = readThrough(path, second, dir);
    ASSERT_EQ(ofFirst.sequences.size(), 1u);
    ASSERT_EQ(ofSecond.sequences.size(), 1u);
    const Reading ofJoined = readThrough(path, joined, dir);
    EXPECT_EQ(ofJoined.format, kSeqFormatMultiFasta);
    EXPECT_EQ(ofJoined.names, (std::vector<std::string>{"pMini", "pMini2"}));
    EXPECT_EQ(ofJoined.sequences, (std::vector<std::string>{ofFirst.sequences[0], ofSecond.sequences[0]}));
  }
}

// NCBI joins the deflines of one FASTA header with Ctrl-A. That byte is text
// in the header lines of a FASTA text, wherever it stands in them, and a
// record's name keeps it; in any other line, in a text that is no FASTA, or
// beside any other control byte, the file is still binary. Read through a
// file, the clipboard and readers that hand a line out a byte or two at a
// time (a header's ">" then arrives before its Ctrl-A).
TEST_F(ReaderDetection, CtrlAJoiningDeflinesIsTextInFastaHeadersOnly) {
  struct Case {
    const char* label;
    std::string text;
    int32_t format;  // kSeqFormatNone: refused as no text
    std::vector<std::string> names;
    std::vector<std::string> sequences;
  };
  const std::string bases = readertest::ExpectedRecords("fasta_ncbi_joined.expected").at(0);
  std::string lines;
  for (size_t at = 0; at < bases.size(); at += 60) lines += bases.substr(at, 60) + "\n";
  const std::string& m = kByteOrderMark;
  const std::string join = "\x01";  // Ctrl-A, apart: in one literal "\x01b" is the byte 0x1b
  const Case cases[] = {
      {"a header of two deflines",
       ">gi|1|a first" + join + "gi|2|b second\n" + lines,
       kSeqFormatFasta,
       {"FILE"},
       {bases}},
      {"the second header of two",
       ">one\nACGT\n>gi|2|x" + join + "gi|3|y two" + join + "gi|4|z\nGGCC\n",
       kSeqFormatMultiFasta,
       {"one", "gi|2|x" + join + "gi|3|y"},
       {"ACGT", "GGCC"}},
      {"a name ending at the join, after a mark",
       m + ">ab" + join + "\nAC\n" + m + ">b" + join + "c d\nGT\n",
       kSeqFormatMultiFasta,
       {"ab" + join, "b" + join + "c"},
       {"AC", "GT"}},
      {"a header longer than a piece of a file",
       ">" + std::string(70000, 'x') + join + "y\nACGT\n",
       kSeqFormatFasta,
       {"FILE"},
       {"ACGT"}},
      {"a GCG file under a FASTA header",
       ">a first" + join + "b\nx.seq  Length: 4  Check: 12 ..\nACGT\n",
       kSeqFormatGCG,
       {"FILE"},
       {"ACGT"}},
      {"Ctrl-A in a sequence line", ">r\nAC" + join + "GT\n", kSeqFormatNone, {}, {}},
      {"Ctrl-A in a line after a blank", ">r\nACGT\n >a" + join + "b\nACGT\n", kSeqFormatNone, {}, {}},
      {"Ctrl-A in a '>' line of a plain text", "ACGT\n>a" + join + "b\nACGT\n", kSeqFormatNone, {}, {}},
      {"Ctrl-A in a '>' line of a GenBank text",
       "LOCUS x 4 bp\n>a" + join + "b\nORIGIN\n 1 acgt\n//\n",
       kSeqFormatNone,
       {},
       {}},
      {"NUL in a header", std::string(">a\0b\nACGT\n", 10), kSeqFormatNone, {}, {}},
      {"another control byte beside a join", ">a" + join + "b\x02" + "c\nACGT\n", kSeqFormatNone, {}, {}},
      {"an escape in a later header", ">a" + join + "b\nAC\n>c\x1b[31m\nGT\n", kSeqFormatNone, {}, {}},
      {"a binary file that opens with '>'", std::string(">\x01\x00\x00\x02\xff\n\x01\x01", 9), kSeqFormatNone, {}, {}},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const Case& c : cases) {
    for (const auto& [through, path] : kPaths) {
      SCOPED_TRACE(std::string(c.label) + ", through " + through);
      const Reading reading = readThrough(path, c.text, dir);
      EXPECT_EQ(reading.failure, c.format == kSeqFormatNone ? "not a text file" : "");
      EXPECT_EQ(reading.format, c.format);
      EXPECT_EQ(reading.names, c.names);
      EXPECT_EQ(reading.sequences, c.sequences);
    }
  }
}

// A file that turned binary after it was detected gives no record text, and
// says why.
TEST_F(ReaderDetection, ARecordReadOfAFileThatTurnedBinarySaysSo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto file = std::make_shared<rb::FolderItem>(dir.filePath("changing.fa").toStdString());
  std::ofstream(file->Path(), std::ios::binary) << ">r\nACGT\n";
  DNASeqLoader loader(file);
  ASSERT_EQ(loader.GetCount(), 1);
  std::ofstream(file->Path(), std::ios::binary | std::ios::app) << std::string(16, '\0');
  EXPECT_EQ(loader.GetSequence(0), "");
  EXPECT_EQ(loader.GetFailure(), "not a text file");
}

struct TextCase {
  const char* label;
  std::string text;
  int32_t code;
};

// The GCG scan runs first. Under a first line that names GenBank, EMBL or
// FASTA only a ".." line with GCG's "Check:" field divides; under any other
// first line the first line ending in ".." does. A divider needs a line
// after it.
TEST_F(ReaderDetection, TheGCGScanComesFirstAndNeedsALineAfterIt) {
  const TextCase cases[] = {
      {"genbank with a line ending in ..", "LOCUS x 10 bp\nDEFINITION see also..\nORIGIN\n 1 acgt\n//\n",
       kSeqFormatGenBank},
      {"fasta with a line ending in ..", ">s1 x\nACGT..\nACGT\n", kSeqFormatFasta},
      {"embl with a line ending in ..", "ID x\nDE more...\nSQ\nacgt\n//\n", kSeqFormatEMBL},
      {"genbank header above a GCG divider", "LOCUS x 10 bp\nDEFINITION see also..\nx.seq Check: 12 ..\nACGT\n",
       kSeqFormatGCG},
      {"fasta header above a GCG divider", ">s1 x\nx.seq  Length: 4  check: 12 ..\nACGT\n", kSeqFormatGCG},
      {"check elsewhere than on the divider", "LOCUS x\nCheck: 12\nnotes..\nORIGIN\n", kSeqFormatGenBank},
      {"other first line: any .. divides", "!!NA_SEQUENCE 1.0\nheader ..\nACGT\n", kSeqFormatGCG},
      {"empty line after .. counts", "header ..\n\n", kSeqFormatGCG},
      {".. on the last line", "LOCUS x 10 bp\nORIGIN\nacgt Check: 1 ..", kSeqFormatGenBank},
      {".. on the last line before its line end", "notes\nACGT..\n", kSeqFormatShortText},
      {"blank after .. defeats it", "notes\nnotes.. \nACGT\n", kSeqFormatShortText},
      {"single dot", "ID x\nnotes. Check: 1 .\nSQ\n", kSeqFormatEMBL},
      {"bare LOCUS is no GenBank first line", "LOCUS \nnotes..\nACGT\n", kSeqFormatGCG},
      {"empty first line", "\nACGTACGT\n", kSeqFormatNone},
      {"NUL in the first line above a divider", std::string("notes\0\nheader ..\nACGT\n", 22), kSeqFormatNone},
      {"NUL in a GenBank first line", std::string("LOCUS x\0\nORIGIN\n 1 acgt\n//\n", 27), kSeqFormatNone},
  };
  for (const TextCase& c : cases) {
    DNASeqLoader loader(std::make_shared<TextItem>(c.text));
    EXPECT_EQ(loader.GetFormat(), c.code) << c.label;
  }
}

TEST_F(ReaderDetection, PlainAndShortTextAreNamedByTheFileName) {
  for (const char* text : {"ACGTACGT\nACGT\n", "My favourite plasmid\nACGT\n"}) {
    DNASeqLoader loader(std::make_shared<TextItem>(text, "insert.txt"));
    ASSERT_EQ(loader.GetCount(), 1) << text;
    EXPECT_EQ(loader.GetName(0), "insert.txt") << text;
  }
}

TEST_F(ReaderDetection, FastaHeadersOfUpToTwoCharactersAreNumbered) {
  DNASeqLoader loader(std::make_shared<TextItem>(">x\nAC\n>  \nGT\n>abc\nTT\n> long name\nGG\n", "seqs.txt"));
  EXPECT_EQ(loader.GetFormat(), kSeqFormatMultiFasta);
  std::vector<std::string> names;
  for (int32_t i = 0; i < loader.GetCount(); ++i) names.push_back(loader.GetName(i));
  EXPECT_EQ(names, (std::vector<std::string>{"Shown seqs.txt[1]", "Shown seqs.txt[2]", "abc", "long"}));
}

TEST_F(ReaderDetection, DetectionRunsAgainOnOpen) {
  DNASeqLoader loader(readertest::Fixture("fasta_multi.fa"));
  EXPECT_EQ(loader.Open(), kSeqFormatMultiFasta);
  EXPECT_EQ(loader.GetCount(), 5);
  DNASeqLoader none(nullptr);
  EXPECT_EQ(none.Open(), kSeqFormatNone);
  EXPECT_EQ(none.GetFormat(), 0);
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_EQ(none.GetFileName(), "");
}

// A binary file is left at the first piece that shows it: the bytes held
// are the text before it and that piece at most, never the rest of the file,
// however large the file: a file grown with NULs far past the memory the
// system offers for it is not text, not "too large". The rows stop at the
// first one read as text, before a larger file is read whole.
TEST_F(ReaderDetection, ReadingStopsAtThePieceHoldingTheFirstBinaryByte) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::string text = ">r\n";
  while (text.size() < (1u << 20)) text += std::string(69, 'A') + "\n";
  struct Case {
    const char* label;
    std::string before;
    std::uintmax_t grownTo;  // 0: as written
  };
  std::vector<Case> cases = {{"at the start", "ACGT", 0}, {"after a megabyte of text", text, 0}};
#if !defined(__SANITIZE_ADDRESS__)
  // The address sanitizer ends the program at an allocation that large
  // instead of refusing it.
  cases.push_back({"in a file grown to a terabyte", text, std::uintmax_t(1) << 40});
#endif
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    rb::FolderItem file(dir.filePath("zeros.bin").toStdString());
    std::ofstream(file.Path(), std::ios::binary) << c.before << std::string(4 << 20, '\0') << "\n>r\nACGT\n";
    if (c.grownTo) std::filesystem::resize_file(file.Path(), c.grownTo);
    const std::optional<SeqFormatLines> lines = SeqFormatLines::ReadFile(file);
    ASSERT_TRUE(lines);
    ASSERT_FALSE(lines->IsText());
    EXPECT_LE(lines->BytesFrom(0), c.before.size() + 64u * 1024) << "read past the piece";
    DNASeqLoader loader(std::make_shared<rb::FolderItem>(file));
    EXPECT_EQ(loader.GetFormat(), kSeqFormatNone);
    EXPECT_EQ(loader.GetFailure(), "not a text file");
  }
}

// A read that fails part-way through detection gives no format and no
// record, whichever line it fails on, and the line reader is closed. A FASTA
// text is never left as a format with no record to read.
TEST_F(ReaderDetection, AReadFailingAtAnyLineGivesNoFormat) {
  const std::string text = ">r1 one\nACGT\n>r2 two\nGGCC\n>r3\nTTAA\n";
  for (int failAfter = 0; failAfter < 6; ++failAfter) {
    auto item = std::make_shared<readertest::FailingItem>(text, 1, failAfter);
    DNASeqLoader loader(item);
    EXPECT_EQ(loader.GetFormat(), kSeqFormatNone) << "failing after " << failAfter << " lines";
    EXPECT_EQ(loader.GetCount(), 0) << "failing after " << failAfter << " lines";
    EXPECT_TRUE(item->closed) << "failing after " << failAfter << " lines";
    EXPECT_EQ(loader.GetFailure(), "read error: read failed");
  }
  // A fault of the program is no damaged file: it passes on, and the reader
  // is still closed.
  auto faulty = std::make_shared<readertest::FailingItem>(text, 1, 2, readertest::Failure::kProgramFault);
  EXPECT_THROW(DNASeqLoader{faulty}, std::logic_error);
  EXPECT_TRUE(faulty->closed);
}

}  // namespace
