// Window: a top-level window whose controls sit at fixed pixel positions.
//
// Geometry is the content's: Width and Height exclude the menu bar, which a
// window shows when it is given the shared menu model (SetMenuBar). The
// framework's window events are virtual methods named Event_...; a window
// class overrides those it handles. Controls are made with the window as
// their owner and are laid out by their lock flags when the size changes.
//
// Life: construct (hidden or shown, as the class says); RaiseOpen() raises
// the controls' Open events and then Event_Open, once; Close() raises
// Event_Close and deletes the window at a later turn of the event loop,
// once no yield and no job (framework/job.h) runs: a long loop and the
// command that ran it may still read the window. A closing window takes
// nothing of the user's (TakesUserInput), shows no more and is listed
// nowhere (Windows, FrontWindow). While a job of it, or of the window it
// belongs to (SetJobOwner), runs, or a job of any window while it is not
// modal, it takes nothing of the user's either (HeldByJob).
// Dialogs end a modal run (ShowModal, ShowModalWithin) by hiding
// themselves; the opener reads the answer and closes them.
//
// A Window is also a QWidget, so Qt's names are reachable beside the
// framework's. Program code calls the framework's, which keep the window's
// model; Qt's are for the framework itself and for what it does not offer:
//   Width(), Height()  the content; width() and height() include the menu bar.
//   SetSize()          sizes the content within the window's limits and lays
//                      out the controls by their locks; resize() sizes the
//                      whole widget, menu bar included.
//   Show()             places the window and makes it the front window;
//                      show() does neither.
//   Hide()             first ends the controls' edits (an open cell edit is
//                      committed and raises its events); hide() does not.
//   Close()            closes as the program does (Event_CancelClose,
//                      Event_Close, deletion); close() is the request the
//                      window manager sends, which a dialog in its modal run
//                      answers as Cancel.
//   Visible()          the same as isVisible().
//   Refresh()          repaints every canvas through its Paint; update() only
//                      shows the canvases' retained images again.
//   Title(), SetTitle() the window title as UTF-8 text.
//
// Placement: a window that is not showing is placed when Show shows it:
// the first time over the front window (parent placement), a step below and
// right of the window it opens beside (OpenBeside, else the front window),
// or in the middle of the screen; then every time inside the available area
// of that window's screen, frame included, moved in, and, when resizable,
// cut to the area if it must be (once more when the window manager frames
// it only after it shows). A window that shows is never moved by Show or
// BringToFront, nor after the user moved or resized it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "framework/color.h"

class QEventLoop;
class QMenuBar;

namespace rb {

class Control;
class MenuItem;
class PushButton;
class ContentWidget;

class Window : public QWidget {
  Q_OBJECT

 public:
  // Frame kinds of the layouts.
  enum Frame { kDocument = 0, kMovableModal = 1, kModal = 2, kFloating = 3 };
  // Placement: the platform's default, or centred over the front window.
  enum Placement { kDefaultPlacement = 0, kParentPlacement = 1 };

  Window(int width, int height, const std::string& title, Frame frame = kDocument);
  ~Window() override;

  // Raises the controls' Open events in creation order, then Event_Open.
  // Runs once; a window class calls it at the end of its constructor.
  void RaiseOpen();
  bool IsOpen() const { return opened_; }

  std::string Title() const;
  void SetTitle(const std::string& title);

  // Position on the screen of the window's frame.
  int Left() const;
  int Top() const;
  void SetPosition(int left, int top);
  int Width() const { return contentWidth_; }
  int Height() const { return contentHeight_; }
  void SetSize(int width, int height);
  void SetMinimumSize(int width, int height);
  void SetMaximumSize(int width, int height);
  int MinWidth() const { return minWidth_; }
  int MinHeight() const { return minHeight_; }
  void SetResizable(bool resizable);
  void SetPlacement(Placement placement) { placement_ = placement; }
  // The window opens beside `other`, on its screen, rather than beside the
  // front window (a companion beside its owner).
  void OpenBeside(Window* other) { beside_ = other; }
  Frame FrameKind() const { return frame_; }
  // Modal and movable modal frames: fixed dialogs without minimise or
  // maximise buttons.
  bool IsDialog() const { return frame_ == kModal || frame_ == kMovableModal; }

  bool Visible() const { return isVisible(); }
  void Show();
  void Hide();
  // Closes the window as its close box does: Event_Close, then deletion.
  void Close();
  bool IsClosing() const { return closing_; }
  // The window whose jobs this one waits out as its own (a list window for
  // its sequence and information windows); null for none.
  void SetJobOwner(Window* owner) { jobOwner_ = owner; }
  // Whether a job of this window, or of its job owner, runs now.
  bool InJob() const;
  // Whether the user waits on a job now: InJob, or a job of another window
  // runs and this one is none the job asks through (its dialogs and its
  // progress window, which are modal, take the user's input).
  bool HeldByJob() const { return HeldByJob(this); }
  // The same for input meant for `window`; with none (a command of no
  // window), whether any job runs.
  static bool HeldByJob(const Window* window);
  // False while the window is closing or HeldByJob: the user's clicks,
  // keys, input-method text, wheel, drags and drops, menu commands and
  // shortcuts reach nothing in it then.
  bool TakesUserInput() const { return !closing_ && !HeldByJob(); }
  // Whether a modal window (a progress window, a dialog) keeps the user's
  // input from this one now. Its input then is told as refused
  // (framework/blockedwindowinput.h).
  bool BlockedByModal() const;
  // Windows delete themselves once closed; one that lives elsewhere (on
  // the stack of a test) turns that off.
  void SetDeleteOnClose(bool on) { deleteOnClose_ = on; }
  // The content's background colour (the platform's when not set).
  void SetBackColor(Color color);
  // Repaints the whole window soon, every canvas through its Paint;
  // UpdateNow processes pending repaints at once.
  void Refresh();
  void UpdateNow();
  // Brings the window to the front and makes it the front window, where
  // it is.
  void BringToFront();

