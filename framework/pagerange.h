// PageRange: the pages a print dialog chose, counted from 1, with the
// copies the job prints and whether a copy's pages stay together. By
// default every page, however many the printout has; else one span of
// pages ("Pages from ... to") or a list of them typed in the dialog's
// "Pages" field ("1-3, 7, 27000-27010").
#pragma once

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace rb {

struct PageRange {
  // Pages first to last, both included.
  struct Span {
    int first;
    int last;
    bool operator==(const Span&) const = default;
  };
  // The last page of a span that runs to the printout's end.
  static constexpr int kEveryPage = std::numeric_limits<int>::max();
  // The largest page a dialog gives: Qt's dialog reads the largest integer
  // as no largest page given, and a page typed past it reads as it.
  static constexpr int kLargestTypedPage = kEveryPage - 1;

  PageRange() = default;
  PageRange(int first, int last, int copies = 1, bool collate = false);
  // The pages of `spans` (each counting up), given in any order,
  // overlapping or not: each page is chosen once, and the printout prints
  // in its own page order.
  explicit PageRange(std::vector<Span> spans, int copies = 1, bool collate = false);

  // The pages a text typed in a print dialog lists: page numbers and ranges
  // "a-b" (a up to b) apart by commas, blanks allowed around each number;
  // a number past kLargestTypedPage reads as it. Nothing when the text is
  // no such list: empty, an empty item, page 0, a range that counts down or
  // lacks an end, any other character.
  static std::optional<PageRange> FromText(std::string_view text);

  // Every page, as the dialog left at all pages gives.
  bool IsEveryPage() const;
  // Whether `page` (counted from 1) is chosen.
  bool Chooses(int page) const;
  // The first page chosen; kEveryPage when none is.
  int FirstChosen() const;
  // In ascending order, apart and not touching.
  const std::vector<Span>& Spans() const { return spans_; }

  int copies = 1;
  bool collate = false;

 private:
  std::vector<Span> spans_{{1, kEveryPage}};
};

}  // namespace rb
