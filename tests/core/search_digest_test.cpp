// orvane-digest on a small plasmid a reader can check by hand (58 bases):
//   GCTTCCGAATTCGGACGTTGCAACGTAGCTAGGCTACCATGTCCTGAGTACTACGTAA
// EcoRI (G^AATTC) once, after base 7; no NotI site; HindIII (A^AGCTT) only
// across the origin (AA at 57-58, GCTT at 1-4), so only on the circular
// molecule, after base 57. The FASTA and GenBank files hold the same bases.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "core/enzymearray.h"
#include "enzymedb/connectcatalogue.h"
#include "enzymedb/damagedcatalogue.h"
#include "enzymedb/vendorrecords.h"
#include "foundation/tandrel.h"
#include "framework/realsqldatabase.h"
#include "orvanedbkey.h"
#include "reader_testsupport.h"
#include "support/filemodes.h"
#include "support/scratchdatabase.h"
#include "support/unreadablefiles.h"

namespace {

struct Digest {
  int exitCode = -1;
  std::map<std::string, std::pair<std::string, std::string>> lines;  // name -> cut number, cuts
  std::vector<std::string> errorLines;
  std::string lastErrorLine;
};

// kHold runs the tool without root's capabilities that override file modes,
// so a file without read permission is refused to it as to any user.
enum class FileModes { kAsUser, kHold };

// What the tool printed and how it ended, as it printed it.
struct ToolRun {
  int exitCode = -1;
  QStringList outputLines;
  QStringList errorLines;
};

// The tool runs in `folder` when one is given; its log follows Qt's
// defaults, whatever rules the test's environment sets.
ToolRun RunTool(const QStringList& arguments, FileModes modes = FileModes::kAsUser, const QString& folder = {}) {
  ToolRun run;
  const QString program = QCoreApplication::applicationDirPath() + "/orvane-digest";
  EXPECT_TRUE(QFileInfo::exists(program)) << "build the orvane-digest target";
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("QT_LOGGING_RULES");
  process.setProcessEnvironment(environment);
  if (!folder.isEmpty()) process.setWorkingDirectory(folder);
  if (modes == FileModes::kHold) {
    process.setChildProcessModifier([] {
      if (!testsupport::DropFileModeOverridesForExec()) ::_exit(126);
    });
  }
  process.start(program, arguments);
  if (!process.waitForFinished(60000)) return run;
  run.exitCode = process.exitCode();
  run.outputLines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  run.errorLines = QString::fromUtf8(process.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
  return run;
}

Digest RunDigest(const QStringList& arguments, FileModes modes = FileModes::kAsUser) {
  const ToolRun run = RunTool(arguments, modes);
  Digest digest;
  digest.exitCode = run.exitCode;
  for (const QString& line : run.outputLines) {
    const QStringList fields = line.split('\t');
    EXPECT_EQ(fields.size(), 3) << line.toStdString();
    if (fields.size() == 3) digest.lines[fields[0].toStdString()] = {fields[1].toStdString(), fields[2].toStdString()};
  }
  for (const QString& error : run.errorLines) digest.errorLines.push_back(error.toStdString());
  if (!run.errorLines.isEmpty()) digest.lastErrorLine = run.errorLines.last().toStdString();
  return digest;
}

TEST(SearchDigest, PlasmidCutsCheckedByHand) {
  for (const char* file : {"search_plasmid.fasta", "search_plasmid.gb"}) {
    const QString path = QString(ORVANE_TEST_DATA) + "/core/" + file;
    const Digest linear = RunDigest({path});
    const Digest circular = RunDigest({"--circular", path});
    for (const Digest* d : {&linear, &circular}) {
      ASSERT_EQ(d->exitCode, 0) << file;
      EXPECT_EQ(d->lines.at("EcoRI"), (std::pair<std::string, std::string>{"1", "7"})) << file;
      EXPECT_EQ(d->lines.count("NotI"), 0u) << file;
      EXPECT_EQ(d->lastErrorLine.rfind("search seconds: ", 0), 0u) << d->lastErrorLine;
    }
    EXPECT_EQ(linear.lines.count("HindIII"), 0u) << file;
    EXPECT_EQ(circular.lines.at("HindIII"), (std::pair<std::string, std::string>{"1", "57"})) << file;
    // AluI (AG^CT) cuts across the origin too: after base 59, that is 1.
    EXPECT_EQ(circular.lines.at("AluI"), (std::pair<std::string, std::string>{"2", "1 28"})) << file;
    EXPECT_EQ(linear.lines.at("AluI"), (std::pair<std::string, std::string>{"1", "28"})) << file;
  }
}

// search_dualends.fasta (224 bases): BcgI at base 5 cuts 10 bases before
// its site (off a linear molecule) and after base 28; AloI at base 208 cuts
// after base 200 and 12 bases past the end; BaeI in the middle cuts twice.
// A linear molecule lists and counts only the cuts inside it; a circular one
// wraps the others.
TEST(SearchDigest, DualCutSitesAtTheEndsOfALinearMolecule) {
  using Line = std::pair<std::string, std::string>;
  const QString path = QString(ORVANE_TEST_DATA) + "/core/search_dualends.fasta";
  const Digest linear = RunDigest({path});
  ASSERT_EQ(linear.exitCode, 0);
  EXPECT_EQ(linear.lines.at("BcgI"), (Line{"1", "28"}));
  EXPECT_EQ(linear.lines.at("AloI"), (Line{"1", "200"}));
  EXPECT_EQ(linear.lines.at("BaeI"), (Line{"2", "156 189"}));
  const Digest circular = RunDigest({"--circular", path});
  ASSERT_EQ(circular.exitCode, 0);
  EXPECT_EQ(circular.lines.at("BcgI"), (Line{"2", "28 218"}));
  EXPECT_EQ(circular.lines.at("AloI"), (Line{"2", "8 200"}));
}

// search_origin.fasta (200 bases: AATTC, 194 T, G): eight enzymes cut the
// circle at its origin, after base 200, some sites giving the cut as 0 and
// others as 200; each is listed at 0, as every window shows it. MspJI cuts
// after base 183. The linear molecule has no cut at its end.
TEST(SearchDigest, EveryCutAtTheOriginIsListedAtZero) {
  using Line = std::pair<std::string, std::string>;
  const QString path = QString(ORVANE_TEST_DATA) + "/core/search_origin.fasta";
  const Digest circular = RunDigest({"--circular", path});
  ASSERT_EQ(circular.exitCode, 0);
  EXPECT_EQ(circular.lines.size(), 9u);
  const Line atOrigin{"1", "0"};
  const Line mspJI{"1", "183"};
  for (const auto& [name, line] : circular.lines) EXPECT_EQ(line, name == "MspJI" ? mspJI : atOrigin) << name;
  for (const char* name : {"AcsI", "AgsI", "EcoRI", "Sse9I"}) EXPECT_EQ(circular.lines.count(name), 1u) << name;
  const Digest linear = RunDigest({path});
  ASSERT_EQ(linear.exitCode, 0);
  EXPECT_EQ(linear.lines, (std::map<std::string, Line>{{"MspJI", {"1", "183"}}}));
}

TEST(SearchDigest, BadInputGivesAMessageAndAFailureStatus) {
  const QString missing = QString(ORVANE_TEST_DATA) + "/core/no-such-file.fasta";
  EXPECT_EQ(RunDigest({missing}).exitCode, 1);
  EXPECT_EQ(RunDigest({"--db", missing, QString(ORVANE_TEST_DATA) + "/core/search_plasmid.fasta"}).exitCode, 2);
  EXPECT_EQ(RunDigest({}).exitCode, 2);
}

// The tool opens an enzyme database as the program does: a catalogue written
// without a key is read too.
TEST(SearchDigest, ReadsACatalogueWrittenWithoutAKey) {
  std::string error;
  ASSERT_TRUE(BindTandrel(error)) << error;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "plain.dat";
  EnzymeArray enzymes;
  enzymes.AddData(std::make_shared<Enzyme>(1, -1, "EcoRI", "GAATTC", 1));
  auto db = std::make_shared<rb::REALSQLDatabase>();
  db->SetDatabaseFile(file);
  ASSERT_TRUE(testsupport::CreateScratchDatabase(*db)) << db->ErrorMessage();
  ASSERT_TRUE(enzymes.Save(db));
  db->Close();

  const Digest digest = RunDigest(
      {"--db", QString::fromStdString(file.string()), QString(ORVANE_TEST_DATA) + "/core/search_plasmid.fasta"});
  ASSERT_EQ(digest.exitCode, 0) << digest.lastErrorLine;
  EXPECT_EQ(digest.lines, (std::map<std::string, std::pair<std::string, std::string>>{{"EcoRI", {"1", "7"}}}));
}

// A file holding a byte no text holds is refused wherever the byte stands,
// at once: a FASTA grown past its end with NULs, or holding a run of them
// after its first 64 KiB, gives no cuts of its text part. A Ctrl-Z ending
// an old text file is its end mark: the cuts are those of the text.
TEST(SearchDigest, ABinaryFileIsRefusedAndAnEndMarkIsNoBinaryByte) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::string fasta = ">long\n";
  for (int line = 0; line < 1500; ++line) fasta += "GAATTCGCTTCCGGACGTTGCAACGTAGCTAGGCTACCATGTCCTGAGTACTACGTAAGG\n";
  const auto write = [&dir](const char* name, const std::string& bytes) {
    const std::string file = dir.filePath(name).toStdString();
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  };
  const std::string text = write("text.fasta", fasta);
  const std::string grown = write("grown.fasta", fasta);
  std::filesystem::resize_file(grown, 64 << 20);
  const std::string nulRun = write("nulrun.fasta", fasta + std::string(4096, '\0') + fasta.substr(7));
  const std::string endMark = write("endmark.fasta", fasta + "\x1a");

  const Digest ofText = RunDigest({QString::fromStdString(text)});
  ASSERT_EQ(ofText.exitCode, 0) << ofText.lastErrorLine;
  ASSERT_EQ(ofText.lines.at("EcoRI").first, "1500");
  for (const std::string& binary : {grown, nulRun}) {
    const Digest digest = RunDigest({QString::fromStdString(binary)});
    EXPECT_EQ(digest.exitCode, 1) << binary;
    EXPECT_TRUE(digest.lines.empty()) << binary;
    EXPECT_EQ(digest.lastErrorLine, "orvane-digest: cannot read " + binary + ": not a text file");
  }
  const Digest ofEndMark = RunDigest({QString::fromStdString(endMark)});
  EXPECT_EQ(ofEndMark.exitCode, 0) << ofEndMark.lastErrorLine;
  EXPECT_EQ(ofEndMark.lines, ofText.lines);
}

// A FASTA file whose headers join NCBI's deflines with Ctrl-A is read: each
// record gives the cuts of the same file without the joins. The byte
// anywhere but in a header, or a header holding another control byte, still
// makes the file binary, as does a binary file that opens with ">".
// pMini2, the second record: EcoRI after base 3, BamHI after base 19.
TEST(SearchDigest, NcbiHeadersAreReadAndBinaryFilesRefused) {
  using Line = std::pair<std::string, std::string>;
  const std::string fixture = std::string(ORVANE_TEST_DATA) + "/core/seqfiles/fasta_ncbi_joined.fa";
  std::ifstream in(fixture, std::ios::binary);
  const std::string joined{std::istreambuf_iterator<char>(in), {}};
  ASSERT_NE(joined.find('\x01'), std::string::npos);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto write = [&dir](const char* name, const std::string& bytes) {
    const std::string file = dir.filePath(name).toStdString();
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  };
  std::string unjoined = joined;
  std::replace(unjoined.begin(), unjoined.end(), '\x01', ' ');
  const QString withoutJoins = QString::fromStdString(write("unjoined.fa", unjoined));
  for (const char* record : {"1", "2"}) {
    SCOPED_TRACE(record);
    const Digest expected = RunDigest({"--record", record, withoutJoins});
    ASSERT_EQ(expected.exitCode, 0) << expected.lastErrorLine;
    ASSERT_FALSE(expected.lines.empty());
    const Digest digest = RunDigest({"--record", record, QString::fromStdString(fixture)});
    EXPECT_EQ(digest.exitCode, 0) << digest.lastErrorLine;
    EXPECT_EQ(digest.lines, expected.lines);
  }
  const Digest second = RunDigest({"--record", "2", QString::fromStdString(fixture)});
  EXPECT_EQ(second.lines.at("EcoRI"), (Line{"1", "3"}));
  EXPECT_EQ(second.lines.at("BamHI"), (Line{"1", "19"}));

  std::string inSequence = joined;
  inSequence[joined.find("GAATTC")] = '\x01';
  std::string nulInHeader = joined;
  nulInHeader[joined.find('\x01')] = '\0';
  const std::string refused[] = {write("insequence.fa", inSequence), write("nulinheader.fa", nulInHeader),
                                 write("binary.fa", std::string(">\x01\x00\x00\x02\xff\n\x01\x01", 9))};
  for (const std::string& file : refused) {
    const Digest digest = RunDigest({QString::fromStdString(file)});
    EXPECT_EQ(digest.exitCode, 1) << file;
    EXPECT_TRUE(digest.lines.empty()) << file;
    EXPECT_EQ(digest.lastErrorLine, "orvane-digest: cannot read " + file + ": not a text file");
  }
}

// UTF-8 byte-order marks opening a line of a file are no part of its text: in
// every format the tool gives the cuts of the same file without them, be it
// one mark at the start, two (a file saved twice by an editor that writes
// one) or marks opening every line. (Read as text, a mark hides the format
// of the line it opens: a header's letters would shift every cut, or the
// file would have no sequence.)
TEST(SearchDigest, AByteOrderMarkChangesNoCut) {
  const std::string bases = "GCTTCCGAATTCGGACGTTGCAACGTAGCTAGGCTACCATGTCCTGAGTACTACGTAA";
  const std::string lower = "gcttccgaat tcggacgttg caacgtagct aggctaccat gtcctgagta ctacgtaa";
  const std::pair<const char*, std::string> files[] = {
      // A first line of 200 characters or more that is not all bases is no
      // format.
      {"plain.seq", bases + std::string(150, 'A') + "\n"},
      {"one.fasta", ">pMini test plasmid\n" + bases + "\n"},
      {"two.fasta", ">pMini test plasmid\n" + bases + "\n>second\nACGT\n"},
      {"pMini.gb", "LOCUS       pMini   58 bp    DNA     circular SYN\nORIGIN\n        1 " + lower + "\n//\n"},
      {"pMini.embl", "ID   pMini; SV 1; circular; genomic DNA; STD; SYN; 58 BP.\nXX\nSQ   Sequence 58 BP;\n     " +
                         lower + "  58\n//\n"},
      {"pMini.gcg", "!!NA_SEQUENCE 1.0\n\npMini.seq  Length: 58  Check: 1234  ..\n\n       1  " + lower + "\n"},
  };
  struct Marking {
    const char* label;
    int first;   // marks opening the file
    int others;  // marks opening every further line
  };
  const Marking markings[] = {
      {"a mark at the start", 1, 0}, {"two marks at the start", 2, 0}, {"a mark opening every line", 1, 1}};
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    const auto write = [&dir, name](const char* folder, const std::string& bytes) {
      std::filesystem::create_directory(dir.filePath(folder).toStdString());
      const QString file = dir.filePath(folder) + "/" + name;
      std::ofstream(file.toStdString(), std::ios::binary) << bytes;
      return file;
    };
    const Digest withoutMark = RunDigest({write("without", text)});
    ASSERT_EQ(withoutMark.exitCode, 0) << withoutMark.lastErrorLine;
    ASSERT_EQ(withoutMark.lines.at("EcoRI"), (std::pair<std::string, std::string>{"1", "7"}));
    for (const Marking& m : markings) {
      SCOPED_TRACE(m.label);
      const Digest withMarks = RunDigest({write("with", readertest::MarkedAtLineStarts(text, m.first, m.others))});
      EXPECT_EQ(withMarks.exitCode, 0) << withMarks.lastErrorLine;
      EXPECT_EQ(withMarks.lines, withoutMark.lines);
    }
  }
}

