/*
 * Holds a control's rectangle, locks and visibility, and applies them to its Qt widget. Geometry
 * changes go into the stored window pixels first, then to the widget through ApplyGeometry, and
 * last to the subclass through BoundsChanged. What shows is the control's own flag combined with
 * the current page of its tab panel, if it has one.
 */
#include "framework/control.h"

#include <algorithm>

#include <QWidget>

#include "framework/fonts.h"
#include "framework/tabpanel.h"
#include "framework/window.h"

namespace rb {

Control::Control(QWidget* widget, rb::Window* window, std::string name, int left, int top, int width, int height)
    : widget_(widget), window_(window), name_(std::move(name)), left_(left), top_(top), width_(width), height_(height) {
  if (window_ != nullptr) {
    widget_->setParent(window_->Content());
    window_->Register(this);
  }
  widget_->setFont(MakeFont("System", 12));
  ApplyGeometry();
  // Qt hides a widget when its parent is set, so it has to be shown again here.
  widget_->show();
}

Control::~Control() {
  if (window_ != nullptr) window_->Unregister(this);
  if (tabPanel_ != nullptr) tabPanel_->ForgetControl(this);
}

void Control::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  ApplyGeometry();
  BoundsChanged();
}

// Only the widget's size stops at 0; the stored one may go negative, so a width of -10 that later
// grows by 30 comes back as 20.
void Control::ApplyGeometry() { widget_->setGeometry(left_, top_, std::max(0, width_), std::max(0, height_)); }

void Control::SetLocks(bool left, bool top, bool right, bool bottom) {
  lockLeft_ = left;
  lockTop_ = top;
  lockRight_ = right;
  lockBottom_ = bottom;
}

void Control::FollowResize(int dw, int dh) {
  if (dw == 0 && dh == 0) return;
  // With left 10, width 100 and dw 50, both locks give width 150, the right lock alone gives left
  // 60, and no right lock changes nothing.
  if (lockRight_) {
    if (lockLeft_)
      width_ += dw;
    else
      left_ += dw;
  }
  if (lockBottom_) {
    if (lockTop_)
      height_ += dh;
    else
      top_ += dh;
  }
  ApplyGeometry();
  BoundsChanged();
}

void Control::SetVisible(bool visible) {
  visible_ = visible;
  ApplyVisibility();
}

void Control::ApplyVisibility() {
  bool shown = visible_;
  if (tabPanel_ != nullptr) shown = shown && tabPanel_->Value() == tabPage_;
  widget_->setVisible(shown);
}

bool Control::Enabled() const { return widget_->isEnabled(); }

void Control::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }

void Control::SetTabPage(TabPanel* panel, int page) {
  // The old panel is told while tabPanel_ still points to it.
  if (tabPanel_ != nullptr) tabPanel_->ForgetControl(this);
  tabPanel_ = panel;
  tabPage_ = page;
  if (panel != nullptr) panel->AdoptControl(this);
  ApplyVisibility();
}

void Control::SetTextFont(const std::string& name, int size, bool bold) {
  widget_->setFont(MakeFont(name, size, bold));
}

void Control::Refresh() { widget_->update(); }

void Control::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

void Control::RaiseOpen() {
  if (Open) Open();
}

}  // namespace rb
