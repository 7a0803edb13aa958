// Reading records: which lines each format gathers, the filter, line ends,
// UTF-8 text, and the bounds and failures of GetSequence.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dnaseqloader.h"
#include "core/seqformat.h"
#include "reader_testsupport.h"

namespace {

using readertest::TextItem;

class ReaderRecords : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { readertest::BindPlugin(); }
};

std::vector<std::string> allRecords(const DNASeqLoader& loader) {
  std::vector<std::string> records;
  for (int32_t i = 0; i < loader.GetCount(); ++i) records.push_back(loader.GetSequence(i));
  return records;
}

TEST_F(ReaderRecords, FixtureRecordsHoldExactlyTheirBases) {
  // Each fixture with its ".expected" file: one line per record.
  const std::pair<const char*, const char*> cases[] = {
      {"genbank_features.gb", "genbank_features.expected"},  // features and a second entry after "//" skipped
      {"genbank_cr.gb", "genbank_features.expected"},        // CR line ends
      {"embl_record.embl", "embl_record.expected"},
      {"gcg_sequence.seq", "gcg_sequence.expected"},
      {"gcg_from_genbank.seq", "gcg_from_genbank.expected"},  // the kept header is not sequence
      {"genbank_ellipsis.gb", "genbank_ellipsis.expected"},   // header lines ending in ".." are not sequence
      {"embl_ellipsis.embl", "embl_ellipsis.expected"},
      {"fasta_ellipsis.fa", "fasta_ellipsis.expected"},
      {"fasta_single.fa", "fasta_single.expected"},
      {"fasta_multi.fa", "fasta_multi.expected"},  // includes a record without lines
      {"fasta_crlf.fa", "fasta_crlf.expected"},    // CR LF line ends
      // Byte-order marks opening the file twice, or a later header.
      {"fasta_two_marks.fa", "fasta_single.expected"},
      {"genbank_two_marks.gb", "genbank_features.expected"},
      {"embl_two_marks.embl", "embl_record.expected"},
      {"fasta_joined_marked.fa", "fasta_joined_marked.expected"},
      {"fasta_ncbi_joined.fa", "fasta_ncbi_joined.expected"},  // headers holding Ctrl-A
  };
  for (const auto& [file, expected] : cases) {
    DNASeqLoader loader(readertest::Fixture(file));
    EXPECT_EQ(allRecords(loader), readertest::ExpectedRecords(expected)) << file;
  }
}

TEST_F(ReaderRecords, MultiRecordFastaReadsInAnyOrder) {
  DNASeqLoader loader(readertest::Fixture("fasta_multi.fa"));
  std::vector<std::string> expected = readertest::ExpectedRecords("fasta_multi.expected");
  for (int32_t i : {4, 2, 0, 3, 1, 2}) EXPECT_EQ(loader.GetSequence(i), expected[static_cast<size_t>(i)]) << i;
}

TEST_F(ReaderRecords, GenBankWithoutTerminatorReadsToTheEnd) {
  DNASeqLoader loader(readertest::Fixture("genbank_no_terminator.gb"));
  // The last line, "BASE COUNT tail", is read as sequence too.
  EXPECT_EQ(loader.GetSequence(0), readertest::ExpectedRecords("genbank_features.expected")[0] + "BASCUNTta");
}

struct TextCase {
  const char* label;
  std::string text;
  std::string sequence;
};

TEST_F(ReaderRecords, EachFormatGathersItsSequenceLines) {
  const TextCase cases[] = {
      {"plain lines joined, case kept", "ACGT\nacgt\nNNNN\n", "ACGTacgtNNNN"},
      {"short text keeps the letters of its title", "My seq\nACGT\n", "MysACGT"},
      {"genbank without ORIGIN", "LOCUS x 4 bp\nFEATURES\n  gene  1..4\n//\n", ""},
      {"genbank ORIGIN on the last line", "LOCUS x 4 bp\nORIGIN", ""},
      {"genbank lower-case origin, numbers dropped", "LOCUS x\norigin\n  1 acgt acgt\n//\nACGT\n", "acgtacgt"},
      {"embl sequence ends at //", "ID x; SV 1\nSQ   Sequence 8 BP;\n  acgtacgt  8\n//\nTTTT\n", "acgtacgt"},
      {"embl without SQ", "ID x; SV 1\nDE  ACGT\n//\n", ""},
      {"gcg: nothing up to the .. line", "ACGT header\nCheck: 1 ..\n 1 GGCC TTAA\n", "GGCCTTAA"},
      {"fasta record without lines", ">a1\n>a2\nACGT\n", ""},
      {"fasta header line is no sequence", ">seq1 ACGT\nTTTT\n", "TTTT"},
      {"mixed line ends", "ACGT\rCCCC\r\nGGGG\nTTTT", "ACGTCCCCGGGGTTTT"},
  };
  for (const TextCase& c : cases) {
    DNASeqLoader loader(std::make_shared<TextItem>(c.text));
    ASSERT_GE(loader.GetCount(), 1) << c.label;
    EXPECT_EQ(loader.GetSequence(0), c.sequence) << c.label;
  }
}