// Two FASTA files joined (cat a.fa b.fa), the second saved with a mark:
// the file holds two records, and the tool gives each its own cuts, as the
// part it came from gives them alone (--record picks one: the first
// without it). pMini2 (AAGAATTCAAAAAAAAAAGGATCCAAAA): EcoRI after base 3,
// BamHI after base 19; pMini has no BamHI site.
TEST(SearchDigest, AJoinedFileGivesEachRecordsOwnCuts) {
  using Line = std::pair<std::string, std::string>;
  const QString joined = QString(ORVANE_TEST_DATA) + "/core/seqfiles/fasta_joined_marked.fa";
  std::ifstream in(joined.toStdString(), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const size_t mark = bytes.find("\n" + readertest::kByteOrderMark);
  ASSERT_NE(mark, std::string::npos);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto write = [&dir](const char* name, const std::string& text) {
    std::ofstream(dir.filePath(name).toStdString(), std::ios::binary) << text;
    return dir.filePath(name);
  };
  const Digest ofFirst = RunDigest({write("first.fasta", bytes.substr(0, mark + 1))});
  const Digest ofSecond =
      RunDigest({write("second.fasta", bytes.substr(mark + 1 + readertest::kByteOrderMark.size()))});
  ASSERT_EQ(ofFirst.exitCode, 0) << ofFirst.lastErrorLine;
  ASSERT_EQ(ofSecond.exitCode, 0) << ofSecond.lastErrorLine;
  EXPECT_EQ(ofFirst.lines.at("EcoRI"), (Line{"1", "7"}));
  EXPECT_EQ(ofFirst.lines.count("BamHI"), 0u);
  EXPECT_EQ(ofSecond.lines.at("EcoRI"), (Line{"1", "3"}));
  EXPECT_EQ(ofSecond.lines.at("BamHI"), (Line{"1", "19"}));

  const Digest first = RunDigest({joined});
  EXPECT_EQ(first.exitCode, 0) << first.lastErrorLine;
  EXPECT_EQ(first.lines, ofFirst.lines);
  const Digest firstByNumber = RunDigest({"--record", "1", joined});
  EXPECT_EQ(firstByNumber.lines, ofFirst.lines);
  const Digest second = RunDigest({"--record", "2", joined});
  EXPECT_EQ(second.exitCode, 0) << second.lastErrorLine;
  EXPECT_EQ(second.lines, ofSecond.lines);

  const Digest third = RunDigest({"--record", "3", joined});
  EXPECT_EQ(third.exitCode, 1);
  EXPECT_TRUE(third.lines.empty());
  EXPECT_EQ(third.lastErrorLine, "orvane-digest: no record 3 in " + joined.toStdString());
}

// A command line the tool cannot run is told what is wrong with it, in one
// line naming the option and the value as given (control characters
// escaped), then the usage line, with status 2; an option is given once at
// most (a second --record was taken silently); nothing is searched.
TEST(SearchDigest, ACommandLineItCannotRunSaysWhatIsWrong) {
  const std::string usage = "usage: orvane-digest [-h] [--circular] [--record N] [--db FILE] [--] SEQUENCE-FILE";
  const QString file = QString(ORVANE_TEST_DATA) + "/core/search_plasmid.fasta";
  const QString other = QString(ORVANE_TEST_DATA) + "/core/search_dualends.fasta";
  const QString missing = QString(ORVANE_TEST_DATA) + "/core/no-such-catalogue.dat";
  struct Case {
    QStringList arguments;
    std::string problem;
  };
  const Case cases[] = {
      {{"--record", "0", file}, "--record takes a whole number from 1, not '0'"},
      {{"--record", "-1", file}, "--record takes a whole number from 1, not '-1'"},
      {{"--record", "abc", file}, "--record takes a whole number from 1, not 'abc'"},
      {{"--record", "1.5", file}, "--record takes a whole number from 1, not '1.5'"},
      {{"--record", "2x", file}, "--record takes a whole number from 1, not '2x'"},
      {{"--record", "", file}, "--record takes a whole number from 1, not ''"},
      {{"--record", "4294967297", file}, "--record takes a whole number from 1, not '4294967297'"},
      {{"--record", "1\x1b[31m\n", file}, "--record takes a whole number from 1, not '1\\x1b[31m\\x0a'"},
      {{"--record", "\u202e1\u009b", file}, "--record takes a whole number from 1, not '\\u202e1\\u009b'"},
      {{"--record", "\\x0a", file}, "--record takes a whole number from 1, not '\\\\x0a'"},
      {{file, "--record"}, "--record needs a value"},
      {{file, "--db"}, "--db needs a value"},
      {{"--db", "", file}, "--db takes a file, not ''"},
      // A catalogue that is not there was named nowhere ("no sequence file
      // given", or the catalogue's reason without --db).
      {{"--db", missing, file}, "--db names no file: '" + missing.toStdString() + "'"},
      {{"--db", missing}, "--db names no file: '" + missing.toStdString() + "'"},
      {{"--record", "2", "--record", "1", file}, "--record is given twice"},
      {{"--db", other, "--db", file, file}, "--db is given twice"},
      {{"--circular", file, "--circular"}, "--circular is given twice"},
      {{file, other}, "more than one sequence file: '" + file.toStdString() + "' and '" + other.toStdString() + "'"},
      {{"--records", "2", file}, "unknown option '--records'"},
      {{"-", file}, "unknown option '-'"},
      {{"-x", file}, "unknown option '-x'"},
      // -- ends the options: what follows is a file name.
      {{"--"}, "no sequence file given"},
      {{"--", ""}, "the sequence file name is empty"},
      {{"--", file, "--circular"}, "more than one sequence file: '" + file.toStdString() + "' and '--circular'"},
      {{"--", file, "-h"}, "more than one sequence file: '" + file.toStdString() + "' and '-h'"},
      {{}, "no sequence file given"},
      {{"--circular"}, "no sequence file given"},
      {{""}, "the sequence file name is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errorLines,
              (QStringList{QString::fromStdString("orvane-digest: " + c.problem), QString::fromStdString(usage)}));
    EXPECT_TRUE(run.outputLines.isEmpty());
  }
}

// --help, and -h as every tool of the field takes it, print the usage line
// and one line for every option (each option of the usage line, -h and the
// -- that ends the options among them, and --help) on standard output, and
// end with status 0 without searching.
TEST(SearchDigest, HelpDescribesEveryOptionInALineOfItsOwn) {
  const ToolRun run = RunTool({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.errorLines.isEmpty()) << run.errorLines.join('\n').toStdString();
  ASSERT_FALSE(run.outputLines.isEmpty());
  const QString usage = run.outputLines.first();
  EXPECT_EQ(usage, "usage: orvane-digest [-h] [--circular] [--record N] [--db FILE] [--] SEQUENCE-FILE");
  QStringList options{"--help"};
  for (const QRegularExpressionMatch& option : QRegularExpression("\\[(-[-a-z]*)").globalMatch(usage))
    options.append(option.captured(1));
  ASSERT_EQ(options.size(), 6);
  for (const QString& option : options) {
    // An option opens its line, or follows its short form ("-h, --help").
    const QStringList described =
        run.outputLines.filter(QRegularExpression("^  (-[a-z], )?" + QRegularExpression::escape(option) + "(,|\\s)"));
    EXPECT_EQ(described.size(), 1) << option.toStdString();
    for (const QString& line : described) EXPECT_GT(line.simplified().count(' '), 2) << line.toStdString();
  }
  for (const QStringList& arguments : {QStringList{"-h"}, QStringList{"--circular", "-h", "--record"}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const ToolRun shortForm = RunTool(arguments);
    EXPECT_EQ(shortForm.exitCode, 0);
    EXPECT_EQ(shortForm.outputLines, run.outputLines);
    EXPECT_TRUE(shortForm.errorLines.isEmpty());
  }
}

// After --, a file whose name begins with - is read as any other.
TEST(SearchDigest, AFileNamedLikeAnOptionIsReadAfterTheEndOfTheOptions) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QFile::copy(QString(ORVANE_TEST_DATA) + "/core/search_plasmid.fasta", dir.filePath("-h.fasta")));
  const ToolRun named = RunTool({"--circular", "--", "-h.fasta"}, FileModes::kAsUser, dir.path());
  const ToolRun plain = RunTool({"--circular", QString(ORVANE_TEST_DATA) + "/core/search_plasmid.fasta"});
  EXPECT_EQ(named.exitCode, 0) << named.errorLines.join('\n').toStdString();
  EXPECT_FALSE(named.outputLines.isEmpty());
  EXPECT_EQ(named.outputLines, plain.outputLines);
}

// A sequence file that cannot be read is told on one line of standard
// error, once, its name escaped: the reader's log line told it a second
// time, its line feed forging a line of its own and its escape sequence
// colouring the terminal.
TEST(SearchDigest, AFileThatCannotBeReadIsToldOnceOnALineOfItsOwn) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString();
  const QString forged = dir.filePath("x\nforged \x1b[31mline.fa");
  const QString binary = dir.filePath(
      "\u202e"
      "af.txt\u009b");
  {
    QFile file(binary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(">a\nACGT\0\0ACGT\n", 14));
  }
  struct Case {
    QString file;
    std::string told;
  };
  const Case cases[] = {
      {forged, "orvane-digest: cannot read " + folder + "/x\\x0aforged \\x1b[31mline.fa: No such file or directory"},
      {binary, "orvane-digest: cannot read " + folder + "/\\u202eaf.txt\\u009b: not a text file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    const ToolRun run = RunTool({c.file});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errorLines, QStringList{QString::fromStdString(c.told)});
    EXPECT_TRUE(run.outputLines.isEmpty());
  }
}

// The tool reads a catalogue as the program does (EnzymeArray::Load): one
// it refuses, the tool refuses with the reason. An unsymmetrical pair must
// be two records naming each other; otherwise one enzyme would be split
// over two rows ("BsaI 1" twice instead of "BsaI 2").
TEST(SearchDigest, CatalogueVariantsAreReadAsTheProgramReadsThem) {
  std::string error;
  ASSERT_TRUE(BindTandrel(error)) << error;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "variant.dat";
  // BsaI's site GGTCTC stands once on each strand of this sequence.
  const std::string sequence = dir.filePath("bsa.fasta").toStdString();
  std::ofstream(sequence) << ">bsa\nAAAAGGTCTCAAAAAAAAAAAAAAAAGAGACCAAAAAAAAAAAA\n";
  struct Case {
    const char* statement;
    std::string reason;  // "" when the catalogue loads (a palindromic record may name any negative pair)
  };
  const Case cases[] = {
      {"UPDATE enzymeData SET pair_Id = -2 WHERE id = 1", ""},
      {"UPDATE enzymeData SET pair_Id = -2 WHERE id = 2",
       "enzyme record 2 (BsaI) was refused: pair_Id -2 names no other orientation of the unsymmetrical site"},
      {"UPDATE enzymeData SET pair_Id = 1 WHERE id = 3",
       "enzyme record 2 (BsaI) was refused: pair_Id 3 names a record that is not its other orientation"},
      {"UPDATE enzymeData SET flags = flags | 1 WHERE id = 3",
       "enzyme record 2 (BsaI) was refused: pair_Id 3 names a record that is not its other orientation"},
  };
  const std::filesystem::path saved = std::filesystem::path(dir.path().toStdString()) / "saved.dat";
  {
    EnzymeArray enzymes;
    enzymes.AddData(std::make_shared<Enzyme>(1, -1, "EcoRI", "GAATTC", 1));
    enzymes.AddData(std::make_shared<Enzyme>(2, 3, "BsaI", "GGTCTC", 7));
    enzymes.AddData(std::make_shared<Enzyme>(3, 2, "BsaI", "GAGACC", -5), true);
    auto db = std::make_shared<rb::REALSQLDatabase>();
    db->SetDatabaseFile(saved);
    ASSERT_TRUE(testsupport::CreateScratchDatabase(*db)) << db->ErrorMessage();
    ASSERT_TRUE(enzymes.Save(db));
    db->Close();
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    std::filesystem::copy_file(saved, file, std::filesystem::copy_options::overwrite_existing);
    auto db = std::make_shared<rb::REALSQLDatabase>();
    db->SetDatabaseFile(file);
    ASSERT_TRUE(db->Connect());
    db->SQLExecute(c.statement);
    EnzymeArray asTheProgram;
    EXPECT_EQ(asTheProgram.Load(db), c.reason.empty());
    EXPECT_EQ(asTheProgram.GetFailure(), c.reason);
    db->Close();

    const Digest digest = RunDigest({"--db", QString::fromStdString(file.string()), QString::fromStdString(sequence)});
    if (c.reason.empty()) {
      EXPECT_EQ(digest.exitCode, 0) << digest.lastErrorLine;
      EXPECT_EQ(digest.lines.at("BsaI").first, "2");
    } else {
      EXPECT_EQ(digest.exitCode, 1);
      EXPECT_EQ(digest.lastErrorLine,
                "orvane-digest: cannot read the enzyme catalogue " + file.string() + ": " + c.reason);
    }
  }
}

// A catalogue the program cannot load is refused with the reason: a refused
// record by its id and name (never by its row: EcoRI stands after EcoO65I
// here) and the value refused; a table that cannot be read by its name and
// the database library's reason; a file that is no catalogue in the
// library's words. The loading code and the tool give the same reason, once,
// and neither the reason nor the tool's message holds the catalogue key.
TEST(SearchDigest, DamagedCataloguesAreRefusedWithTheirReason) {
  std::string error;
  ASSERT_TRUE(BindTandrel(error)) << error;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string programKey = ORVANE_DB_KEY_VALUE;
  const std::string otherKey = "not the program's key";
  ASSERT_FALSE(programKey.empty());
  const std::filesystem::path root = dir.path().toStdString();
  // A catalogue saved under `key` ("" for none), then changed by `statement`.
  const auto saved = [](const std::filesystem::path& file, const std::string& key, const std::string& statement) {
    EnzymeArray enzymes;
    enzymes.AddData(std::make_shared<Enzyme>(409, -1, "EcoO65I", "GGTNACC", 1));
    enzymes.AddData(std::make_shared<Enzyme>(410, -1, "EcoRI", "GAATTC", 1));
    enzymes.AddData(std::make_shared<Enzyme>(411, -1, "HindIII", "AAGCTT", 1));
    auto db = std::make_shared<rb::REALSQLDatabase>();
    db->SetDatabaseFile(file);
    db->SetEncryptionKey(key);
    ASSERT_TRUE(testsupport::CreateScratchDatabase(*db)) << db->ErrorMessage();
    ASSERT_TRUE(enzymes.Save(db)) << enzymes.GetFailure();
    if (!statement.empty()) db->SQLExecute(statement);
    ASSERT_FALSE(db->Error()) << db->ErrorMessage();
    db->Close();
  };
  // A copy of the shipped catalogue changed by `statement`.
  const auto shippedWith = [&](const std::filesystem::path& file, const std::string& statement) {
    std::filesystem::copy_file(testsupport::ShippedCatalogue(), file);
    rb::REALSQLDatabase db;
    db.SetDatabaseFile(file);
    db.SetEncryptionKey(programKey);
    ASSERT_TRUE(db.Connect()) << db.ErrorMessage();
    db.SQLExecute(statement);
    ASSERT_FALSE(db.Error()) << db.ErrorMessage();
    db.Close();
  };
  // The first id of a name in the shipped catalogue, or with "max" its last
  // (the second record of a pair).
  const auto shippedId = [&](const std::string& name, const std::string& which = "min") {
    rb::REALSQLDatabase db;
    db.SetDatabaseFile(testsupport::ShippedCatalogue());
    db.SetEncryptionKey(programKey);
    EXPECT_TRUE(db.Connect()) << db.ErrorMessage();
    const auto rows = db.SQLSelect("SELECT " + which + "(id) FROM enzymeData WHERE name = '" + name + "'");
    EXPECT_TRUE(rows && !rows->IsEOF() && !rows->IdxField(1)->IsNull()) << name;
    return rows && !rows->IsEOF() ? std::to_string(rows->IdxField(1)->Integer64Value()) : std::string();
  };
  const auto truncated = [](const std::filesystem::path& file) {
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  };
  struct Case {
    std::string name;
    std::function<void(const std::filesystem::path&)> make;
    std::string reason;
  };
  std::vector<Case> cases = {
      {"a bad value on a record whose id is not its row",
       [&](const auto& f) { saved(f, programKey, "UPDATE enzymeData SET key_pos = 5 WHERE id = 410"); },
       "enzyme record 410 (EcoRI) was refused: key_pos 5 puts the key triplet outside the site of 6 bases"},
      {"a record without a name",
       [&](const auto& f) { saved(f, "", "UPDATE enzymeData SET name = '', flags = -1 WHERE id = 411"); },
       "enzyme record 411 was refused: name holds the text '', which is no name"},
      {"a name of 50,000 characters holding control characters",
       [&](const auto& f) {
         saved(f, programKey,
               "UPDATE enzymeData SET name = 'Eco' || char(10) || char(27) || '[31mRI' || printf('%.*c', 49989, 'x') "
               "WHERE id = 410");
       },
       "enzyme record 410 was refused: name holds the text 'Eco\\x0a\\x1b[31mRIxxxxxxxxx\u2026xxxxxxxxxxxxxxxxxxx', "
       "which is no name"},
      // Each read as another enzyme's name: a second EcoRI row.
      {"the shipped BamHI renamed with a right-to-left override inside",
       [&](const auto& f) {
         shippedWith(f, "UPDATE enzymeData SET name = 'Eco' || char(8238) || 'IR' WHERE name = 'BamHI'");
       },
       "enzyme record " + shippedId("BamHI") + " was refused: name holds the text 'Eco\\u202eIR', which is no name"},
      {"the shipped BamHI renamed with a left-to-right mark inside",
       [&](const auto& f) {
         shippedWith(f, "UPDATE enzymeData SET name = 'Eco' || char(8206) || 'RI' WHERE name = 'BamHI'");
       },
       "enzyme record " + shippedId("BamHI") + " was refused: name holds the text 'Eco\\u200eRI', which is no name"},
      {"the second record of the shipped pair BsaI renamed with a right-to-left override inside",
       [&](const auto& f) {
         shippedWith(f,
                     "UPDATE enzymeData SET name = 'Eco' || char(8238) || 'IR' WHERE id = " + shippedId("BsaI", "max"));
       },
       "enzyme record " + shippedId("BsaI", "max") +
           " was refused: name holds the text 'Eco\\u202eIR', which is no name"},
      // The shipped catalogue with a value taken out: read as 0, EcoRI cut
      // circular pBR322 at 4358 instead of 4359, and BcgI's second cuts
      // moved.
      {"the shipped EcoRI's cut holding no value",
       [&](const auto& f) { shippedWith(f, "UPDATE enzymeData SET cut_pos = NULL WHERE name = 'EcoRI'"); },
       "enzyme record " + shippedId("EcoRI") + " (EcoRI) was refused: cut_pos holds no value"},
      {"the shipped BcgI's second cut holding no value",
       [&](const auto& f) { shippedWith(f, "UPDATE enzymeData SET cut_pos2 = NULL WHERE name = 'BcgI'"); },
       "enzyme record " + shippedId("BcgI") + " (BcgI) was refused: cut_pos2 holds no value"},
      // Read as no context, AlwI's Dam marks went from 6 of its 12 cuts on
      // circular pBR322.
      {"the shipped AlwI's first context holding no value",
       [&](const auto& f) { shippedWith(f, "UPDATE enzymeData SET met1 = NULL WHERE id = " + shippedId("AlwI")); },
       "enzyme record " + shippedId("AlwI") + " (AlwI) was refused: met1 holds no value"},
      // A second BamHI row with Acc16I's cuts.
      {"the shipped Acc16I's group holding BamHI",
       [&](const auto& f) {
         shippedWith(f, "UPDATE enzymeData SET isoschizomers = isoschizomers || char(9) || " + shippedId("BamHI") +
                            " WHERE name = 'Acc16I'");
       },
       "enzyme record " + shippedId("Acc16I") + " (Acc16I) was refused: isoschizomers holds " + shippedId("BamHI") +
           " (BamHI), whose flags 1 mark no member of a group"},
      // FspI and NsbI vanished.
      {"the shipped Acc16I's group holding no value",
       [&](const auto& f) { shippedWith(f, "UPDATE enzymeData SET isoschizomers = NULL WHERE name = 'Acc16I'"); },
       "enzyme record " + shippedId("Acc16I") + " (Acc16I) was refused: isoschizomers holds no value"},
      {"the shipped catalogue's version holding no value",
       [&](const auto& f) { shippedWith(f, "UPDATE infoData SET version = NULL"); },
       "no information record EnzymeData_v2.0: version holds no value"},
      {"random bytes",
       [](const auto& f) {
         std::string bytes(8192, '\0');
         uint32_t state = 12345;
         for (char& c : bytes) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
         std::ofstream(f, std::ios::binary) << bytes;
       },
       "file is encrypted or is not a database"},
      {"a catalogue written with another key", [&](const auto& f) { saved(f, otherKey, ""); },
       "file is encrypted or is not a database"},
      {"a catalogue written with the key, truncated",
       [&](const auto& f) {
         saved(f, programKey, "");
         truncated(f);
       },
       "database disk image is malformed"},
      {"a catalogue written without a key, truncated",
       [&](const auto& f) {
         saved(f, "", "");
         truncated(f);
       },
       "database disk image is malformed"},
      {"an empty file", [](const auto& f) { std::ofstream(f).close(); },
       "no information record EnzymeData_v2.0: no such table: infoData"},
      {"no file", [](const auto&) {}, "unable to open database file: No such file or directory"},
      {"a folder", [](const auto& f) { std::filesystem::create_directory(f); },
       "unable to open database file: Is a directory"},
      {"a cut stored as a text",
       [&](const auto& f) { saved(f, programKey, "UPDATE enzymeData SET cut_pos = 'abc' WHERE id = 410"); },
       "enzyme record 410 (EcoRI) was refused: cut_pos holds the text 'abc', which is no integer"},
      {"a cut beyond 32 bits",
       [&](const auto& f) { saved(f, programKey, "UPDATE enzymeData SET cut_pos = 4294967299 WHERE id = 410"); },
       "enzyme record 410 (EcoRI) was refused: cut_pos 4294967299 lies outside the 32-bit range"},
      {"two records of one name",
       [&](const auto& f) { saved(f, programKey, "UPDATE enzymeData SET name = 'EcoRI' WHERE id = 411"); },
       "enzyme record 411 (EcoRI) was refused: record 410 has the same name"},
  };
  for (const testsupport::DamagedTable& t : testsupport::DamagedTablesOfTheShippedCatalogue()) {
    cases.push_back({t.table, [page = t.page](const auto& f) { testsupport::CopyWithDamagedPage(f, page); }, t.reason});
  }
  const QString sequence = QString(ORVANE_TEST_DATA) + "/core/search_plasmid.fasta";
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = root / ("damaged" + std::to_string(++number) + ".dat");
    c.make(file);
    const CatalogueConnection connection = ConnectCatalogue(file, programKey);
    std::string reason = connection.failure;
    EnzymeArray enzymes;
    VendorRecords vendors;
    if (connection.db && !enzymes.Load(connection.db))
      reason = enzymes.GetFailure();
    else if (connection.db && !vendors.Load(connection.db))
      reason = vendors.GetFailure();
    EXPECT_EQ(reason, c.reason);

    const Digest digest = RunDigest({"--db", QString::fromStdString(file.string()), sequence});
    EXPECT_TRUE(digest.lines.empty());
    if (!std::filesystem::exists(file)) {
      // Told as the command line's fault, naming --db.
      EXPECT_EQ(digest.exitCode, 2);
      EXPECT_EQ(digest.errorLines.at(0), "orvane-digest: --db names no file: '" + file.string() + "'");
    } else {
      EXPECT_EQ(digest.exitCode, 1);
      EXPECT_EQ(digest.errorLines, std::vector<std::string>{"orvane-digest: cannot read the enzyme catalogue " +
                                                            file.string() + ": " + c.reason});
    }
    for (const std::string& message : {reason, digest.lastErrorLine}) {
      EXPECT_EQ(message.find(programKey), std::string::npos);
      EXPECT_EQ(message.find(otherKey), std::string::npos);
    }
  }
}

