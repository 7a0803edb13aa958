// Bringing a window forward on the screen, where the user sees it. On X the
// window manager does it: it activates the window it brings forward, and
// shows again a window it minimized or shaded only when asked to.
#pragma once

class QWidget;

namespace rb {

// Brings the top-level `window` forward where it is, shown again where the
// user minimized it, and gives it the keyboard; a window a modal window blocks brings that modal window forward
// instead (BringModalForward), which then takes the keyboard.
void RaiseWindow(QWidget& window);

// Brings the modal window `modal` (a dialog in its modal run, a progress
// window) forward with the windows it belongs to, on the desktop the user
// is on (a window shown on all desktops stays so): each of them that the
// window manager minimized (a window minimized hides the dialogs it owns),
// shaded or shows on another desktop shows again.
void BringModalForward(QWidget& modal);

}  // namespace rb
