#include "seqwindow/hilitedata.h"

#include <algorithm>

int HiliteData::Compare(const ISortItem* other) const {
  const auto* b = static_cast<const HiliteData*>(other);
  if (b->verLine == verLine) return static_cast<int>(b->y == y ? b->x - x : b->y - y);
  return b->verLine ? 1 : -1;
}

void SortHilites(HiliteList& segments) {
  std::sort(segments.begin(), segments.end(),
            [](const HiliteData& a, const HiliteData& b) { return a.Compare(&b) > 0; });
}

void MergeHilites(HiliteList& segments) {
  if (segments.size() < 2) return;
  // Walking backwards, `kept` is the segment at the current place, already
  // grown by the later ones it took in; the segment before it either takes
  // it in too or leaves it as it is.
  HiliteList merged;
  merged.reserve(segments.size());
  HiliteData kept = segments.back();
  for (size_t i = segments.size() - 1; i > 0; --i) {
    HiliteData before = segments[i - 1];
    const bool sameRow = before.verLine == kept.verLine && before.y == kept.y;
    if (sameRow && before.verLine && before.x == kept.x) {
      kept = before;
    } else if (sameRow && !before.verLine && kept.x < before.x + before.length) {
      before.length = std::max(before.length, kept.x + kept.length - before.x);
      kept = before;
    } else {
      merged.push_back(kept);
      kept = before;
    }
  }
  merged.push_back(kept);
  std::reverse(merged.begin(), merged.end());
  segments = std::move(merged);
}
