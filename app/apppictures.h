// The application's stored pictures, each drawn once on first use and kept
// for the rest of the run.
#pragma once

namespace rb {
class Picture;
}

// The About box and splash picture, 356 x 312 pixels.
const rb::Picture& OrvaneV4_StartupJ();
