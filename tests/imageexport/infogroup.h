// An enzyme group of the test's own for the information window's images:
// its enzymes, their comments, the molecule, and the group's cut positions
// with their marks and methylation flags; the fragment sizes follow from
// the cuts as the window's table gives them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/enzyme.h"
#include "core/findresult.h"
#include "imageexport/iinfowdw_image.h"
#include "vector/imaprowdraw.h"

namespace imagetest {

inline EnzymePtr Enz(int32_t id, const std::string& name, const std::string& site = "GAATTC",
                     const std::string& cc = "") {
  auto e = std::make_shared<Enzyme>();
  e->id = id;
  e->SetName(name);
  e->SetCC(cc);
  e->seq_text = site;
  return e;
}

class InfoGroup : public IInfoWdw_Image, public IMapRowDraw {
 public:
  std::vector<EnzymePtr> enzymes;
  std::map<int32_t, std::string> comments;  // by enzyme id
  bool english = true;
  bool circular = false;
  int32_t seqLength = 1000;
  std::vector<int32_t> cuts;       // ascending
  std::vector<std::string> marks;  // per cut, "" when missing
  std::vector<bool> met;           // per cut, False when missing
  int sizeQuestions = 0;           // iwiSize and iwiSortedSize asked

  void Add(EnzymePtr e) {
    results_.push_back(std::make_shared<FindResult>(e));
    enzymes.push_back(std::move(e));
  }

  std::vector<int32_t> Sizes() const {
    std::vector<int32_t> sizes;
    if (cuts.empty()) return sizes;
    if (!circular) sizes.push_back(cuts.front());
    for (size_t i = 1; i < cuts.size(); ++i) sizes.push_back(cuts[i] - cuts[i - 1]);
    sizes.push_back(circular ? seqLength - cuts.back() + cuts.front() : seqLength - cuts.back());
    return sizes;
  }

  int32_t iwiCount() override { return int32_t(enzymes.size()); }
  const FindResult& iwiResult(int32_t i) override { return *results_.at(size_t(i)); }
  const Enzyme& iwiEnzyme(int32_t i) override { return *enzymes.at(size_t(i)); }
  std::string iwiEnzymeComment(int32_t i) override {
    const auto it = comments.find(enzymes.at(size_t(i))->id);
    return it == comments.end() ? "" : it->second;
  }
  bool iwiIsEnglish() override { return english; }
  bool iwiIsCircular() override { return circular; }
  int32_t iwiLengthCount() override { return int32_t(cuts.size()); }
  int32_t iwiLength(int32_t i) override { return cuts.at(size_t(i)); }
  int32_t iwiSize(int32_t i) override {
    ++sizeQuestions;
    return Sizes().at(size_t(i));
  }
  int32_t iwiSortedSize(int32_t i) override {
    ++sizeQuestions;
    std::vector<int32_t> sizes = Sizes();
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    return sizes.at(size_t(i));
  }
  std::string iwiLengthStr(int32_t i) override { return size_t(i) < marks.size() ? marks[size_t(i)] : ""; }

  int mrdCount(int row) override { return row == 0 ? int(cuts.size()) : -1; }
  int mrdPosition(int row, int j) override {
    if (row != 0) return -1;
    return size_t(j) < cuts.size() ? cuts[size_t(j)] : seqLength;
  }
  bool mrdIsMethylation(int row, int j) override { return row == 0 && size_t(j) < met.size() && met[size_t(j)]; }
  bool mrdWithInfo() override { return true; }
  std::string mrdInfo(int row, int j) override { return row == 0 ? iwiLengthStr(j) : ""; }

 private:
  std::vector<FindResultPtr> results_;
};

}  // namespace imagetest
