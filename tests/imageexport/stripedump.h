// A stripe as lines of text, for comparing layouts with what they should
// be: "x,y text" for each text in drawing order, in grid units, with " _"
// after an underlined text, " @code" after one not placed by its top-left
// corner and " #RRGGBB" after one that is not black.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "vector/cstringshape.h"
#include "vector/cvectorgraphics.h"

namespace imagetest {

inline std::string GridNumber(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

inline std::vector<std::string> TextDump(const CVectorGraphics& stripe) {
  std::vector<std::string> dump;
  for (int i = 0; i < stripe.Count(); ++i) {
    const auto* text = dynamic_cast<const CStringShape*>(stripe.Item(i).get());
    if (text == nullptr) {
      dump.push_back("not a text: member " + std::to_string(i));
      continue;
    }
    std::string line = GridNumber(text->X()) + "," + GridNumber(text->Y()) + " " + text->Text();
    if (text->Underline()) line += " _";
    if (text->Alignment() != ShapeAlignLeft + ShapeAlignTop) line += " @" + std::to_string(text->Alignment());
    if (text->FillColor() != rb::kBlack || text->Fill() != 100) {
      char colour[16];
      std::snprintf(colour, sizeof colour, " #%06X", unsigned(text->FillColor().ToInteger()));
      line += colour;
    }
    dump.push_back(line);
  }
  return dump;
}

}  // namespace imagetest
