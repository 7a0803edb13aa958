// The icons of the list window's two zoom buttons: a magnifying glass with a
// minus (zoom out) and with a plus (zoom in), 12 x 12 pixels, drawn once on
// first use and kept for the rest of the run.
#pragma once

namespace rb {
class Picture;
}

namespace ZoomIcons {
const rb::Picture& ToSmall1();
const rb::Picture& ToLarge();
}  // namespace ZoomIcons
