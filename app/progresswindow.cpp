#include "app/progresswindow.h"

#include <limits>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include "framework/blockedwindowinput.h"
#include "framework/eventpump.h"
#include "framework/job.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "framework/uiseam.h"
#include "framework/userinputgate.h"

namespace {
constexpr int kShowDelayTicks = 10;
// How often the hidden window looks whether its moment has come.
constexpr int kShowingMs = 50;
}  // namespace

ProgressWindow::ProgressWindow(rb::Window* owner) : rb::Window(400, 64, "Progress", kModal) {
  BelongTo(owner);
  SetPlacement(kParentPlacement);
  SetMinimumSize(64, 64);
  SetMaximumSize(32000, 32000);
  SetResizable(false);
  CreateControls();
  showing_.Action = [this] { ShowWhenDue(); };
  showing_.SetPeriod(kShowingMs);
  // Shown, it takes the input of every window while the job runs.
  setWindowModality(Qt::ApplicationModal);
  RaiseOpen();
  // Before it shows, an Escape reaches the window the user typed in; as it
  // shows, it blocks that window, and the X server's Escape there is its.
  qApp->installEventFilter(this);
  rb::BlockedWindowInput::TakeEscapeOfBlocked(*this);
  // Taken as the program reads it: Qt would queue it, and drop it unseen
  // were this window to show and block its window before it is delivered.
  rb::BlockedWindowInput::TakeEscapeAsRead(*this, [this](const QWidget* window) { return takesEscapeSentTo(window); });
}

void ProgressWindow::CreateControls() {
  Message_ = new rb::StaticText(this, "Message", 20, 10, 360, 20, "Label:");
  Message_->SetTextFont("System", 12);
  Message_->SetTextAlign(rb::StaticText::kLeft);
  Progress_ = new rb::ProgressBar(this, "Progress", 20, 39, 360, 12);
  Progress_->SetValue(0);
  Progress_->SetMaximum(100);
}

void ProgressWindow::Open(const std::string& message, int32_t maximum) {
  message_ = message;
  pagesDone_ = 0;
  pagesAll_ = 0;
  Message_->SetText(message);
  Progress_->SetValue(0);
  SetMaximum(maximum);
  wakeup_ = rb::Ticks() + kShowDelayTicks;
  modalAtOpen_ = QApplication::activeModalWidget();
  open_ = true;
  showing_.SetMode(rb::Timer::kMultiple);
}

void ProgressWindow::OpenUnshown(const std::string& message) {
  Open(message, 0);
  wakeup_ = std::numeric_limits<int64_t>::max();
  showing_.SetMode(rb::Timer::kOff);
}

void ProgressWindow::SetValue(int32_t value) {
  // No percentage without a measure: the indeterminate bar stays as it is.
  if (maximum_ < 1) return;
  const double percent = double(value) * 100.0 / double(maximum_);
  const int32_t shown = rb::ToInteger(percent);
  if (shown == Progress_->Value()) return;
  Progress_->SetValue(shown);
  Progress_->Refresh();
  UpdateNow();
  ShowWhenDue();
}

void ProgressWindow::SetPagesDone(int32_t done, int32_t all) {
  pagesDone_ = done;
  pagesAll_ = all;
  if (all != maximum_) SetMaximum(all);
  SetValue(done);
  ShowWhenDue();
  tellPages();
}

void ProgressWindow::ShowWhenDue() {
  if (!Visible() && rb::Ticks() >= wakeup_ && !awaitsAnAnswer()) {
    Show();
    tellPages();
    Refresh();
  }
  if (Visible()) showing_.SetMode(rb::Timer::kOff);
}

void ProgressWindow::tellPages() {
  if (!Visible() || pagesAll_ < 1) return;
  Message_->SetText(message_ + " " + rb::GroupedNumber(pagesDone_) + " of " + rb::GroupedNumber(pagesAll_) +
                    (pagesAll_ == 1 ? " page" : " pages"));
}

bool ProgressWindow::awaitsAnAnswer() const {
  // Modal over every window, this window shown now would block the one on
  // top, whose answer the job waits for.
  const QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr && modal != modalAtOpen_;
}

void ProgressWindow::SetMaximum(int32_t maximum) {
  maximum_ = maximum;
  Progress_->SetMaximum(maximum >= 1 ? 100 : 0);
  UpdateNow();
}

void ProgressWindow::Dismiss() {
  open_ = false;
  showing_.SetMode(rb::Timer::kOff);
  Hide();
  rb::Job::WhenNoneRuns([window = QPointer<ProgressWindow>(this)] {
    if (window) window->Close();
  });
}

bool ProgressWindow::StopRequested() {
  // Escape and the close button reach the window at the job's yields; they
  // are delivered here too, between the job's steps, so that a stop asked
  // just now is seen at once. A hidden window takes none. The job is still
  // running, so these events count as one of its yields.
  if (Visible()) rb::DeliverEventsAsAYield(rb::DeliverPendingEvents);
  return rb::Job::StopAsked();
}

void ProgressWindow::AskToStop() {
  if (!rb::Job::AskEveryJobToStop()) rb::Beep();
}

bool ProgressWindow::event(QEvent* event) {
  // A message or question the job shows now comes up over this window, modal
  // over every window too: the window goes while it waits on the user (it
  // would show under it, for a job that waits), and its timer shows it again
  // once the answer lets the job go on.
  if (event->type() == QEvent::WindowBlocked && Visible()) {
    Hide();
    showing_.SetMode(rb::Timer::kMultiple);
  }
  return rb::Window::event(event);
}

bool ProgressWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      watched->isWidgetType() && takesEscapeSentTo(static_cast<QWidget*>(watched)->window())) {
    AskToStop();
    return true;
  }
  return rb::Window::eventFilter(watched, event);
}

bool ProgressWindow::takesEscapeSentTo(const QWidget* window) const {
  if (!open_) return false;
  // Typed right after the Return or click that answers a dialog, before
  // the program read either, the key reaches the dialog once it is hidden,
  // where it does nothing: the user meant the job that follows. Read as
  // the dialog hides, the widget still counts as shown, its window not;
  // read once it is hidden, it comes for a window Qt has destroyed.
  if (window == nullptr) return true;
  const QWindow* shown = window->windowHandle();
  if (!window->isVisible() || (shown != nullptr && !shown->isVisible())) return true;
  // A dialog, a menu or any window the job does not hold, this one too,
  // takes its Escape itself.
  const auto* held = qobject_cast<const rb::Window*>(window);
  return held != nullptr && rb::Window::HeldByJob(held);
}

void ProgressWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    AskToStop();
    return;
  }
  // Any other key is the user's input during the job, refused as it is in
  // every window the job holds; a modifier alone is none.
  if (rb::UserInputGate::IsPress(*event)) rb::Beep();
}

bool ProgressWindow::Event_CancelClose() {
  // The close button stops the job; the job's owner closes the window.
  if (ClosingByCode()) return false;
  AskToStop();
  return true;
}

JobProgress::JobProgress(rb::Window* window, const std::string& message) : window_(new ProgressWindow(window)) {
  window_->Open(message, 0);
}

JobProgress::~JobProgress() {
  if (window_) window_->Dismiss();
}
