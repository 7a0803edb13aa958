// What the image tests share: stacks of stripes whose every row can be
// recognised on a page, files read back (PNG through Qt, PICT through the
// test reader), and the texts a vector page holds.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "support/pictreader.h"
#include "vector/cstripedvg.h"
#include "vector/cvectorgraphics.h"

namespace imagetest {

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline PictFile ReadPictFile(const std::filesystem::path& path) { return ReadPict(FileBytes(path)); }

// The texts of a PICT file, in drawing order.
inline std::vector<std::string> Texts(const PictFile& pict) {
  std::vector<std::string> texts;
  for (const PictText& t : pict.texts) texts.push_back(t.macRoman);
  return texts;
}

// A stack on a grid of 10 x 20 pixels, 20 columns wide, with one stripe of
// each height; in stripe s, row r holds the text "s<s>r<r>" at column 1 and
// the stripe has a black line down column 0 through all its rows.
inline std::unique_ptr<CStripedVG> RowStack(const std::vector<int>& heights) {
  auto stack = std::make_unique<CStripedVG>();
  stack->SetXYgrid(10.0, 20.0);
  stack->SetWidth(20);
  stack->SetAlignment(4);
  for (size_t s = 0; s < heights.size(); ++s) {
    auto stripe = std::make_shared<CVectorGraphics>();
    stack->Append(stripe);
    stripe->SetHeight(heights[s]);
    stripe->SetTextFont("Monaco");
    stripe->SetTextSize(10);
    stripe->SetFill(100);
    stripe->SetFillColor(rb::RGB(0, 0, 0));
    for (int r = 0; r < heights[s]; ++r) {
      stripe->DrawString("s" + std::to_string(s) + "r" + std::to_string(r), 1, r);
    }
    stripe->SetBorder(100);
    stripe->SetBorderColor(rb::RGB(0, 0, 0));
    stripe->SetBorderWidth(1);
    stripe->DrawLine(0, 0, 0, heights[s]);
  }
  return stack;
}

}  // namespace imagetest
