// Enzyme::Load and Enzyme::Save: one catalogue entry as one record of the
// enzymeData table.
#include <string>
#include <utility>
#include <vector>

#include "core/enzyme.h"
#include "enzymedb/cenzyme_data.h"
#include "foundation/tandrel.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"

namespace {

// Limits of a record's values, far beyond every real enzyme (sites of a few
// dozen bases, cuts and methylation contexts a few dozen bases beside them)
// and far inside what the search and the windows can hold: the site length
// and a context's reach size the search's padding, and cut offsets are added
// to sequence positions.
constexpr int32_t kMaxSiteLength = 1000;
constexpr int64_t kMaxReach = 1000;  // bases beside the site

constexpr int32_t kKnownFlags =
    Enzyme::FlagSymmetrical | Enzyme::FlagDualCut | Enzyme::FlagIsoschizomer | Enzyme::FlagNonKey;

bool isBaseCode(unsigned char code) { return code >= 1 && code <= 15; }

// Why column's codes are no bases: the first code that is none, and its
// base; "" when every code is a base.
std::string nonBaseCode(const std::string& column, const std::string& codes) {
  for (size_t i = 0; i < codes.size(); ++i) {
    const auto code = static_cast<unsigned char>(codes[i]);
    if (!isBaseCode(code))
      return column + " holds code " + rb::Str(static_cast<int>(code)) + " at base " +
             rb::Str(static_cast<int64_t>(i) + 1) + ", which is no base";
  }
  return {};
}

// A cut offset counts site bases from the site's first base: 0 lies before
// the site, seq_length after it.
bool cutWithinReach(int32_t cut, int32_t siteLength) { return cut >= -kMaxReach && cut <= siteLength + kMaxReach; }

// The search looks an entry up by its key alone: a key that is not the code
// of the site's own triplet at key_pos would never meet the site.
bool keyMatchesSite(const Enzyme& e) {
  const std::string codons = DNASeq3_SeqNumsToNumber3s(e.seq_nums);
  return e.key == static_cast<unsigned char>(codons[static_cast<size_t>(e.key_pos) - 1]);
}

// The values the search and the windows rely on: the key triplet inside the
// site and coded as the site has it, a site of base codes, cuts beside the
// site, methylation contexts that hold the site at their offset with little
// around it, flags of known bits only, and a pair that is not the entry
// itself (a pair naming no record is refused once every record is read).
// The first value that breaks them, named by its column, with why; "" when
// the entry holds none.
std::string unsearchableValue(const Enzyme& e) {
  const std::string length = rb::Str(e.seq_length);
  if (e.seq_length < 1) return "seq_nums is empty";
  if (e.seq_length > kMaxSiteLength) return "seq_nums holds " + length + " bases, more than " + rb::Str(kMaxSiteLength);
  if (std::string bases = nonBaseCode("seq_nums", e.seq_nums); !bases.empty()) return bases;
  if (e.key_pos < 1 || static_cast<int64_t>(e.key_pos) + 2 > e.seq_length)
    return "key_pos " + rb::Str(e.key_pos) + " puts the key triplet outside the site of " + length + " bases";
  if (!keyMatchesSite(e))
    return "key " + rb::Str(e.key) + " is not the code of the site's triplet at key_pos " + rb::Str(e.key_pos);
  if ((e.flags & ~kKnownFlags) != 0) return "flags " + rb::Str(e.flags) + " hold bits no record uses";
  if (e.unsymmetrical_pair_id == e.id) return "pair_Id " + rb::Str(e.id) + " names the record itself";
  const std::pair<const char*, int32_t> cuts[] = {{"cut_pos", e.cut_pos},
                                                  {"cut_pos2", e.cut_pos2},
                                                  {"pair_offset", e.pair_offset},
                                                  {"pair_offset2", e.pair_offset2}};
  for (const auto& [column, cut] : cuts) {
    if (!cutWithinReach(cut, e.seq_length))
      return std::string(column) + " " + rb::Str(cut) + " lies more than " + rb::Str(kMaxReach) +
             " bases beside the site";
  }
  if (e.m_met.size() != e.m_metOffset.size()) return "the methylation contexts and their offsets differ in number";
  for (size_t c = 0; c < e.m_met.size(); ++c) {
    const std::string number = rb::Str(static_cast<int64_t>(c) + 1);
    const auto contextLength = static_cast<int64_t>(e.m_met[c].size());
    const int64_t before = e.m_metOffset[c];
    const int64_t after = contextLength - before - e.seq_length;
    const std::string context =
        "met" + number + " of " + rb::Str(contextLength) + " bases at met_offset" + number + " " + rb::Str(before);
    if (before < 0 || after < 0) return context + " does not hold the site";
    if (before > kMaxReach || after > kMaxReach)
      return context + " reaches more than " + rb::Str(kMaxReach) + " bases beside the site";
    if (std::string bases = nonBaseCode("met" + number, e.m_met[c]); !bases.empty()) return bases;
  }
  return {};
}

}  // namespace

