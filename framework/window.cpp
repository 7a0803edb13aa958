/*
 * Builds the program's top-level windows on QWidget. Sizes are kept for the content area alone:
 * calls to Qt add the menu bar's height and resizeEvent takes it off again, so that both paths
 * meet in ContentResized, which lets the controls follow. A stack shared by all windows keeps them
 * front first and tells which one is in front. Modal showing runs a nested event loop that ends
 * when the window is hidden or destroyed. Resize and activation handlers run only after RaiseOpen.
 */
#include "framework/window.h"

#include <algorithm>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWindow>

#include "framework/blockedwindowinput.h"
#include "framework/bringforward.h"
#include "framework/contentwidget.h"
#include "framework/control.h"
#include "framework/dialogplacement.h"
#include "framework/editingkeys.h"
#include "framework/job.h"
#include "framework/keyboard.h"
#include "framework/keyboardhandback.h"
#include "framework/menubarwidget.h"
#include "framework/menuitem.h"
#include "framework/pushbutton.h"
#include "framework/scheduler.h"
#include "framework/userinputgate.h"

namespace rb {

namespace {

// Windows in activation order, front first.
std::vector<QPointer<Window>>& Stack() {
  static std::vector<QPointer<Window>> stack;
  return stack;
}

// An entry turns null by itself once its window is destroyed. The walks over the stack prune first
// because they dereference each entry.
void Prune() {
  auto& stack = Stack();
  stack.erase(std::remove_if(stack.begin(), stack.end(), [](const QPointer<Window>& w) { return w.isNull(); }),
              stack.end());
}

}  // namespace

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
  // Closing must not delete the window; whoever made it still holds it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  UserInputGate::Install();
  DialogPlacement::Install();
  BlockedWindowInput::Install();
  InstallEditingKeys();
  SetTitle(title);
  content_->setGeometry(0, 0, contentWidth_, contentHeight_);
  resize(contentWidth_, contentHeight_);
  SetMinimumSize(minWidth_, minHeight_);
  SetMaximumSize(maxWidth_, maxHeight_);
  // A new window enters at the back and comes forward through MarkFront when it is shown.
  Stack().push_back(QPointer<Window>(this));
}

Window::~Window() {
  // A RunModalLoop further up the stack must get its quit while modalLoop_ can still be read; it
  // then finds the window gone and returns.
  EndModalLoop();
  // Controls go first, while the window still knows them.
  std::vector<Control*> controls;
  // The swap empties controls_ first, so an Unregister during the deletions cannot disturb the
  // walks below. All controls are detached before the first widget is deleted.
  controls.swap(controls_);
  for (Control* control : controls) control->Detach();
  for (Control* control : controls) delete control->Widget();
  Prune();
}

void Window::RaiseOpen() {
  if (opened_) return;
  // Set before the handlers run, so that a nested call returns at once. The list is copied because
  // a handler may register further controls, which would invalidate a walk over controls_.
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
  // Keeps ShowModalWithin from centring the window over its parent later.
  placed_ = true;
  move(left, top);
}

int Window::MenuBarHeight() const { return menuBarWidget_ == nullptr ? 0 : menuBarWidget_->sizeHint().height(); }

void Window::SetSize(int width, int height) {
  // The inner max keeps the bounds in order, as std::clamp requires: with a minimum of 300 and a
  // maximum of 200 the width becomes 300.
  width = std::clamp(width, minWidth_, std::max(minWidth_, maxWidth_));
  height = std::clamp(height, minHeight_, std::max(minHeight_, maxHeight_));
  // The controls follow at once, even in a hidden window. The resizeEvent that comes later finds
  // the same content size and changes nothing: with a bar of 20, a content height of 300 is sent
  // as 320 and read back as 300.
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
    // A fixed size overwrites Qt's limits but not minWidth_ and its fellows, from which the other
    // branch restores them.
    setFixedSize(contentWidth_, contentHeight_ + MenuBarHeight());
  }
}

void Window::ContentResized(int width, int height) {
  const int dw = width - contentWidth_;
  const int dh = height - contentHeight_;
  // Placed before the early return, because the bar's height can change while the content size
  // stays the same.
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

void Window::FinishEditing() {
  const std::vector<Control*> controls = controls_;
  for (Control* control : controls) control->FinishEditing();
}

void Window::Show() {
  if (closing_) return;
  // Must be read before show(), which makes the window visible. The platform window behind
  // windowHandle() can be relied on only after show().
  const bool showing = !isVisible();
  const QRect area = showing ? PlaceOnScreen() : QRect();
  show();
  if (showing) {
    // The screen shows the window after this, framed: its platform window
    // says when (Window::eventFilter).
    windowHandle()->installEventFilter(this);
    FitShown(area);
  }
  RaiseWindow(*this);
  MarkFront();
}

void Window::Hide() {
  // Editing ends while the window is still visible. The hide() after it leads to hideEvent, which
  // lets a modal call return.
  FinishEditing();
  hide();
}

bool Window::event(QEvent* event) {
  if (HoldsDelete(*event)) return true;
  return QWidget::event(event);
}

bool Window::BlockedByModal() const { return BlockedWindowInput::Blocks(*this); }

void Window::SetBackColor(Color color) {
  QPalette p = content_->palette();
  p.setColor(QPalette::Window, color.ToQColor());
  content_->setPalette(p);
}

void Window::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  areaToFitWhenFramed_ = QRect();
  // A spontaneous hide comes from the window system, as on minimising, and must not end the
  // dialog.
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
  // Delivers the pending update requests of all widgets, while other posted events, input and
  // timers stay waiting.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void Window::BringToFront() {
  if (closing_) return;
  RaiseWindow(*this);
  MarkFront();
}

