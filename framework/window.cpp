#include "framework/window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>

#include "framework/blockedwindowclose.h"
#include "framework/control.h"
#include "framework/job.h"
#include "framework/keyboard.h"
#include "framework/menubarwidget.h"
#include "framework/menuitem.h"
#include "framework/pushbutton.h"
#include "framework/scheduler.h"
#include "framework/screenplacement.h"
#include "framework/uiseam.h"

namespace rb {

namespace {

// The headless platform of the tests cannot raise windows and says so.
void RaiseWindow(QWidget* w) {
  if (QGuiApplication::platformName() != "offscreen") w->raise();
  w->activateWindow();
}

// Windows in activation order, front first.
std::vector<QPointer<Window>>& Stack() {
  static std::vector<QPointer<Window>> stack;
  return stack;
}

void Prune() {
  auto& stack = Stack();
  stack.erase(std::remove_if(stack.begin(), stack.end(), [](const QPointer<Window>& w) { return w.isNull(); }),
              stack.end());
}

// The user's input on its way to a control or a window: what a closing
// window, or one whose job runs, never takes.
bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    // Text an input method sends (composed, or committed as typed); its
    // queries only read the control.
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

// Stands between the user and every window: input meant for a control or a
// window that takes none now (Window::TakesUserInput) is dropped, and a
// press on a window whose job runs beeps. One filter on the application
// serves every control kind, the canvases and scroll bars as well as the
// buttons, so no handler has to check. The menu bar's shortcut filter,
// installed after it, sees key presses first and refuses commands itself
// (Application::ChooseShortcut).
class UserInputGate : public QObject {
 public:
  static void Install() {
    static QPointer<UserInputGate> gate;
    if (gate.isNull() && qApp != nullptr) {
      gate = new UserInputGate;
      gate->setParent(qApp);
      qApp->installEventFilter(gate);
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!IsUserInput(event->type()) || !watched->isWidgetType()) return false;
    auto* window = qobject_cast<Window*>(static_cast<QWidget*>(watched)->window());
    if (window == nullptr || window->TakesUserInput()) return false;
    if (IsPress(*event) && !window->IsClosing()) Beep();
    // A drag that entered before keeps its answer across moves: the window
    // refuses it, so the pointer shows that nothing drops there.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) event->ignore();
    return true;
  }

 private:
  // A click, a key other than a modifier held for a shortcut, or text an
  // input method commits (its composing steps are not).
  static bool IsPress(const QEvent& event) {
    if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick) return true;
    if (event.type() == QEvent::InputMethod)
      return !static_cast<const QInputMethodEvent&>(event).commitString().isEmpty();
    if (event.type() != QEvent::KeyPress) return false;
    switch (static_cast<const QKeyEvent&>(event).key()) {
      case Qt::Key_Shift:
      case Qt::Key_Control:
      case Qt::Key_Meta:
      case Qt::Key_Alt:
      case Qt::Key_AltGr:
        return false;
      default:
        return true;
    }
  }
};

}  // namespace

