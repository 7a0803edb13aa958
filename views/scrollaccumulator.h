// How far a view's image on screen has been moved since its last paint.
//
// A scrolling view moves the pixels already on screen instead of repainting
// at once. Between two paints it may be scrolled several times; each time the
// image is first moved back to where the last paint left it, then moved by
// the whole distance scrolled since that paint, so the image always stands
// displaced from the painted one by the sum of the steps. The next paint
// redraws everything and calls Reset().
//
// Units: positions in the view's own unit (grid cells, pixels or rows);
// `unitPixels` turns one unit into pixels. The accumulated amount is kept in
// whole units, positive when the content moved right or down.
#pragma once

class ScrollAccumulator {
 public:
  // The canvas moves to make for one scroll step: `count` of them, in order.
  struct Moves {
    int count = 0;
    int pixels[2] = {0, 0};
  };

  // Scrolls from position `from` to `to`. Nothing happens when they are
  // equal. Otherwise: a move back by the amount already on screen (when
  // there is one), then a move by the new accumulated amount.
  Moves Scroll(double from, double to, double unitPixels);

  int Scrolled() const { return scrolled_; }
  void Reset() { scrolled_ = 0; }

 private:
  int scrolled_ = 0;
};
