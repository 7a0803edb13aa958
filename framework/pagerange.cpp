#include "framework/pagerange.h"

#include <algorithm>
#include <cctype>

namespace rb {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void SkipBlanks(std::string_view text, size_t& at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
}

// Reads the page number at `at`, skipping the blanks before and after it;
// a number past the largest page reads as it. 0, which is no page, when no
// digit is there.
int ReadPage(std::string_view text, size_t& at) {
  SkipBlanks(text, at);
  long long page = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    page = std::min<long long>(page * 10 + (text[at] - '0'), PageRange::kLargestTypedPage);
    ++at;
  }
  SkipBlanks(text, at);
  return static_cast<int>(page);
}

}  // namespace

PageRange::PageRange(int first, int last, int copies, bool collate)
    : copies(copies), collate(collate), spans_{{first, last}} {}

PageRange::PageRange(std::vector<Span> spans, int copies, bool collate) : copies(copies), collate(collate) {
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
  spans_.clear();
  for (const Span& span : spans) {
    // Joins a span that overlaps or touches the one before (the sum may
    // pass the largest int only for a span that runs to the end).
    if (!spans_.empty() && static_cast<long long>(spans_.back().last) + 1 >= span.first) {
      spans_.back().last = std::max(spans_.back().last, span.last);
    } else {
      spans_.push_back(span);
    }
  }
}

std::optional<PageRange> PageRange::FromText(std::string_view text) {
  std::vector<Span> spans;
  size_t at = 0;
  while (true) {
    const int first = ReadPage(text, at);
    if (first < 1) return std::nullopt;
    int last = first;
    if (at < text.size() && text[at] == '-') {
      ++at;
      last = ReadPage(text, at);
      if (last < first) return std::nullopt;
    }
    spans.push_back({first, last});
    if (at == text.size()) break;
    if (text[at] != ',') return std::nullopt;
    ++at;
  }
  return PageRange(std::move(spans));
}

bool PageRange::IsEveryPage() const { return spans_.size() == 1 && spans_[0] == Span{1, kEveryPage}; }

bool PageRange::Chooses(int page) const {
  // The first span that starts past the page; the one before it may hold it.
  const auto after =
      std::upper_bound(spans_.begin(), spans_.end(), page, [](int p, const Span& span) { return p < span.first; });
  return after != spans_.begin() && page <= std::prev(after)->last;
}

int PageRange::FirstChosen() const { return spans_.empty() ? kEveryPage : spans_.front().first; }

}  // namespace rb
