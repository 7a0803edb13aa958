/*
 * Lays out the enzymeData table and turns typed reads and writes into the base class's getters and
 * setters, addressed by column name. Create builds the table from the column constants, while most
 * accessors spell the same names as literals, so a renamed column must change in both places.
 * Writers fill a pending record, which needs NewRecord before them and Commit after them to reach
 * the table; readers use the record under the cursor that a selection left. Lists are packed as
 * TAB-joined text, except the methylation contexts, which spread over numbered column pairs.
 */
#include "enzymedb/cenzyme_data.h"

#include <charconv>

#include "enzymedb/tablecolumns.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"

namespace {

constexpr const char* kTable = "enzymeData";
constexpr CColumnDef kKey{"id", "integer"};
// The data columns in table order; met1..met8 and met_offset1..8 follow
// star_activity, isoschizomers comes last.
constexpr CColumnDef kLeadingColumns[] = {
    {"name", "text"},
    {"seq_nums", "blob"},
    {"key", "integer"},
    {"key_pos", "integer"},
    {"cut_pos", "integer"},
    {"cut_pos2", "integer"},
    {"flags", "integer"},
    {"pair_Id", "integer"},
    {"pair_offset", "integer"},
    {"pair_offset2", "integer"},
    {"seq_text", "text"},
    {"dam", "text"},
    {"dcm", "text"},
    {"cc", "text"},
    {"star_activity", "text"},
};
constexpr CColumnDef kMetColumnDefs[] = {
    {"met1", "blob"}, {"met2", "blob"}, {"met3", "blob"}, {"met4", "blob"},
    {"met5", "blob"}, {"met6", "blob"}, {"met7", "blob"}, {"met8", "blob"},
};
constexpr CColumnDef kMetOffsetColumnDefs[] = {
    {"met_offset1", "integer"}, {"met_offset2", "integer"}, {"met_offset3", "integer"}, {"met_offset4", "integer"},
    {"met_offset5", "integer"}, {"met_offset6", "integer"}, {"met_offset7", "integer"}, {"met_offset8", "integer"},
};
constexpr CColumnDef kIsoschizomers{"isoschizomers", "text"};

// GetMet and SetMet index both arrays with one counter up to kMetColumns, so a shorter array would
// be read past its end and a longer one would have columns that neither method touches.
static_assert(std::size(kMetColumnDefs) == CEnzyme_Data::kMetColumns);
static_assert(std::size(kMetOffsetColumnDefs) == CEnzyme_Data::kMetColumns);

// A plain decimal integer with an optional sign that fits 32 bits.
bool ParseId(std::string_view text, int32_t& id) {
  std::string_view digits = text;
  // std::from_chars takes a leading minus but no plus, so one plus is removed first: "+12" gives
  // 12, while "+" alone and "++5" are refused by the next line.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || digits.front() == '+') return false;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  // Both tests are needed: "12a" parses as 12 without an error but stops before the end, and
  // 2147483648 is consumed whole but reported as out of range.
  return error == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

// Takes the same key constant as Create, so an opened and a created table agree on the key type,
// on which NewRecord's failure value depends (-1 here).
void CEnzyme_Data::Open(std::shared_ptr<rb::Database> db) {
  CAccessDatabase::Open(std::move(db), kTable, kKey.name, kKey.type);
}

bool CEnzyme_Data::Create(std::shared_ptr<rb::Database> db) {
  // Joins the four parts in table order, 15 + 8 + 8 + 1 = 32 data columns. The key column is
  // passed separately and must not be in the list.
  std::vector<CColumnDef> columns(std::begin(kLeadingColumns), std::end(kLeadingColumns));
  columns.insert(columns.end(), std::begin(kMetColumnDefs), std::end(kMetColumnDefs));
  columns.insert(columns.end(), std::begin(kMetOffsetColumnDefs), std::end(kMetOffsetColumnDefs));
  columns.push_back(kIsoschizomers);
  return CreateTable(*this, std::move(db), kTable, kKey, columns);
}

// The id has no writer, since it is the key a record gets from NewRecord.
int32_t CEnzyme_Data::Id() { return GetIntegerValue("id"); }
std::string CEnzyme_Data::Name() { return GetValue("name"); }
bool CEnzyme_Data::HoldsName() { return HoldsValue("name"); }
void CEnzyme_Data::Name(int32_t id, std::string_view value) { SetValue(id, "name", value); }
std::string CEnzyme_Data::SeqNums() { return GetRequiredBlobValue("seq_nums"); }
void CEnzyme_Data::SeqNums(int32_t id, std::string_view value) { SetBlobValue(id, "seq_nums", value); }
int32_t CEnzyme_Data::Key() { return GetIntegerValue("key"); }
void CEnzyme_Data::Key(int32_t id, int32_t value) { SetIntegerValue(id, "key", value); }
int32_t CEnzyme_Data::KeyPos() { return GetIntegerValue("key_pos"); }
void CEnzyme_Data::KeyPos(int32_t id, int32_t value) { SetIntegerValue(id, "key_pos", value); }
int32_t CEnzyme_Data::CutPos() { return GetIntegerValue("cut_pos"); }
void CEnzyme_Data::CutPos(int32_t id, int32_t value) { SetIntegerValue(id, "cut_pos", value); }
int32_t CEnzyme_Data::CutPos2() { return GetIntegerValue("cut_pos2"); }
void CEnzyme_Data::CutPos2(int32_t id, int32_t value) { SetIntegerValue(id, "cut_pos2", value); }
int32_t CEnzyme_Data::Flags() { return GetIntegerValue("flags"); }
void CEnzyme_Data::Flags(int32_t id, int32_t value) { SetIntegerValue(id, "flags", value); }
int32_t CEnzyme_Data::PairId() { return GetIntegerValue("pair_Id"); }
void CEnzyme_Data::PairId(int32_t id, int32_t value) { SetIntegerValue(id, "pair_Id", value); }
int32_t CEnzyme_Data::PairOffset() { return GetIntegerValue("pair_offset"); }
void CEnzyme_Data::PairOffset(int32_t id, int32_t value) { SetIntegerValue(id, "pair_offset", value); }
int32_t CEnzyme_Data::PairOffset2() { return GetIntegerValue("pair_offset2"); }
void CEnzyme_Data::PairOffset2(int32_t id, int32_t value) { SetIntegerValue(id, "pair_offset2", value); }
std::string CEnzyme_Data::SeqText() { return GetValue("seq_text"); }
void CEnzyme_Data::SeqText(int32_t id, std::string_view value) { SetValue(id, "seq_text", value); }
std::string CEnzyme_Data::CC() { return GetValue("cc"); }
void CEnzyme_Data::CC(int32_t id, std::string_view value) { SetValue(id, "cc", value); }
std::string CEnzyme_Data::StarActivity() { return GetValue("star_activity"); }
void CEnzyme_Data::StarActivity(int32_t id, std::string_view value) { SetValue(id, "star_activity", value); }

namespace {

// Overwrites every slot, so nothing from an earlier record stays behind: items "a" and "b" with
// four slots give "a", "b", "", "". The list is taken by value so that its strings can be moved
// out.
void FillFromList(std::vector<std::string> items, std::span<std::string> values) {
  for (size_t i = 0; i < values.size(); ++i) {
    values[i] = i < items.size() ? std::move(items[i]) : std::string();
    rb::YieldToScheduler();
  }
}

}  // namespace

void CEnzyme_Data::GetDam(std::span<std::string> values) { FillFromList(SplitTabList(GetValue("dam")), values); }

void CEnzyme_Data::GetDcm(std::span<std::string> values) { FillFromList(SplitTabList(GetValue("dcm")), values); }

// Position carries meaning: "" followed by "x" is stored as a TAB and then x, so x stays in the
// second slot instead of moving up to the first.
void CEnzyme_Data::SetDam(const RecordKey& key, std::span<const std::string> values) {
  SetValue(key, "dam", JoinTabList(values));
}

void CEnzyme_Data::SetDcm(const RecordKey& key, std::span<const std::string> values) {
  SetValue(key, "dcm", JoinTabList(values));
}

// With met1 and met2 filled and met3 empty, two contexts come back and met_offset3 is not read.
// The result may be cut short by a failure, so callers need LastError to tell that from a complete
// list.
std::vector<std::string> CEnzyme_Data::GetMet(std::vector<int32_t>& offsets) {
  std::vector<std::string> sites;
  offsets.clear();
  for (int n = 0; n < kMetColumns; ++n) {
    std::string site = GetRequiredBlobValue(kMetColumnDefs[n].name);
    if (site.empty()) break;  // a failed read gives "" too, its failure kept
    const int32_t offset = GetIntegerValue(kMetOffsetColumnDefs[n].name);
    // The offset alone cannot show a failed read. Leaving before either push_back keeps both lists
    // the same length.
    if (LastError()) break;
    sites.push_back(std::move(site));
    offsets.push_back(offset);
    rb::YieldToScheduler();
  }
  return sites;
}

// Three sites with two offsets fill met1 to met3 with the third offset 0, then met4 to met8 become
// empty. The empty blobs matter, as GetMet ends quietly at one but treats NULL as a failure. An
// empty site in the middle would hide the sites after it from GetMet.
void CEnzyme_Data::SetMet(const RecordKey& key, std::span<const std::string> sites, std::span<const int32_t> offsets) {
  for (size_t n = 0; n < static_cast<size_t>(kMetColumns); ++n) {
    bool filled = n < sites.size();
    SetBlobValue(key, kMetColumnDefs[n].name, filled ? std::string_view(sites[n]) : std::string_view());
    SetIntegerValue(key, kMetOffsetColumnDefs[n].name, filled && n < offsets.size() ? offsets[n] : 0);
    rb::YieldToScheduler();
  }
}

// A list of 12, 7, x and 9 returns 12 and 7 with x named in LastError, so a short result must be
// checked there. No table read follows SetLastError, so the failure is still in place on return.
std::vector<int32_t> CEnzyme_Data::GetIsoschizomers() {
  std::vector<int32_t> ids;
  for (const std::string& item : SplitTabList(GetValue(kIsoschizomers.name))) {
    int32_t id = 0;
    if (!ParseId(item, id)) {
      // The ids after it would be lost: members are found through this list.
      SetLastError(std::make_shared<rb::RuntimeException>(std::string(kIsoschizomers.name) + " holds " +
                                                          ShownText(item) + ", which is no id"));
      break;
    }
    ids.push_back(id);
    rb::YieldToScheduler();
  }
  return ids;
}

bool CEnzyme_Data::HoldsIsoschizomers() { return HoldsValue(kIsoschizomers.name); }

// The TAB goes before each id but the first, because a trailing one could read back as an empty
// item, which ParseId refuses. No ids gives an empty text.
void CEnzyme_Data::SetIsoschizomers(const RecordKey& key, std::span<const int32_t> ids) {
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) text += '\t';
    text += rb::Str(ids[i]);
    rb::YieldToScheduler();
  }
  SetValue(key, kIsoschizomers.name, text);
}
