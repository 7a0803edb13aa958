/*
 * Shows one page of controls at a time under a Qt tab bar. A click, through the bar's signal, and
 * SetValue both end in ShowPage, which stores the page, lets each adopted control update its
 * visibility and then raises Change. The panel keeps plain pointers to those controls and does not
 * delete them.
 */
#include "framework/tabpanel.h"

#include <algorithm>

#include <QPainter>
#include <QSignalBlocker>
#include <QTabBar>

#include "framework/fonts.h"

namespace rb {

TabPanel::TabPanel(rb::Window* window, const std::string& name, int left, int top, int width, int height,
                   const std::vector<std::string>& captions)
    : QWidget(nullptr), Control(this, window, name, left, top, width, height), tabs_(new QTabBar(this)) {
  for (const std::string& caption : captions) tabs_->addTab(QString::fromStdString(caption));
  tabs_->setDrawBase(false);
  tabs_->setExpanding(false);
  // Connected after the tabs are added, since the first addTab already emits currentChanged.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int page) { ShowPage(page, true); });
  BoundsChanged();
}

TabPanel::~TabPanel() {
  // Controls that outlive the panel must not keep a pointer to it.
  for (Control* control : onPages_) control->tabPanel_ = nullptr;
}

void TabPanel::SetValue(int page) {
  if (page < 0 || page >= PanelCount()) return;
  {
    // With the bar's signal blocked, ShowPage runs once, from the call below, and Change is raised
    // even when the page was already showing.
    QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(page);
  }
  ShowPage(page, true);
}

void TabPanel::ShowPage(int page, bool raiseChange) {
  value_ = page;
  for (Control* control : onPages_) control->ApplyVisibility();
  if (raiseChange && Change) Change();
}

int TabPanel::PanelCount() const { return tabs_->count(); }

std::string TabPanel::Caption(int page) const { return tabs_->tabText(page).toStdString(); }

void TabPanel::SetTextFont(const std::string& name, int size, bool bold) {
  tabs_->setFont(MakeFont(name, size, bold));
  BoundsChanged();
}

void TabPanel::AdoptControl(Control* control) {
  if (std::find(onPages_.begin(), onPages_.end(), control) == onPages_.end()) onPages_.push_back(control);
}

void TabPanel::ForgetControl(Control* control) {
  onPages_.erase(std::remove(onPages_.begin(), onPages_.end(), control), onPages_.end());
}

void TabPanel::BoundsChanged() {
  const int barHeight = tabs_->sizeHint().height();
  // The bar is inset 8 pixels on each side: a width of 100 leaves it 84, and one under 16 leaves
  // 0.
  tabs_->setGeometry(8, 0, std::max(0, Control::Width() - 16), barHeight);
}

void TabPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int top = tabs_->sizeHint().height() / 2;
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(0, top, width() - 1, height() - top - 1);
}

}  // namespace rb
