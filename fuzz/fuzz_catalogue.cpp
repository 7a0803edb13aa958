// Catalogue records with arbitrary values: a few entries written into an
// in-memory enzyme database by the record writer, read back as the
// program reads enzyme.dat, then a short sequence searched with them on both
// topologies and carried through everything the windows build from a search
// (pairs joined, groups unpacked and packed, the orders, the per-cut split).
// Values are drawn mostly near real ones, so that records load and sites are
// found, and sometimes from the whole 32-bit range. Beyond not crashing,
// every run checks: a palindromic enzyme's cut number is the number of its
// cuts placed on the molecule, the split lists every placed cut, and every
// split cut lies on the molecule.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/dnasequence.h"
#include "core/enzymearray.h"
#include "core/find_.h"
#include "core/findresultarray.h"
#include "enzymedb/cenzyme_data.h"
#include "enzymedb/cenzyme_helpdata.h"
#include "foundation/tandrel.h"
#include "framework/realsqldatabase.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// Mostly a value in [low, high], sometimes any 32-bit value.
int32_t nearOrAny(FuzzedDataProvider& in, int32_t low, int32_t high) {
  return in.ConsumeIntegralInRange<int>(0, 7) == 0 ? in.ConsumeIntegral<int32_t>()
                                                   : in.ConsumeIntegralInRange<int32_t>(low, high);
}

// Mostly nucleotide codes (1..15), sometimes any byte.
std::string codes(FuzzedDataProvider& in, size_t maxLength) {
  std::string out = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(0, maxLength));
  const bool anyByte = in.ConsumeIntegralInRange<int>(0, 7) == 0;
  if (!anyByte) {
    for (char& c : out) c = static_cast<char>(1 + static_cast<unsigned char>(c) % 15);
  }
  return out;
}

EnzymePtr entry(FuzzedDataProvider& in) {
  auto e = std::make_shared<Enzyme>();
  e->id = in.ConsumeIntegralInRange<int32_t>(0, 7);
  e->SetName(in.ConsumeRandomLengthString(8));
  e->unsymmetrical_pair_id = in.ConsumeIntegralInRange<int32_t>(-1, 7);
  e->flags = in.ConsumeIntegralInRange<int32_t>(0, 15);
  e->seq_nums = codes(in, 16);
  e->seq_length = static_cast<int32_t>(e->seq_nums.size());
  e->SetupKey();
  if (in.ConsumeBool()) {
    e->key_pos = nearOrAny(in, 0, 16);
    e->key = nearOrAny(in, 0, 0x8F);
  }
  e->cut_pos = nearOrAny(in, -30, 40);
  e->cut_pos2 = nearOrAny(in, -30, 40);
  e->pair_offset = nearOrAny(in, -30, 40);
  e->pair_offset2 = nearOrAny(in, -30, 40);
  const int contexts = in.ConsumeIntegralInRange<int>(0, 3);
  for (int c = 0; c < contexts; ++c) {
    std::string context = codes(in, 24);
    if (context.empty()) break;  // the table stops at the first empty context
    e->m_met.push_back(std::move(context));
    e->m_metOffset.push_back(nearOrAny(in, -4, 12));
  }
  if (e->IsKeyIsoshizomer()) {
    const int members = in.ConsumeIntegralInRange<int>(0, 3);
    for (int m = 0; m < members; ++m) {
      auto member = std::make_shared<Enzyme>();
      member->id = in.ConsumeIntegralInRange<int32_t>(0, 7);
      e->AddIsoschizomer(std::move(member));
    }
  }
  return e;
}

// The cuts of one result that lie on the molecule.
int32_t placedCuts(const FindResult& r, int32_t length, bool circular) {
  int32_t count = 0;
  int32_t place = 0;
  for (int32_t k = 0; k < r.GetPosCount(); ++k) {
    if (FindResultArray::PlaceCut(r.GetPos(k), length, circular, place)) ++count;
    if (r.isDual && FindResultArray::PlaceCut(int64_t{r.GetPos(k)} + r.dualOffset, length, circular, place)) ++count;
  }
  return count;
}

void searchWith(EnzymeArray& catalogue, const DNASequence& seq, bool circular) {
  FindResultArray results;
  Find_::Find_CutPos(seq, catalogue, circular, results);
  const int32_t length = seq.Length();
  int64_t placed = 0;
  for (const FindResultPtr& r : results.data) {
    const int32_t cuts = placedCuts(*r, length, circular);
    if (r->info->IsSymmetrical()) check(r->score == cuts);
    placed += cuts;
  }
  const auto split = results.Separate(length, circular);
  check(static_cast<int64_t>(split->data.size()) == placed);
  for (const FindResultPtr& cut : split->data) {
    const int32_t p = cut->GetPos(0);
    check(circular ? p >= 0 && p < length : p > 0 && p < length);
  }
  auto shown = results.MargeUnsymmetrical()->UnpackIsoschzomer();
  shown->SortName(true);
  shown->SortCount(false);
  shown->GetZeroCount();
  auto packed = shown->PackIsoschzomer();
  packed->SortScore();
}

// One in-memory database for every run: its tables are made once (making
// them is most of a run's time), and each run replaces their records.
std::shared_ptr<rb::Database> gDatabase;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string error;
  if (!BindTandrel(error)) std::abort();  // sequences and key separation need it
  auto db = std::make_shared<rb::REALSQLDatabase>();
  db->SetDatabaseFile(":memory:");
  EnzymeArray empty;
  if (!db->CreateDatabaseFile() || !empty.Save(db)) std::abort();
  gDatabase = db;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  for (const char* table : {"enzymeData", "helpData"}) gDatabase->SQLExecute(std::string("DELETE FROM ") + table);
  CEnzyme_Data records;
  records.Open(gDatabase);
  const int entries = in.ConsumeIntegralInRange<int>(1, 4);
  for (int i = 0; i < entries; ++i) entry(in)->Save(records);  // a repeated id is not written
  CEnzyme_HelpData links;
  links.Open(gDatabase);
  links.NewRecord(RecordKey(0));
  links.Title(0, in.ConsumeRandomLengthString(8));
  links.URL(0, in.ConsumeRandomLengthString(16));
  links.Commit(RecordKey(0));
  const DNASequence seq(in.ConsumeRandomLengthString(64), "fuzz");

  EnzymeArray catalogue;
  if (!catalogue.Load(gDatabase)) {
    check(catalogue.GetCount() == 0);
    return 0;
  }
  for (bool circular : {false, true}) searchWith(catalogue, seq, circular);
  return 0;
}
