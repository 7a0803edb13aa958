// The isoschizomer groups of a catalogue read whole, checked enzyme by
// enzyme before the groups are pointed at the entries. The two records of an
// unsymmetrical pair are one enzyme: both are keys, both members or neither;
// the key's two records list the same members, and a member is listed by
// one of its records, its other orientation flagged a member alongside (as
// the catalogue's writer stores them).
#pragma once

#include <string>

class EnzymeArray;

// Why the groups cannot be shown as stored, as the refusal of the first
// record that breaks them: an id in a list that is no record flagged as a
// member, a member reached from two groups or twice from one, a key of a
// pair whose records list different members, a record flagged as a member
// that no group lists; "" when every group holds. Runs in one pass over the
// catalogue and its lists; the pairs must have been found naming each other.
std::string IsoschizomerGroupFailure(const EnzymeArray& enzymes);
