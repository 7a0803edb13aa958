// orvane-digest: the site search from the command line, for checks and
// timings; a tool beside the application, not in it.
//
//   orvane-digest [--circular] [--record N] [--db FILE] SEQUENCE-FILE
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
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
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

int usage() {
  std::cerr << "usage: orvane-digest [--circular] [--record N] [--db FILE] SEQUENCE-FILE\n";
  return 2;
}

int fail(const std::string& message) {
  std::cerr << "orvane-digest: " << message << "\n";
  return 1;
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
  bool circular = false;
  int32_t record = 1;
  std::filesystem::path database = std::filesystem::path(rb::ApplicationFolder()) / "enzyme.dat";
  std::filesystem::path sequenceFile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--circular") {
      circular = true;
    } else if (arg == "--record" && i + 1 < argc) {
      const std::string_view number = argv[++i];
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), record);
      if (error != std::errc() || end != number.data() + number.size() || record < 1) return usage();
    } else if (arg == "--db" && i + 1 < argc) {
      database = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && sequenceFile.empty()) {
      sequenceFile = arg;
    } else {
      return usage();
    }
  }
  if (sequenceFile.empty()) return usage();

  std::string error;
  if (!BindTandrel(error)) return fail("cannot load the nucleotide plug-in: " + error);

  const CatalogueConnection connection = ConnectCatalogue(database, ORVANE_DB_KEY_VALUE);
  const std::shared_ptr<rb::Database>& db = connection.db;
  EnzymeArray enzymes;
  const auto catalogueRefused = [&](const std::string& why) {
    return fail("cannot read the enzyme catalogue " + rb::ControlsEscaped(database.string()) + ": " +
                rb::ControlsEscaped(why));
  };
  if (!db) return catalogueRefused(connection.failure);
  if (!enzymes.Load(db)) return catalogueRefused(enzymes.GetFailure());
  // The vendor tables are read as the program reads them, though the
  // search needs none: a file the program refuses is refused here too.
  VendorRecords vendors;
  if (!vendors.Load(db)) return catalogueRefused(vendors.GetFailure());

  // The reader says why a file cannot be read, as the program's load
  // message does.
  const std::string shownFile = rb::ControlsEscaped(sequenceFile.string());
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
    line = rb::ControlsEscaped(r->info->GetNameWithCC()) + "\t" + std::to_string(r->score) + "\t";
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
