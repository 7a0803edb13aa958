// orvane-digest: the site search from the command line, for checks and
// timings; a tool beside the application, not in it.
//
//   orvane-digest [--circular] [--record N] [--db FILE] [--] SEQUENCE-FILE
//   orvane-digest -h | --help
//
// Reads the first sequence of the file (any format the program reads), or
// its record N (counted from 1) of a file of many records, runs
// the search with the catalogue beside the program (or FILE), joins the
// unsymmetrical pairs and unpacks the isoschizomer groups as the list window
// does, and prints one line per enzyme that cuts, in name order:
//
//   NAME <TAB> CUT NUMBER <TAB> CUTS
//
// CUTS are the enzyme's cut positions in ascending order separated by
// spaces, both cuts of a dual cut included; a cut blocked by Dam or Dcm
// methylation is followed by "*". Standard error ends with the number of
// cuts, their checksum and, last, "search seconds: S" (search plus merge,
// wall time).
#include <QLoggingCategory>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/dnaseqloader.h"
#include "core/dnasequence.h"
#include "core/enzymearray.h"
#include "core/find_.h"
#include "core/findresultarray.h"
#include "enzymedb/connectcatalogue.h"
#include "enzymedb/vendorrecords.h"
#include "foundation/tandrel.h"
#include "framework/folderitem.h"
#include "framework/pluginhost.h"
#include "framework/rbstring.h"
#include "orvanedbkey.h"

namespace {

constexpr char kUsage[] = "usage: orvane-digest [-h] [--circular] [--record N] [--db FILE] [--] SEQUENCE-FILE";

// What --help prints after the usage line: what the tool does, then every
// option in a line of its own.
constexpr const char* kHelp[] = {
    "Searches the first sequence of SEQUENCE-FILE (any format the program reads) with the enzyme catalogue",
    "and prints one line per enzyme that cuts: NAME <TAB> CUT NUMBER <TAB> CUTS.",
    "  --circular   the molecule is circular: sites across the origin cut too",
    "  --record N   search record N of a file of many records, counted from 1 (the first without it)",
    "  --db FILE    read the enzyme catalogue from FILE (enzyme.dat beside the program without it)",
    "  -h, --help   print this help and end",
    "  --           end the options: the next argument is the sequence file, even one beginning with -",
};

// A command line the tool cannot run: what is wrong with it, then the
// usage line.
int usage(const std::string& problem) {
  std::cerr << "orvane-digest: " << problem << "\n" << kUsage << "\n";
  return 2;
}

int fail(const std::string& message) {
  std::cerr << "orvane-digest: " << message << "\n";
  return 1;
}

// Names and arguments are printed escaped (rb::ShownEscaped: a newline, an
// escape sequence, a right-to-left override), so a file name cannot forge
// output lines, drive the terminal or reverse the line.
std::string shownArgument(std::string_view text) { return "'" + rb::ShownEscaped(text) + "'"; }

struct CommandLine {
  bool help = false;
  bool circular = false;
  int32_t record = 1;
  std::filesystem::path database = std::filesystem::path(rb::ApplicationFolder()) / "enzyme.dat";
  std::filesystem::path sequenceFile;
};

// Reads the arguments in order into `line`; what is wrong with them, or ""
// when they can run. --help (or -h) ends the reading: what follows it is not
// read. After --, every argument is a file name. An option given twice is
// refused, never taken as its last value.
std::string readCommandLine(int argc, char** argv, CommandLine& line) {
  std::set<std::string> given;
  bool fileGiven = false;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = !optionsEnded && std::string_view(argv[i]) == "-h" ? "--help" : argv[i];
    if (arg == "--" && !optionsEnded) {
      optionsEnded = true;
      continue;
    }
    if (optionsEnded || arg.empty() || arg[0] != '-') {
      if (arg.empty()) return "the sequence file name is empty";
      if (fileGiven)
        return "more than one sequence file: " + shownArgument(line.sequenceFile.string()) + " and " +
               shownArgument(arg);
      line.sequenceFile = arg;
      fileGiven = true;
      continue;
    }
    if (arg != "--help" && arg != "--circular" && arg != "--record" && arg != "--db")
      return "unknown option " + shownArgument(arg);
    if (!given.insert(arg).second) return arg + " is given twice";
    if (arg == "--help") {
      line.help = true;
      return {};
    }
    if (arg == "--circular") {
      line.circular = true;
      continue;
    }
    if (i + 1 >= argc) return arg + " needs a value";
    const std::string_view value = argv[++i];
    if (arg == "--record") {
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), line.record);
      if (value.empty() || error != std::errc() || end != value.data() + value.size() || line.record < 1)
        return "--record takes a whole number from 1, not " + shownArgument(value);
    } else {
      if (value.empty()) return "--db takes a file, not ''";
      // A catalogue that is not there is the command line's fault, told
      // before anything else is missed.
      std::error_code why;
      if (!std::filesystem::exists(value, why))
        return "--db names no file: " + shownArgument(value) + (why ? ": " + why.message() : "");
      line.database = value;
    }
  }
  if (!fileGiven) return "no sequence file given";
  return {};
}

