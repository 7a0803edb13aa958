// IInfoWdw_Image: what the information window's image builder
// (cinfowdw_image.h) reads of the window: the enzymes of its current group,
// their catalogue comments and language, the topology, and the group's
// fragment-length table. The builder knows nothing else of the window; the
// map image's cut row comes through the window's IMapRowDraw.
//
// Indices count from 0 and stay inside the counts the source gives:
// enzymes 0 to iwiCount() - 1, positions 0 to iwiLengthCount() - 1, and
// fragments 0 to iwiLengthCount() on a linear molecule, 0 to
// iwiLengthCount() - 1 on a circular one (no fragment without a cut). A
// source answers the same question the same way throughout one save.
#pragma once

#include <cstdint>
#include <string>

class Enzyme;
class FindResult;

class IInfoWdw_Image {
 public:
  virtual ~IInfoWdw_Image() = default;

  virtual int32_t iwiCount() = 0;
  virtual const FindResult& iwiResult(int32_t i) = 0;
  // The enzyme of iwiResult(i).
  virtual const Enzyme& iwiEnzyme(int32_t i) = 0;
  // The catalogue's comment on enzyme i; "" for none.
  virtual std::string iwiEnzymeComment(int32_t i) = 0;
  virtual bool iwiIsEnglish() = 0;
  virtual bool iwiIsCircular() = 0;
  // The distinct cut positions of the group, second cuts included,
  // ascending.
  virtual int32_t iwiLengthCount() = 0;
  virtual int32_t iwiLength(int32_t i) = 0;
  // Fragment sizes in sequence order (the one across the origin last), and
  // the same sizes largest first.
  virtual int32_t iwiSize(int32_t i) = 0;
  virtual int32_t iwiSortedSize(int32_t i) = 0;
  // The marks of the enzymes cutting at position i, in group order; "" in a
  // group of one.
  virtual std::string iwiLengthStr(int32_t i) = 0;
};