// The window's content: the parent of every control, and the receiver of
// the mouse events that reach the window itself.
class ContentWidget : public QWidget {
 public:
  explicit ContentWidget(Window* window) : QWidget(window), window_(window) {
    setMouseTracking(true);
    setAutoFillBackground(true);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint p = event->position().toPoint();
    tracking_ = window_->Event_MouseDown(p.x(), p.y());
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint p = event->position().toPoint();
    if (event->buttons() != Qt::NoButton) {
      if (tracking_) window_->Event_MouseDrag(p.x(), p.y());
    } else {
      window_->Event_MouseMove(p.x(), p.y());
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint p = event->position().toPoint();
    if (tracking_) window_->Event_MouseUp(p.x(), p.y());
    tracking_ = false;
  }
  void leaveEvent(QEvent*) override { window_->Event_MouseExit(); }
  void wheelEvent(QWheelEvent* event) override {
    const QPoint p = event->position().toPoint();
    const QPoint steps = event->angleDelta() / 120;
    if (!window_->Event_MouseWheel(p.x(), p.y(), -steps.x(), -steps.y())) event->ignore();
  }

 private:
  Window* window_;
  bool tracking_ = false;
};

Window::Window(int width, int height, const std::string& title, Frame frame)
    : QWidget(nullptr),
      frame_(frame),
      content_(new ContentWidget(this)),
      contentWidth_(std::max(0, width)),
      contentHeight_(std::max(0, height)) {
  switch (frame) {
    case kMovableModal:
    case kModal:
      // Dialogs have no minimise or maximise button. The close hint is what
      // makes Qt tell the window manager so: without it the frame's
      // decorations are left to the window manager, which adds both.
      setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
      break;
    case kFloating:
      setWindowFlags(Qt::Tool);
      break;
    default:
      setWindowFlags(Qt::Window);
      break;
  }
  setAttribute(Qt::WA_DeleteOnClose, false);
  UserInputGate::Install();
  BlockedWindowClose::Install();
  SetTitle(title);
  content_->setGeometry(0, 0, contentWidth_, contentHeight_);
  resize(contentWidth_, contentHeight_);
  SetMinimumSize(minWidth_, minHeight_);
  SetMaximumSize(maxWidth_, maxHeight_);
  Stack().push_back(QPointer<Window>(this));
}

Window::~Window() {
  EndModalLoop();
  // Controls go first, while the window still knows them.
  std::vector<Control*> controls;
  controls.swap(controls_);
  for (Control* control : controls) control->Detach();
  for (Control* control : controls) delete control->Widget();
  Prune();
}

void Window::RaiseOpen() {
  if (opened_) return;
  opened_ = true;
  const std::vector<Control*> controls = controls_;
  for (Control* control : controls) control->RaiseOpen();
  Event_Open();
}

std::string Window::Title() const { return windowTitle().toStdString(); }

void Window::SetTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

int Window::Left() const { return x(); }

int Window::Top() const { return y(); }

void Window::SetPosition(int left, int top) {
  placed_ = true;
  move(left, top);
}

int Window::MenuBarHeight() const { return menuBarWidget_ == nullptr ? 0 : menuBarWidget_->sizeHint().height(); }

void Window::SetSize(int width, int height) {
  width = std::clamp(width, minWidth_, std::max(minWidth_, maxWidth_));
  height = std::clamp(height, minHeight_, std::max(minHeight_, maxHeight_));
  ContentResized(width, height);
  resize(width, height + MenuBarHeight());
}

void Window::SetMinimumSize(int width, int height) {
  minWidth_ = std::max(0, width);
  minHeight_ = std::max(0, height);
  setMinimumSize(minWidth_, minHeight_ + MenuBarHeight());
}

void Window::SetMaximumSize(int width, int height) {
  maxWidth_ = std::max(0, width);
  maxHeight_ = std::max(0, height);
  const int limit = QWIDGETSIZE_MAX;
  setMaximumSize(std::min(maxWidth_, limit), std::min(maxHeight_ + MenuBarHeight(), limit));
}

void Window::SetResizable(bool resizable) {
  if (resizable) {
    SetMinimumSize(minWidth_, minHeight_);
    SetMaximumSize(maxWidth_, maxHeight_);
  } else {
    setFixedSize(contentWidth_, contentHeight_ + MenuBarHeight());
  }
}

void Window::ContentResized(int width, int height) {
  const int dw = width - contentWidth_;
  const int dh = height - contentHeight_;
  content_->setGeometry(0, MenuBarHeight(), width, height);
  if (dw == 0 && dh == 0) return;
  contentWidth_ = width;
  contentHeight_ = height;
  for (Control* control : controls_) control->FollowResize(dw, dh);
  if (opened_) Event_Resized();
}

void Window::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int bar = MenuBarHeight();
  if (menuBarWidget_ != nullptr) menuBarWidget_->setGeometry(0, 0, width(), bar);
  ContentResized(width(), std::max(0, height() - bar));
}

// The window a new one opens beside or over: the one it was told, else the
// front window.
Window* Window::Anchor() const {
  if (beside_ != nullptr && !beside_->closing_) return beside_.data();
  Window* front = FrontWindow();
  return front != this ? front : nullptr;
}

