#include "views/scrollinterfaces.h"

ScrollbarRange ScrollbarRange::Compute(int size, int viewSize, int position, int lineStep) {
  ScrollbarRange r;
  r.minimum = 0;
  // In 64 bits: a size near the Integer limits must not wrap.
  long long max = (long long)size - viewSize;
  r.maximum = max < 0 ? 0 : (max > 0x7fffffff ? 0x7fffffff : int(max));
  r.pageStep = lineStep < size ? viewSize - lineStep : lineStep;
  int value = position < r.minimum ? r.minimum : position;
  r.value = value > r.maximum ? r.maximum : value;
  return r;
}