// Every cut one result stands for, in ascending order, with its flag: the
// stored cuts and, for a dual cut, the second ones, placed on the molecule
// as the per-cut split places them.
std::vector<std::pair<int32_t, bool>> cutsOf(const FindResult& r, int32_t length, bool circular) {
  std::vector<std::pair<int32_t, bool>> cuts;
  int32_t place = 0;
  for (int32_t k = 0; k < r.GetPosCount(); ++k) {
    if (FindResultArray::PlaceCut(r.GetPos(k), length, circular, place)) cuts.emplace_back(place, r.IsMet(k));
    if (r.isDual &&
        FindResultArray::PlaceCut(static_cast<int64_t>(r.GetPos(k)) + r.dualOffset, length, circular, place)) {
      cuts.emplace_back(place, r.IsMet(k));
    }
  }
  std::sort(cuts.begin(), cuts.end());
  return cuts;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine commandLine;
  if (const std::string problem = readCommandLine(argc, argv, commandLine); !problem.empty()) return usage(problem);
  if (commandLine.help) {
    std::cout << kUsage << "\n";
    for (const char* line : kHelp) std::cout << line << "\n";
    return 0;
  }
  const bool circular = commandLine.circular;
  const int32_t record = commandLine.record;
  const std::filesystem::path& database = commandLine.database;
  const std::filesystem::path& sequenceFile = commandLine.sequenceFile;

  std::string error;
  if (!BindTandrel(error)) return fail("cannot load the nucleotide plug-in: " + error);

  const CatalogueConnection connection = ConnectCatalogue(database, ORVANE_DB_KEY_VALUE);
  const std::shared_ptr<rb::Database>& db = connection.db;
  EnzymeArray enzymes;
  const auto catalogueRefused = [&](const std::string& why) {
    // The reason shows stored texts escaped already (the refusals, the
    // database library's messages).
    return fail("cannot read the enzyme catalogue " + rb::ShownEscaped(database.string()) + ": " + why);
  };
  if (!db) return catalogueRefused(connection.failure);
  if (!enzymes.Load(db)) return catalogueRefused(enzymes.GetFailure());
  // The vendor tables are read as the program reads them, though the
  // search needs none: a file the program refuses is refused here too.
  VendorRecords vendors;
  if (!vendors.Load(db)) return catalogueRefused(vendors.GetFailure());

  // The reader says why a file cannot be read, as the program's load
  // message does; its log line would say it a second time.
  QLoggingCategory::setFilterRules(QString::fromLatin1(lcSequenceFiles().categoryName()) + ".debug=false");
  const std::string shownFile = rb::ShownEscaped(sequenceFile.string());
  DNASeqLoader loader(std::make_shared<rb::FolderItem>(sequenceFile));
  if (!loader.GetFailure().empty()) return fail("cannot read " + shownFile + ": " + loader.GetFailure());
  if (loader.GetCount() < 1) return fail("no sequence in " + shownFile);
  if (loader.GetCount() < record) return fail("no record " + std::to_string(record) + " in " + shownFile);
  const DNASequence seq(loader.GetSequence(record - 1), loader.GetName(record - 1));
  if (!loader.GetFailure().empty()) return fail("cannot read " + shownFile + ": " + loader.GetFailure());
  if (seq.Length() == 0) return fail("no sequence in " + shownFile);

  FindResultArray results;
  const auto started = std::chrono::steady_clock::now();
  Find_::Find_CutPos(seq, enzymes, circular, results);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;

  auto shown = results.MargeUnsymmetrical()->UnpackIsoschzomer();
  shown->SortName(false);
  int64_t cutCount = 0;
  uint64_t checksum = 0;
  std::string line;
  for (const FindResultPtr& r : shown->data) {
    if (r->score == 0) continue;
    line = rb::ShownEscaped(r->info->GetNameWithCC()) + "\t" + std::to_string(r->score) + "\t";
    bool first = true;
    for (const auto& [position, met] : cutsOf(*r, seq.Length(), circular)) {
      if (!first) line += ' ';
      line += std::to_string(position);
      if (met) line += '*';
      first = false;
      checksum = checksum * 1000003u + static_cast<uint64_t>(position) * 2 + (met ? 1 : 0);
      ++cutCount;
    }
    std::cout << line << "\n";
  }
  std::cout.flush();
  std::cerr << "cuts: " << cutCount << " checksum: " << checksum << "\n";
  std::fprintf(stderr, "search seconds: %.3f\n", seconds.count());
  return 0;
}