void Window::MarkFront() {
  auto& stack = Stack();
  Prune();
  // Taking the old entry out first keeps each window in the stack once.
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
    // The first match in order of registration wins; a hidden or disabled button is passed over,
    // so the key then goes on to Event_KeyDown.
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
  // Qt applies a modality only when the window is next shown, so it is set before Show.
  setWindowModality(Qt::ApplicationModal);
  Show();
  RunModalLoop();
}

void Window::ShowModalWithin(Window* parent) {
  // A sheet leaves every other window to the user; inside a job or a yield
  // one of them may be the window whose job waits up the stack.
  const bool sheet = parent != nullptr && parent != this && !JobOrYieldRuns();
  if (sheet) {
    const Qt::WindowFlags flags = windowFlags() | Qt::Sheet;
    // setParent hides the window and replaces its flags, so these are read beforehand and Show
    // comes last.
    setParent(parent, flags | Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    if (!placed_) {
      placed_ = true;
      const QRect over = parent->frameGeometry();
      // Centred across the parent, just below its menu bar: a parent centre of 500 and a width of
      // 300 give a left edge of 350.
      move(over.center().x() - width() / 2, over.top() + parent->MenuBarHeight() + 20);
    }
  } else {
    BelongTo(parent);
    setWindowModality(Qt::ApplicationModal);
  }
  Show();
  RunModalLoop();
}

void Window::BelongTo(Window* owner) {
  if (owner == nullptr || owner == this || parentWidget() == owner) return;
  // Still a window of its own: its flags come along.
  setParent(owner, windowFlags());
}

Window* Window::OfInnermostJob() {
  const Window* served = Job::InnermostWindow();
  if (served == nullptr) return nullptr;
  // The job's window is only compared, never dereferenced, so one already closing or destroyed
  // gives nullptr.
  for (Window* window : Windows())
    if (window == served) return window;
  return nullptr;
}

void Window::RunModalLoop() {
  // A hidden window would get no hideEvent to end the loop, and a second loop would overwrite the
  // pointer to the first.
  if (!isVisible() || modalLoop_ != nullptr) return;
  QPointer<Window> self(this);
  QEventLoop loop;
  modalLoop_ = &loop;
  const KeyboardHandedBackOnHide handedBack(*this);
  loop.exec(QEventLoop::DialogExec);
  // The window may have been destroyed while the loop ran; its members must not be touched then.
  if (self.isNull()) return;
  modalLoop_ = nullptr;
  // Without this a later plain Show would still block other windows.
  setWindowModality(Qt::NonModal);
}

void Window::EndModalLoop() {
  if (modalLoop_ != nullptr) {
    modalLoop_->quit();
    // The loop lives on RunModalLoop's stack; clearing the pointer keeps a second call, such as
    // the destructor's after a hide, from reaching a loop that is gone.
    modalLoop_ = nullptr;
  }
}

void Window::SetMenuBar(MenuItem* bar) {
  menuModel_ = bar;
  delete menuBarWidget_;
  menuBarWidget_ = bar == nullptr ? nullptr : new rb::MenuBarWidget(bar, this);
  // A child made after its parent was shown stays hidden until shown itself.
  if (menuBarWidget_ != nullptr) menuBarWidget_->show();
  // The limits include the bar's height, so they are renewed before the resize, which Qt would
  // otherwise clamp to the old ones.
  SetMinimumSize(minWidth_, minHeight_);
  SetMaximumSize(maxWidth_, maxHeight_);
  resize(contentWidth_, contentHeight_ + MenuBarHeight());
  // A hidden window gets its resizeEvent only when shown, so the content is moved below the bar
  // here.
  content_->setGeometry(0, MenuBarHeight(), contentWidth_, contentHeight_);
}

void Window::AddMenuHandler(const std::string& itemName, MenuHandler handler) {
  menuHandlers_[itemName] = std::move(handler);
}

bool Window::HasMenuHandler(const std::string& itemName) const { return menuHandlers_.count(itemName) != 0; }

bool Window::HandleMenu(const std::string& itemName, int index) {
  if (closing_) return false;
  auto found = menuHandlers_.find(itemName);
  // An empty handler counts as none, since calling an empty std::function throws.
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