  // Runs the window modally over every window until it hides or closes.
  void ShowModal();
  // Runs the window modally over `parent` (a sheet) until it hides or closes;
  // while a job or a yield runs, modally over every window instead, so that
  // the user reaches no window whose job is suspended up the stack. Either
  // way it belongs to `parent` (BelongTo).
  void ShowModalWithin(Window* parent);
  // Makes this window, a dialog opened for `owner`, belong to it: Qt's
  // parent, so that it shows over it, hides and minimizes with it (on X it
  // is transient for it) and goes when it is deleted. Null changes nothing.
  void BelongTo(Window* owner);
  // The window that a box or question shown now serves: the window of the
  // innermost job running, while it is open. Null outside jobs and in a job
  // of no window (the start-up, a document's opening), whose boxes are the
  // program's and belong to no window.
  static Window* OfInnermostJob();
  bool InModalRun() const { return modalLoop_ != nullptr; }

  // The shared menu model shown as this window's menu bar.
  void SetMenuBar(MenuItem* bar);
  MenuItem* MenuBarModel() const { return menuModel_; }
  QMenuBar* MenuBarWidget() const { return menuBarWidget_; }

  // Menu handlers by item name; the handler gets the chosen item's Index
  // and answers whether it handled the command.
  using MenuHandler = std::function<bool(int index)>;
  void AddMenuHandler(const std::string& itemName, MenuHandler handler);
  bool HasMenuHandler(const std::string& itemName) const;
  // Runs the handler of itemName; false, running nothing, once the window
  // is closing. (The user's commands go through Application::Choose, which
  // also refuses them while the window is InJob.)
  bool HandleMenu(const std::string& itemName, int index);
  // For EnableMenuItems: enables the item of this window's menu bar called
  // itemName and returns it; null (and nothing enabled) when there is none.
  MenuItem* EnableMenuItem(const std::string& itemName);

  // Controls by creation order and by name.
  const std::vector<Control*>& Controls() const { return controls_; }
  Control* FindControl(const std::string& name) const;

  // The widget the controls live in (the window's content).
  QWidget* Content() const;

  // The most recently activated visible window, or null.
  static Window* FrontWindow();
  // Every window not closed, shown or hidden, front first.
  static std::vector<Window*> Windows();

  // The framework's window events. Mouse positions are window pixels; the
  // mouse and key events answer whether they took the event (MouseDown:
  // True asks for MouseDrag and MouseUp).
  virtual void Event_Open() {}
  virtual void Event_Close() {}
  virtual bool Event_CancelClose() { return false; }
  // True while Close() closes the window: the program, not the user.
  bool ClosingByCode() const { return closingByCode_; }
  virtual void Event_Resized() {}
  virtual void Event_Activate() {}
  virtual void Event_Deactivate() {}
  virtual bool Event_KeyDown(const std::string& key) {
    (void)key;
    return false;
  }
  virtual bool Event_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    return false;
  }
  virtual void Event_MouseDrag(int x, int y) {
    (void)x;
    (void)y;
  }
  virtual void Event_MouseUp(int x, int y) {
    (void)x;
    (void)y;
  }
  virtual void Event_MouseMove(int x, int y) {
    (void)x;
    (void)y;
  }
  virtual void Event_MouseExit() {}
  // Wheel steps: positive deltaY scrolls down, positive deltaX right.
  virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
    (void)x;
    (void)y;
    (void)deltaX;
    (void)deltaY;
    return false;
  }
  virtual void Event_EnableMenuItems() {}

 protected:
  bool event(QEvent* event) override;
  // Fits the window once more when the screen first shows it framed.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  friend class Control;
  friend class ContentWidget;
  void Register(Control* control);
  void Unregister(Control* control);
  void ContentResized(int width, int height);
  void RunModalLoop();
  void EndModalLoop();
  int MenuBarHeight() const;
  // Places a window about to show and fits it into the available area of
  // its screen, which it returns.
  QRect PlaceOnScreen();
  // Fits the window into `area`: moved in, and cut where it is resizable.
  void FitInto(const QRect& area, const Window* anchor);
  // Fits a window that has just shown, now where its frame is known and
  // final, else once the window manager has framed it.
  void FitShown(const QRect& area);
  // Fits a window shown before its frame was known and final, once, when
  // the screen first shows it framed.
  void FitOnceFramed();
  Window* Anchor() const;
  void MarkFront();
  void FinishEditing();
  // Puts back a deferred delete that arrives while a job or a yield runs.
  bool HoldsDelete(const QEvent& event);
  void DeleteOnceNoJobOrYieldRuns();
  PushButton* ButtonFor(bool isDefault) const;

  Frame frame_;
  Placement placement_ = kDefaultPlacement;
  QPointer<Window> beside_;
  ContentWidget* content_;
  MenuItem* menuModel_ = nullptr;
  QMenuBar* menuBarWidget_ = nullptr;
  std::vector<Control*> controls_;
  std::map<std::string, MenuHandler> menuHandlers_;
  int contentWidth_;
  int contentHeight_;
  int minWidth_ = 64, minHeight_ = 64, maxWidth_ = 32000, maxHeight_ = 32000;
  bool opened_ = false;
  bool closing_ = false;
  bool closingByCode_ = false;
  bool closed_ = false;
  bool placed_ = false;
  QRect areaToFitWhenFramed_;
  bool deleteOnClose_ = true;
  QEventLoop* modalLoop_ = nullptr;
  QPointer<Window> jobOwner_;
};

}  // namespace rb