bool Enzyme::Load(CEnzyme_Data& data, std::string& refusal) {
  // The table's getters keep a failed read as LastError and return "" or 0;
  // any failed read refuses the record, with the first failure's message.
  std::string readFailure;
  const auto checked = [&](auto value) {
    if (data.LastError() && readFailure.empty()) readFailure = data.LastError()->Message();
    return value;
  };

  id = checked(data.Id());
  const bool idRead = readFailure.empty();
  const bool nameHeld = checked(data.HoldsName());
  SetName(checked(data.Name()));
  seq_nums = checked(data.SeqNums());
  seq_length = static_cast<int32_t>(seq_nums.size());
  key = checked(data.Key());
  key_pos = checked(data.KeyPos());
  cut_pos = checked(data.CutPos());
  cut_pos2 = checked(data.CutPos2());
  flags = checked(data.Flags());
  unsymmetrical_pair_id = checked(data.PairId());
  pair_offset = checked(data.PairOffset());
  pair_offset2 = checked(data.PairOffset2());
  seq_text = checked(data.SeqText());
  data.GetDam(dam);
  checked(0);
  data.GetDcm(dcm);
  checked(0);
  SetCC(checked(data.CC()));
  star = checked(data.StarActivity());
  m_met = data.GetMet(m_metOffset);
  checked(0);

  // A refusal names the record by its id, and by its name where that was
  // read, never by its place in the table: ids are what the pairs, the
  // groups and the catalogue's sources use.
  const auto refuse = [&](const std::string& why) {
    refusal = idRead ? RecordRefusal(why) : "an enzyme record was refused: " + why;
    return false;
  };
  if (!readFailure.empty()) return refuse(readFailure);
  // A record without a name would be listed as a row no one can tell; so
  // would one whose name shows as nothing (a vertical tab, a no-break or
  // zero-width space) or reads as another's ('EcoRI ' or 'Eco\u202eIR'
  // beside 'EcoRI').
  if (!nameHeld) return refuse("name holds no value");
  if (!rb::ShowsAsItself(name))
    return refuse("name holds the text " + CAccessDatabase::ShownText(name) + ", which is no name");

  // The site test and the separation read the key triplet and every site
  // base from key_pos on, the search pads the molecule by the reach of sites
  // and contexts, and cut offsets are added to positions: a record whose
  // values would make them read past a site or overflow is refused.
  if (const std::string unsearchable = unsearchableValue(*this); !unsearchable.empty()) return refuse(unsearchable);

  m_isoschizomers.clear();
  if (IsKeyIsoshizomer()) {
    // Placeholders carrying only the member ids; the catalogue points them
    // at its own entries once every record is read. A member list that
    // cannot be read, or lists no member, refuses the record like any other
    // failed read: the members, which are not searched themselves, would
    // vanish from results.
    const std::vector<int32_t> memberIds = data.GetIsoschizomers();
    if (data.LastError()) return refuse(data.LastError()->Message());
    if (memberIds.empty()) {
      const bool held = data.HoldsIsoschizomers();
      if (data.LastError()) return refuse(data.LastError()->Message());
      return refuse(held ? "isoschizomers holds the text " + CAccessDatabase::ShownText("") + ", which names no member"
                         : "isoschizomers holds no value");
    }
    for (const int32_t memberId : memberIds) {
      auto placeholder = std::make_shared<Enzyme>();
      placeholder->id = memberId;
      m_isoschizomers.push_back(std::move(placeholder));
      rb::YieldToScheduler();
    }
  }
  refusal.clear();
  return true;
}

std::string Enzyme::RecordRefusal(std::string_view why) const {
  std::string record = "enzyme record " + rb::Str(id);
  if (rb::ShowsAsItself(name)) record += " (" + CAccessDatabase::ShownStored(name) + ")";
  return record + " was refused: " + std::string(why);
}

void Enzyme::Save(CEnzyme_Data& data) const {
  const RecordKey recordKey(id);
  data.NewRecord(recordKey);
  if (data.LastError()) return;
  data.Name(id, GetNameOnly());
  data.SeqNums(id, seq_nums);
  data.Key(id, key);
  data.KeyPos(id, key_pos);
  data.CutPos(id, cut_pos);
  data.CutPos2(id, cut_pos2);
  data.Flags(id, flags);
  data.PairId(id, unsymmetrical_pair_id);
  data.PairOffset(id, pair_offset);
  data.PairOffset2(id, pair_offset2);
  data.SeqText(id, seq_text);
  data.SetDam(recordKey, dam);
  data.SetDcm(recordKey, dcm);
  data.CC(id, GetCC());
  data.StarActivity(id, star);
  data.SetMet(recordKey, m_met, m_metOffset);
  if (IsKeyIsoshizomer()) {
    std::vector<int32_t> memberIds;
    memberIds.reserve(m_isoschizomers.size());
    for (const EnzymePtr& member : m_isoschizomers) {
      memberIds.push_back(member->id);
      rb::YieldToScheduler();
    }
    data.SetIsoschizomers(recordKey, memberIds);
  }
  data.Commit(recordKey);
}