// Text is held as UTF-8: the bytes of a multi-byte character are never
// letters. (In a two-byte Japanese encoding, the second bytes of these
// katakana are "A", "C" and "G", and would have become bases.)
TEST_F(ReaderRecords, MultiByteCharactersNeverBecomeBases) {
  const std::string katakana = "\xE3\x82\xA2\xE3\x82\xA4\xE3\x82\xA8";  // a, i, e
  DNASeqLoader title(std::make_shared<TextItem>(katakana + "\nACGT\n"));
  EXPECT_EQ(title.GetFormat(), kSeqFormatShortText);
  EXPECT_EQ(title.GetSequence(0), "ACGT");
  DNASeqLoader fasta(std::make_shared<TextItem>(">" + katakana + " construct\nAC" + katakana + "GT\n>b\nTT\n"));
  EXPECT_EQ(fasta.GetName(0), katakana);
  EXPECT_EQ(fasta.GetSequence(0), "ACGT");
}

TEST_F(ReaderRecords, IndexesOutsideTheRecordsRaise) {
  DNASeqLoader genbank(readertest::Fixture("genbank_features.gb"));
  EXPECT_THROW(genbank.GetSequence(1), rb::OutOfBoundsException);
  EXPECT_THROW(genbank.GetSequence(-1), rb::OutOfBoundsException);
  DNASeqLoader none(readertest::Fixture("empty.txt"));
  EXPECT_THROW(none.GetSequence(0), rb::OutOfBoundsException);
  DNASeqLoader multi(readertest::Fixture("fasta_multi.fa"));
  EXPECT_THROW(multi.GetSequence(5), rb::OutOfBoundsException);
  EXPECT_THROW(multi.GetName(5), rb::OutOfBoundsException);
}

TEST_F(ReaderRecords, AFileThatCannotBeReadAnyMoreGivesNoSequence) {
  QTemporaryDir dir;
  std::filesystem::path copy = std::filesystem::path(dir.path().toStdString()) / "copy.gb";
  std::filesystem::copy_file(readertest::FixturePath("genbank_features.gb"), copy);
  DNASeqLoader loader(std::make_shared<rb::FolderItem>(copy));
  ASSERT_EQ(loader.GetCount(), 1);
  std::filesystem::remove(copy);
  EXPECT_EQ(loader.GetSequence(0), "");
}

TEST_F(ReaderRecords, AReadFailingAtAnyLineGivesNoSequenceAndClosesTheReader) {
  const std::string text = "LOCUS x 8 bp\nORIGIN\n  1 acgtacgt\n//\n";
  for (int failAfter = 0; failAfter < 4; ++failAfter) {
    // Detection (the first open) succeeds; the record read fails.
    auto item = std::make_shared<readertest::FailingItem>(text, 2, failAfter);
    DNASeqLoader loader(item);
    ASSERT_EQ(loader.GetCount(), 1);
    EXPECT_EQ(loader.GetSequence(0), "") << "failing after " << failAfter << " lines";
    EXPECT_TRUE(item->closed) << "failing after " << failAfter << " lines";
    EXPECT_EQ(loader.GetFailure(), "read error: read failed");
  }
  auto faulty = std::make_shared<readertest::FailingItem>(text, 2, 1, readertest::Failure::kProgramFault);
  DNASeqLoader loader(faulty);
  ASSERT_EQ(loader.GetCount(), 1);
  EXPECT_EQ(loader.GetFailure(), "");
  EXPECT_THROW(loader.GetSequence(0), std::logic_error);
}

TEST_F(ReaderRecords, EveryReadOpensTheFileAfresh) {
  auto item = std::make_shared<TextItem>(">a\nAC\n>b\nGT\n");
  DNASeqLoader loader(item);
  int afterDetection = item->opens;
  EXPECT_EQ(afterDetection, 1);
  loader.GetSequence(1);
  loader.GetSequence(1);
  EXPECT_EQ(item->opens, afterDetection + 2);
}

}  // namespace
