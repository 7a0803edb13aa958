// The window manager's close of a window that a modal window blocks (its
// close box while the progress window of a job shows): Qt refuses it before
// any close event, so the window would never hear of it. This filter sees
// the request as it arrives from the X server (WM_DELETE_WINDOW) and hands
// it to the window (Window::CloseAskedWhileBlocked).
#pragma once

#include <QAbstractNativeEventFilter>

namespace rb {

class BlockedWindowClose : public QAbstractNativeEventFilter {
 public:
  // Installs the filter once, on X11; elsewhere it does nothing.
  static void Install();

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  BlockedWindowClose(uint32_t protocols, uint32_t deleteWindow) : protocols_(protocols), deleteWindow_(deleteWindow) {}

  uint32_t protocols_;     // WM_PROTOCOLS
  uint32_t deleteWindow_;  // WM_DELETE_WINDOW
};

}  // namespace rb
