// RowBand: cuts a page's copy of the stripes down to the rows the page
// shows. A page holds whole stripes, except where a stripe taller than a
// page is split by rows: the page that shows its first rows must not show
// the rows below them (the next page does), and the page that continues it
// must not draw its upper rows over its own header. Everything outside the
// band [top, bottom) of pixels is dropped:
//   - a text belongs to the row of its baseline and is kept or dropped
//     whole;
//   - a straight line (alone or in a line run) is cut at the band's edges,
//     so a line crossing the cut goes on from the same point on the next
//     page;
//   - any other shape is kept when its position lies in the band.
// Shapes are taken unturned: no image turns a shape.
#pragma once

namespace rb {
class Group2D;
}

namespace RowBand {

// Drops from `group` (members in pixels) what lies outside top <= y < bottom.
void KeepBand(rb::Group2D& group, double top, double bottom);

}  // namespace RowBand
