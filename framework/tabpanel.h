// TabPanel: tabs along the top of a framed area. Controls placed on a page
// (Control::SetTabPage) show only while that page does. Value is the
// showing page, 0-based; setting it by code raises Change as a click does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "framework/control.h"

class QTabBar;

namespace rb {

class TabPanel : public QWidget, public Control {
  Q_OBJECT

 public:
  TabPanel(rb::Window* window, const std::string& name, int left, int top, int width, int height,
           const std::vector<std::string>& captions);
  ~TabPanel() override;

  int Value() const { return value_; }
  void SetValue(int page);
  int PanelCount() const;
  std::string Caption(int page) const;
  void SetTextFont(const std::string& name, int size, bool bold = false) override;

  std::function<void()> Change;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void BoundsChanged() override;

 private:
  friend class Control;
  void AdoptControl(Control* control);
  void ForgetControl(Control* control);
  void ShowPage(int page, bool raiseChange);

  QTabBar* tabs_;
  int value_ = 0;
  std::vector<Control*> onPages_;
};

}  // namespace rb
