// Application: the application-wide side of menus. It holds the
// application's own menu handlers and its menu-enabling event, runs the
// menu update, and sends a chosen item to the front window's handler or,
// failing that, to its own. The program's application object derives from
// it; without one a plain instance serves.
//
// The menu update, run before a menu opens and before a shortcut acts:
// every item is disabled; the application's and then the front window's
// Event_EnableMenuItems run; every item with AutoEnable whose Name has a
// handler on the front window or the application is enabled.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace rb {

class MenuItem;
class Window;

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The application object made last and still alive, else a plain one.
  static Application* Instance();

  // The menu bar of the application (shown by the windows given it).
  MenuItem* MenuBar() const { return menuBar_; }
  void SetMenuBar(MenuItem* bar) { menuBar_ = bar; }

  using MenuHandler = std::function<bool(int index)>;
  void AddMenuHandler(const std::string& itemName, MenuHandler handler);
  bool HasMenuHandler(const std::string& itemName) const;

  // The menu update for `front` (null: no window in front) over `bar`
  // (null: the front window's bar, else the application's).
  void UpdateMenuItems(Window* front, MenuItem* bar = nullptr);
  // Sends a chosen item to `front`'s handler, else to the application's;
  // a Quit item nobody handles quits. Returns whether it was handled. A
  // command meant for a window that takes no input runs nowhere (false):
  // silently when the window is closing; while it is held by a job
  // (Window::HeldByJob; with no window, while any job runs), with a beep,
  // the close item too: the job goes on.
  bool Choose(MenuItem* item, Window* front);
  // Runs the menu update and chooses the first enabled, visible item of
  // `front`'s bar whose shortcut is `portableShortcut` ("Ctrl+1"); none
  // for a closing `front`. While `front` is held by a job no update runs:
  // the first item with the shortcut is refused as Choose refuses it.
  bool ChooseShortcut(const std::string& portableShortcut, Window* front);

  // Closes every window, front first, then leaves the event loop.
  virtual void Quit();

  virtual void Event_EnableMenuItems() {}

 private:
  MenuItem* menuBar_ = nullptr;
  std::map<std::string, MenuHandler> menuHandlers_;
};

// The menu update for the front window, as the windows ask for it when
// they become active.
void EnableMenuItems();

}  // namespace rb
