// The rules by which a list window's markers change: the M key's toggle at
// a pixel column, the cuts of an enzyme added as markers, and the shift of
// every marker when the sequence gets a new origin. A marker p lies after
// base p, as a cut does.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class FindResult;

namespace MarkerRules {

// Toggles a marker at pos, markers being told apart by their pixel column
// (columnOf) at the present zoom: the first marker in pos's column is
// removed; else pos is inserted before the first marker right of it. Keeps
// an ascending list ascending.
void Toggle(std::vector<int32_t>& markers, int32_t pos, const std::function<int(int32_t)>& columnOf);

// Adds every cut of the result (a dual cut's second cut too) that lies on a
// molecule of seqLength bases, where the search's placement puts it; sorts
// and drops repeated values; true when the number of markers changed.
bool AddCuts(std::vector<int32_t>& markers, const FindResult& result, int32_t seqLength, bool circular);

// Moves every marker for a sequence whose present first base becomes base
// origin + 1 (a negative origin turns a rotation back), wrapping within 0 to
// length, and sorts. An origin of the whole length is no rotation: it moves
// nothing.
void ShiftOrigin(std::vector<int32_t>& markers, int32_t origin, int32_t length);

}  // namespace MarkerRules
