// Canvas: a control that shows a retained image.
//
// Painting goes into the image: Refresh asks for a repaint, and the next
// paint runs Paint (Event_Paint) with the canvas's Graphics on the image,
// erased to white first; drawing between paints (inversions, highlights)
// changes the image at once, so inverting a rectangle twice restores it.
// Scroll moves the image's pixels and the next paint repaints only what the
// move uncovered: Paint runs with the Graphics limited to that strip
// (Graphics::Touches tells what can show), so it must draw the same pixels
// whatever part of the canvas it is asked for.
// The widget only shows the image. Mouse positions are the canvas's own
// pixels; the Graphics takes its own pixels for drawing and window
// pixels for InvertRect and HiliteRect (its origin is the canvas's Left and
// Top).
#pragma once

#include <functional>
#include <memory>

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "framework/control.h"
#include "framework/dragitem.h"
#include "framework/imagegraphics.h"
#include "framework/scheduler.h"

namespace rb {

class Canvas : public QWidget, public Control {
  Q_OBJECT

 public:
  Canvas(rb::Window* window, const std::string& name, int left, int top, int width, int height);
  ~Canvas() override;

  // The canvas's drawing surface on its retained image.
  rb::Graphics* Graphics() { return graphics_.get(); }
  const QImage& Image() const { return image_; }

  // Asks for a repaint of the whole canvas through Paint.
  void Refresh() override;
  // Repaints the whole canvas through Paint at once.
  void RefreshNow();
  // Moves the content by (dx, dy) pixels, right and down for positive
  // values; the next paint repaints only the uncovered strips (the whole
  // canvas when a repaint was due anyway or nothing stays in view).
  void Scroll(int dx, int dy);
  // The same inside one rectangle of the canvas; the rest stays as it is.
  void Scroll(int dx, int dy, int left, int top, int width, int height);
  // Paints what is due at once: everything after Refresh, the uncovered
  // strips after Scroll.
  void UpdateNow();

  // Drawing on the canvas, by a paint or straight outside one (highlights
  // by inversion), runs inside one of these. Drawing reads what the window
  // shows and must stay short: while it runs, no yield delivers an event
  // that could repaint, scroll or change the window under it.
  class DrawingNow {
   public:
    explicit DrawingNow(Canvas& canvas) : canvas_(canvas) { ++canvas_.drawing_; }
    ~DrawingNow() { --canvas_.drawing_; }
    DrawingNow(const DrawingNow&) = delete;
    DrawingNow& operator=(const DrawingNow&) = delete;

   private:
    Canvas& canvas_;
    YieldHold hold_;
  };
  // Whether the canvas draws now: a paint of it runs (the paint marks this
  // itself, apart from the hold of its DrawingNow) or a DrawingNow lives.
  bool Drawing() const { return painting_ || drawing_ > 0; }

  // Canvases take no keyboard focus unless asked to (then KeyDown comes).
  void SetAcceptFocus(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }

  // Drops: the kinds accepted, and the event raised with the dropped item.
  void AcceptTextDrop() {
    drops_.text = true;
    setAcceptDrops(true);
  }
  void AcceptFileDrop() {
    drops_.files = true;
    setAcceptDrops(true);
  }
  void AcceptMacDataDrop(const std::string& type);

  // Events. Paint gets the Graphics; the mouse events get canvas pixels.
  std::function<void(rb::Graphics* g)> Paint;
  std::function<bool(int x, int y)> MouseDown;
  std::function<void(int x, int y)> MouseDrag;
  std::function<void(int x, int y)> MouseUp;
  std::function<void(int x, int y)> MouseMove;
  std::function<void()> MouseEnter;
  std::function<void()> MouseExit;
  std::function<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;
  std::function<bool(const std::string& key)> KeyDown;
  std::function<void(int x, int y)> DoubleClick;
  std::function<void(const DragItem& item)> DropObject;

  // Overridable forms of the events; each calls its handler above.
  virtual void Event_Paint(rb::Graphics* g);
  virtual bool Event_MouseDown(int x, int y);
  virtual void Event_MouseDrag(int x, int y);
  virtual void Event_MouseUp(int x, int y);
  virtual void Event_MouseMove(int x, int y);
  virtual void Event_MouseEnter();
  virtual void Event_MouseExit();
  virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
  virtual bool Event_KeyDown(const std::string& key);
  virtual void Event_DoubleClick(int x, int y);
  virtual void Event_DropObject(const DragItem& item);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void BoundsChanged() override;

 private:
  void ResizeImage();
  void PaintImage();
  void PaintUncovered();

  QImage image_;
  QRegion uncovered_;  // moved into view by Scroll, not painted yet
  std::unique_ptr<ImageGraphics> graphics_;
  bool dirty_ = true;
  bool painting_ = false;
  int drawing_ = 0;
  bool tracking_ = false;
  DropTargets drops_;
};

}  // namespace rb