QRect Window::PlaceOnScreen() {
  // A step below and right of the window it opens beside, so that both
  // title bars show.
  constexpr int kStep = 24;
  const Window* anchor = Anchor();
  QScreen* screen = anchor != nullptr ? anchor->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::screenAt(frameGeometry().center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QRect area = screen->availableGeometry();
  if (!placed_) {
    placed_ = true;
    if (placement_ == kParentPlacement || anchor == nullptr) {
      const QRect over = placement_ == kParentPlacement && anchor != nullptr ? anchor->frameGeometry() : area;
      move(over.center() - QPoint(width() / 2, height() / 2));
    } else {
      move(anchor->frameGeometry().topLeft() + QPoint(kStep, kStep));
    }
  }
  FitInto(area, anchor);
  return area;
}

// The frame the window manager adds is known once a window has shown: this
// one's, else one that shows (the anchor first) stands for it.
void Window::FitInto(const QRect& area, const Window* anchor) {
  if (!area.isValid()) return;
  const Window* framed = this;
  if (frameGeometry() == geometry()) {
    if (anchor != nullptr && anchor->isVisible()) {
      framed = anchor;
    } else {
      for (const QPointer<Window>& w : Stack())
        if (w != nullptr && w != this && w->isVisible()) {
          framed = w.data();
          break;
        }
    }
  }
  const QRect inner = framed->geometry(), outerOfFramed = framed->frameGeometry();
  const QMargins frame(inner.left() - outerOfFramed.left(), inner.top() - outerOfFramed.top(),
                       outerOfFramed.right() - inner.right(), outerOfFramed.bottom() - inner.bottom());
  const QRect outer(pos(), size().grownBy(frame));
  const QRect fitted = FittedFrame(outer, area);
  if (fitted.topLeft() != outer.topLeft()) move(fitted.topLeft());
  const bool resizable = minimumSize() != maximumSize();
  if (resizable && fitted.size() != outer.size())
    SetSize(contentWidth_ - (outer.width() - fitted.width()), contentHeight_ - (outer.height() - fitted.height()));
}

void Window::Show() {
  if (closing_) return;
  const bool showing = !isVisible();
  const QRect area = showing ? PlaceOnScreen() : QRect();
  show();
  // Showing makes the frame known, on some platforms at once: the window
  // is fitted again with it. Elsewhere the window manager frames the window
  // later (X11's, once it has reparented it), and no framed window stood
  // for the first of a run: it is fitted again when its frame is known.
  if (showing) {
    FitInto(area, Anchor());
    areaToFitWhenFramed_ = frameGeometry() == geometry() ? area : QRect();
  }
  RaiseWindow(this);
  MarkFront();
}

void Window::FitOnceFramed() {
  if (!areaToFitWhenFramed_.isValid() || frameGeometry() == geometry()) return;
  const QRect area = areaToFitWhenFramed_;
  areaToFitWhenFramed_ = QRect();
  FitInto(area, Anchor());
}

void Window::FinishEditing() {
  const std::vector<Control*> controls = controls_;
  for (Control* control : controls) control->FinishEditing();
}

void Window::Hide() {
  FinishEditing();
  hide();
}

void Window::Close() {
  closingByCode_ = true;
  close();
  closingByCode_ = false;
}

bool Window::InJob() const { return Job::RunsFor(this) || (jobOwner_ && Job::RunsFor(jobOwner_.data())); }

void Window::CloseAskedInJob() {
  if (!Job::AskToStop(this)) Beep();
}

bool Window::CloseAskedWhileBlocked() {
  if (Job::Depth() == 0) return false;
  if (!Job::AskEveryJobToStop()) Beep();
  return true;
}

bool Window::event(QEvent* event) {
  if (event->type() == QEvent::DeferredDelete && (Job::Depth() > 0 || InsideYield())) {
    // Asked for before a job or a yield began, the delete arrives inside
    // it: it is put back.
    DeleteOnceNoJobOrYieldRuns();
    return true;
  }
  if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked)
    blockedByModal_ = event->type() == QEvent::WindowBlocked;
  const bool taken = QWidget::event(event);
  // The window manager's frame arrives with a move or a resize.
  if (event->type() == QEvent::Move || event->type() == QEvent::Resize) FitOnceFramed();
  return taken;
}

void Window::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  // The user's close (the close box, the window manager) of a window whose
  // job runs stops the job or beeps; the program's own close goes on, and
  // the window is freed after the job.
  if (!closingByCode_ && !closing_ && InJob()) {
    event->ignore();
    CloseAskedInJob();
    return;
  }
  // A dialog in its modal run answers the window manager's close (its close
  // button, Alt+F4) as Escape: its Cancel button, else it hides. Either way
  // the run ends and the code that ran the dialog reads the answer.
  if (!closingByCode_ && IsDialog() && InModalRun()) {
    event->ignore();
    if (PushButton* cancel = ButtonFor(false))
      cancel->Push();
    else
      Hide();
    return;
  }
  if (!closing_ && Event_CancelClose()) {
    event->ignore();
    return;
  }
  closing_ = true;
  FinishEditing();
  Event_Close();
  closed_ = true;
  event->accept();
  EndModalLoop();
  Prune();
  if (deleteOnClose_) deleteLater();
}

void Window::DeleteOnceNoJobOrYieldRuns() {
  // Qt runs a deferred delete at the next turn of a loop nested deeper than
  // where it was asked for: at a yield of a long loop, or in a dialog a job
  // or a yield opens, either of which may still read this window. It is
  // asked for again when the last job, else the yield, has ended.
  auto again = [self = QPointer<Window>(this)] {
    if (self) self->deleteLater();
  };
  if (Job::Depth() > 0)
    Job::WhenNoneRuns(again);
  else
    WhenNoYieldRuns(again);
}

void Window::SetBackColor(Color color) {
  QPalette p = content_->palette();
  p.setColor(QPalette::Window, color.ToQColor());
  content_->setPalette(p);
}

void Window::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  areaToFitWhenFramed_ = QRect();
  if (!event->spontaneous()) EndModalLoop();
}

void Window::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  MarkFront();
}