// A file that cannot be read is named with the reason the reader gives (the
// program's load message gives the same), never taken for a file without
// sequence, and never ends the program with an uncaught error; control
// characters of a name are printed escaped. A file without read permission
// is refused to root too: the tool runs without the capabilities that
// override file modes.
TEST(SearchDigest, UnreadableFilesAreNamedWithTheirReason) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string root = dir.path().toStdString();
  const auto path = [&root](const std::string& name) { return root + "/" + name; };
  const testsupport::UnreadableFiles unreadable(root);
  std::ofstream(path("empty.fasta")).close();

  struct Case {
    std::string file;
    std::string message;
  };
  std::vector<Case> cases = {
      {path("empty.fasta"), "no sequence in " + path("empty.fasta")},
      {path("bad\x1b[31mname\n.fasta"),
       "cannot read " + path("bad\\x1b[31mname\\x0a.fasta") + ": No such file or directory"},
  };
  for (const testsupport::UnreadableFiles::Item& item : unreadable.Items()) {
    if (item.needsFileModes && !testsupport::FileModesCanHoldForExec()) {
      std::cout << "Row \"" << item.label
                << "\" not run: root without CAP_SETPCAP cannot run the tool as file modes say\n";
      continue;
    }
    cases.push_back({item.path.string(), "cannot read " + item.path.string() + ": " + item.reason});
  }
  for (const Case& c : cases) {
    const Digest digest = RunDigest({QString::fromStdString(c.file)}, FileModes::kHold);
    EXPECT_EQ(digest.exitCode, 1) << c.file;
    EXPECT_EQ(digest.lastErrorLine, "orvane-digest: " + c.message) << c.file;
  }
}

}  // namespace
