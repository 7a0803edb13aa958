#include "core/isoschizomergroups.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "core/enzymearray.h"
#include "enzymedb/caccessdatabase.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"

namespace {

enum class Role { kNone, kKey, kMember };

Role roleOf(const Enzyme& e) {
  if (!e.IsIsoschizomer()) return Role::kNone;
  return e.IsKeyIsoshizomer() ? Role::kKey : Role::kMember;
}

const char* roleText(Role role) {
  switch (role) {
    case Role::kKey:
      return "the key of a group";
    case Role::kMember:
      return "a member of a group";
    case Role::kNone:
      break;
  }
  return "no isoschizomer";
}

// An enzyme is known by its first record: a palindromic record's own id, the
// lower id of a pair.
int32_t enzymeOf(const Enzyme& e) { return e.IsSymmetrical() ? e.id : std::min(e.id, e.unsymmetrical_pair_id); }

// A record as a refusal names another: "358 (FspI)".
std::string named(const Enzyme& e) { return rb::Str(e.id) + " (" + CAccessDatabase::ShownStored(e.GetName()) + ")"; }

// How a member enzyme was reached: from the group of which key enzyme, first
// by which key record, by how many of the key's records, and last by which
// record of the key and of the member.
struct Reach {
  int32_t keyEnzyme = 0;
  const Enzyme* firstKey = nullptr;
  const Enzyme* firstMember = nullptr;
  int32_t listings = 0;
  const Enzyme* lastKey = nullptr;
  const Enzyme* lastMember = nullptr;
};

using RecordsById = std::unordered_map<int32_t, const Enzyme*>;

const Enzyme* find(const RecordsById& records, int32_t id) {
  const auto found = records.find(id);
  return found == records.end() ? nullptr : found->second;
}

// The two records of a pair are one enzyme, in one group or none, and both
// its keys or both its members: a pair half in a group was shown twice (the
// half outside searched on its own) or with its members only in one
// orientation.
std::string pairRoleFailure(const EnzymeArray& enzymes, const RecordsById& records) {
  for (int32_t i = 0; i < enzymes.GetCount(); ++i) {
    rb::YieldToScheduler();
    const Enzyme& e = *enzymes.GetData(i);
    if (e.IsSymmetrical() || e.id < e.unsymmetrical_pair_id) continue;
    const Enzyme* other = find(records, e.unsymmetrical_pair_id);
    if (other == nullptr || roleOf(*other) == roleOf(e)) continue;
    return e.RecordRefusal("flags " + rb::Str(e.flags) + " mark " + roleText(roleOf(e)) +
                           " while its other orientation, record " + rb::Str(other->id) + ", is " +
                           roleText(roleOf(*other)));
  }
  return {};
}

// Follows every key record's list, member by member, into `reached` (by
// member enzyme); the refusal of the first list that names what is no member
// or a member already reached from another group or from this list.
std::string listFailure(const EnzymeArray& enzymes, const RecordsById& records,
                        std::unordered_map<int32_t, Reach>& reached) {
  for (int32_t i = 0; i < enzymes.GetCount(); ++i) {
    rb::YieldToScheduler();
    const Enzyme& key = *enzymes.GetData(i);
    if (!key.IsKeyIsoshizomer()) continue;
    const int32_t keyEnzyme = enzymeOf(key);
    for (int32_t m = 0; m < key.GetIsoschiozmerCount(); ++m) {
      rb::YieldToScheduler();
      const int32_t memberId = key.GetIsoschizomer(m)->id;
      const std::string holdsId = "isoschizomers holds " + rb::Str(memberId);
      const Enzyme* member = find(records, memberId);
      if (member == nullptr) return key.RecordRefusal(holdsId + ", which no record has");
      if (member == &key) return key.RecordRefusal(holdsId + ", the record itself");
      // A key listed as a member would make groups hold each other in a loop.
      if (roleOf(*member) == Role::kKey) return key.RecordRefusal(holdsId + ", which keeps a group of its own");
      const std::string holds = "isoschizomers holds " + named(*member);
      // A record not flagged as a member is searched on its own as well.
      if (roleOf(*member) == Role::kNone)
        return key.RecordRefusal(holds + ", whose flags " + rb::Str(member->flags) + " mark no member of a group");
      const auto [place, first] =
          reached.try_emplace(enzymeOf(*member), Reach{keyEnzyme, &key, member, 1, &key, member});
      if (first) continue;
      Reach& reach = place->second;
      if (reach.keyEnzyme != keyEnzyme)
        return key.RecordRefusal(holds + ", which the group of record " + named(*reach.firstKey) + " holds as well");
      if (reach.lastKey == &key) {
        return key.RecordRefusal(reach.lastMember == member
                                     ? holds + " twice"
                                     : holds + " and its other orientation " + rb::Str(reach.lastMember->id));
      }
      ++reach.listings;
      reach.lastKey = &key;
      reach.lastMember = member;
    }
  }
  return {};
}

// Every member enzyme is reached, and from each record of its key: the
// refusal of the first member record that no group lists, or of the key
// record that leaves out what its other orientation lists.
std::string unreachedFailure(const EnzymeArray& enzymes, const RecordsById& records,
                             const std::unordered_map<int32_t, Reach>& reached) {
  for (int32_t i = 0; i < enzymes.GetCount(); ++i) {
    rb::YieldToScheduler();
    const Enzyme& e = *enzymes.GetData(i);
    if (roleOf(e) != Role::kMember || enzymeOf(e) != e.id) continue;
    const auto place = reached.find(e.id);
    // A member is not searched itself: outside every group it vanished.
    if (place == reached.end())
      return e.RecordRefusal("flags " + rb::Str(e.flags) + " mark a member of a group, but no group holds it");
    const Reach& reach = place->second;
    const Enzyme& key = *reach.firstKey;
    if (key.IsSymmetrical() || reach.listings == 2) continue;
    if (const Enzyme* otherKey = find(records, key.unsymmetrical_pair_id); otherKey != nullptr) {
      return otherKey->RecordRefusal("isoschizomers leaves out " + named(*reach.firstMember) +
                                     ", which its other orientation, record " + rb::Str(key.id) + ", holds");
    }
  }
  return {};
}

}  // namespace

std::string IsoschizomerGroupFailure(const EnzymeArray& enzymes) {
  // Records by id, the first of an id as EnzymeArray::FindById finds it.
  RecordsById records;
  records.reserve(static_cast<size_t>(enzymes.GetCount()));
  for (int32_t i = 0; i < enzymes.GetCount(); ++i) {
    const Enzyme& e = *enzymes.GetData(i);
    records.try_emplace(e.id, &e);
  }
  std::string failure = pairRoleFailure(enzymes, records);
  std::unordered_map<int32_t, Reach> reached;
  if (failure.empty()) failure = listFailure(enzymes, records, reached);
  if (failure.empty()) failure = unreachedFailure(enzymes, records, reached);
  return failure;
}
