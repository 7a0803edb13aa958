// A window size read back from the preferences file. Each side that was
// stored is cut to the room on the screen the window opens on (menu bar
// included) and raised to the window's minimum, so that a damaged or
// foreign file never makes a window, and the canvases sized with it, larger
// than the screen.
#pragma once

#include <cstdint>
#include <optional>

namespace rb {

class Window;

// Applies the stored sides; a side not stored keeps the window's own.
void RestoreStoredSize(Window& w, std::optional<int32_t> width, std::optional<int32_t> height);

}  // namespace rb