void Window::Refresh() {
  // Canvases paint into their retained images only when asked to.
  for (Control* control : controls_) control->Refresh();
  update();
}

void Window::UpdateNow() {
  repaint();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void Window::BringToFront() {
  if (closing_) return;
  RaiseWindow(this);
  MarkFront();
}

void Window::MarkFront() {
  auto& stack = Stack();
  Prune();
  stack.erase(std::remove(stack.begin(), stack.end(), QPointer<Window>(this)), stack.end());
  stack.insert(stack.begin(), QPointer<Window>(this));
}

Window* Window::FrontWindow() {
  Prune();
  for (const QPointer<Window>& w : Stack())
    if (w->isVisible() && !w->closing_) return w.data();
  return nullptr;
}

std::vector<Window*> Window::Windows() {
  Prune();
  std::vector<Window*> result;
  for (const QPointer<Window>& w : Stack())
    if (!w->closing_) result.push_back(w.data());
  return result;
}

void Window::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !opened_) return;
  if (isActiveWindow()) {
    MarkFront();
    Event_Activate();
  } else {
    Event_Deactivate();
  }
}

PushButton* Window::ButtonFor(bool isDefault) const {
  for (Control* control : controls_) {
    auto* button = dynamic_cast<PushButton*>(control);
    if (button != nullptr && button->isVisible() && button->isEnabled() &&
        (isDefault ? button->IsDefault() : button->IsCancel()))
      return button;
  }
  return nullptr;
}

void Window::keyPressEvent(QKeyEvent* event) {
  const bool confirm = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (confirm || event->key() == Qt::Key_Escape) {
    if (PushButton* button = ButtonFor(confirm)) {
      button->Push();
      return;
    }
  }
  const std::string key = KeyString(*event);
  if (key.empty() || !Event_KeyDown(key)) QWidget::keyPressEvent(event);
}

void Window::ShowModal() {
  setWindowModality(Qt::ApplicationModal);
  Show();
  RunModalLoop();
}

void Window::ShowModalWithin(Window* parent) {
  // A sheet leaves every other window to the user; inside a job or a yield
  // one of them may be the window whose job waits up the stack.
  const bool sheet = parent != nullptr && parent != this && Job::Depth() == 0 && !InsideYield();
  if (sheet) {
    const Qt::WindowFlags flags = windowFlags() | Qt::Sheet;
    setParent(parent, flags | Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    if (!placed_) {
      placed_ = true;
      const QRect over = parent->frameGeometry();
      move(over.center().x() - width() / 2, over.top() + parent->MenuBarHeight() + 20);
    }
  } else {
    setWindowModality(Qt::ApplicationModal);
  }
  Show();
  RunModalLoop();
}

void Window::RunModalLoop() {
  if (!isVisible() || modalLoop_ != nullptr) return;
  QPointer<Window> self(this);
  QEventLoop loop;
  modalLoop_ = &loop;
  loop.exec(QEventLoop::DialogExec);
  if (self.isNull()) return;
  modalLoop_ = nullptr;
  setWindowModality(Qt::NonModal);
}

void Window::EndModalLoop() {
  if (modalLoop_ != nullptr) {
    modalLoop_->quit();
    modalLoop_ = nullptr;
  }
}

void Window::SetMenuBar(MenuItem* bar) {
  menuModel_ = bar;
  delete menuBarWidget_;
  menuBarWidget_ = bar == nullptr ? nullptr : new rb::MenuBarWidget(bar, this);
  if (menuBarWidget_ != nullptr) menuBarWidget_->show();
  SetMinimumSize(minWidth_, minHeight_);
  SetMaximumSize(maxWidth_, maxHeight_);
  resize(contentWidth_, contentHeight_ + MenuBarHeight());
  content_->setGeometry(0, MenuBarHeight(), contentWidth_, contentHeight_);
}

void Window::AddMenuHandler(const std::string& itemName, MenuHandler handler) {
  menuHandlers_[itemName] = std::move(handler);
}

bool Window::HasMenuHandler(const std::string& itemName) const { return menuHandlers_.count(itemName) != 0; }

bool Window::HandleMenu(const std::string& itemName, int index) {
  if (closing_) return false;
  auto found = menuHandlers_.find(itemName);
  if (found == menuHandlers_.end() || !found->second) return false;
  return found->second(index);
}

MenuItem* Window::EnableMenuItem(const std::string& itemName) {
  MenuItem* item = menuModel_ ? menuModel_->Find(itemName) : nullptr;
  if (item) item->Enable();
  return item;
}

Control* Window::FindControl(const std::string& name) const {
  for (Control* control : controls_)
    if (control->Name() == name) return control;
  return nullptr;
}

QWidget* Window::Content() const { return content_; }

void Window::Register(Control* control) { controls_.push_back(control); }

void Window::Unregister(Control* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

}  // namespace rb
