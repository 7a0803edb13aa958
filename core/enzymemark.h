// The mark that stands for an enzyme of a group wherever the group's
// enzymes share a table, a map or an image: "a" to "z" for the first 26
// enzymes, "*" for every later one, and no mark at all in a group of one.
#pragma once

#include <cstdint>
#include <string>

// The mark of the enzyme at group index `index` in a group of `count`.
inline std::string EnzymeMark(int32_t index, int32_t count) {
  if (count == 1) return {};
  return index < 26 ? std::string(1, static_cast<char>('a' + index)) : std::string("*");
}
