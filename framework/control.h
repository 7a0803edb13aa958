// Control: what every control of a window shares. Each control kind is a
// Qt widget that also derives from Control; the window owns it (as Qt
// parent) and lays it out by hand.
//
// Positions are window pixels (from the top-left of the window's content),
// also for a control that lies inside another one. The four lock flags say
// which window edges the control keeps its distance to when the window is
// resized: locked left and right it stretches, locked right only it moves.
// A control placed on a page of a TabPanel shows only while that page does.
//
// Each control is also a QWidget. Program code calls the control's framework
// names, not Qt's:
//   Left(), Top(), Width(), Height(), SetBounds()  window pixels, kept through
//                      resizes by the locks; x(), y(), move() and resize() are
//                      the widget's own, relative to its Qt parent.
//   Visible(), SetVisible()  the control's own visibility; isVisible() is also
//                      false while its window or tab page is hidden.
//   Enabled(), SetEnabled()
//   Refresh()          repaints soon (a canvas repaints its image through Paint).
//   SetTextFont()      the layouts' font names and pixel sizes; setFont() takes
//                      a Qt font as it is.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace rb {

class Window;
class TabPanel;

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  rb::Window* Window() const { return window_; }
  QWidget* Widget() const { return widget_; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  void SetBounds(int left, int top, int width, int height);

  bool LockLeft() const { return lockLeft_; }
  bool LockTop() const { return lockTop_; }
  bool LockRight() const { return lockRight_; }
  bool LockBottom() const { return lockBottom_; }
  void SetLocks(bool left, bool top, bool right, bool bottom);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);

  // Shows the control only while `page` (0-based) of `panel` shows.
  void SetTabPage(TabPanel* panel, int page);
  TabPanel* TabPanelOwner() const { return tabPanel_; }
  int TabPage() const { return tabPage_; }

  // Font of the control's text: name as the layouts give it, size in pixels.
  virtual void SetTextFont(const std::string& name, int size, bool bold = false);

  // Repaints the control soon.
  virtual void Refresh();
  // Ends an edit in progress (the window is hiding or closing).
  virtual void FinishEditing() {}
  void SetFocus();

  // Raised once when the window opens, before the window's own Open.
  std::function<void()> Open;

 protected:
  // `widget` is the control itself; it becomes a child of the window's
  // content and is placed at the given window pixels.
  Control(QWidget* widget, rb::Window* window, std::string name, int left, int top, int width, int height);

  // Called by subclasses after their geometry changed.
  virtual void BoundsChanged() {}

 private:
  friend class Window;
  friend class TabPanel;
  void ApplyGeometry();
  void ApplyVisibility();
  // Follows a resize of the window content by dw x dh pixels.
  void FollowResize(int dw, int dh);
  void RaiseOpen();
  void Detach() { window_ = nullptr; }

  QWidget* widget_;
  rb::Window* window_;
  std::string name_;
  int left_, top_, width_, height_;
  bool lockLeft_ = true, lockTop_ = true, lockRight_ = false, lockBottom_ = false;
  bool visible_ = true;
  TabPanel* tabPanel_ = nullptr;
  int tabPage_ = -1;
};

}  // namespace rb
