// The window's content: the parent of every control, and the receiver of
// the mouse events that reach the window itself, which it hands to the
// window's events (Window::Event_MouseDown and the rest).
#pragma once

#include <QWidget>

namespace rb {

class Window;

class ContentWidget : public QWidget {
 public:
  explicit ContentWidget(Window* window);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  Window* window_;
  bool tracking_ = false;
};

}  // namespace rb
