#include "framework/application.h"

#include <vector>

#include <QApplication>
#include <QPointer>

#include "framework/menuitem.h"
#include "framework/uiseam.h"
#include "framework/window.h"

namespace rb {

namespace {

Application*& Current() {
  static Application* current = nullptr;
  return current;
}

bool FrameworkHandles(const MenuItem* item) { return item->ItemKind() == MenuItem::kQuit; }

}  // namespace

Application::Application() { Current() = this; }

Application::~Application() {
  if (Current() == this) Current() = nullptr;
}

Application* Application::Instance() {
  if (Current() != nullptr) return Current();
  static Application plain;
  Current() = &plain;
  return &plain;
}

void Application::AddMenuHandler(const std::string& itemName, MenuHandler handler) {
  menuHandlers_[itemName] = std::move(handler);
}

bool Application::HasMenuHandler(const std::string& itemName) const { return menuHandlers_.count(itemName) != 0; }

void Application::UpdateMenuItems(Window* front, MenuItem* bar) {
  if (bar == nullptr && front != nullptr) bar = front->MenuBarModel();
  if (bar == nullptr) bar = menuBar_;
  if (bar == nullptr) return;
  // Every item starts disabled, submenus too (a window that can act on one
  // enables it); only the menus' titles stay enabled.
  for (int i = 0; i < bar->Count(); ++i) bar->Item(i)->ForEach([](MenuItem* item) { item->Disable(); });
  Event_EnableMenuItems();
  if (front != nullptr) front->Event_EnableMenuItems();
  bar->ForEach([&](MenuItem* item) {
    if (!item->AutoEnable() || item->IsSeparator()) return;
    if (FrameworkHandles(item) || HasMenuHandler(item->Name()) ||
        (front != nullptr && front->HasMenuHandler(item->Name())))
      item->Enable();
  });
}

bool Application::Choose(MenuItem* item, Window* front) {
  // A command chosen in a window that has closed since (its menu was still
  // open, its shortcut was on its way) runs nowhere; nor one meant for a
  // window whose job runs, which would change what the job reads.
  if (item == nullptr || (front != nullptr && front->IsClosing())) return false;
  // A close is refused as any other command: the job goes on.
  if (Window::HeldByJob(front)) {
    Beep();
    return false;
  }
  if (front != nullptr && front->HandleMenu(item->Name(), item->Index())) return true;
  auto found = menuHandlers_.find(item->Name());
  if (found != menuHandlers_.end() && found->second && found->second(item->Index())) return true;
  if (FrameworkHandles(item)) {
    Quit();
    return true;
  }
  return false;
}

bool Application::ChooseShortcut(const std::string& portableShortcut, Window* front) {
  MenuItem* bar = front != nullptr && front->MenuBarModel() != nullptr ? front->MenuBarModel() : menuBar_;
  if (bar == nullptr || portableShortcut.empty() || (front != nullptr && front->IsClosing())) return false;
  // The menu update reads the window: none runs while its job does.
  const bool inJob = Window::HeldByJob(front);
  if (!inJob) UpdateMenuItems(front, bar);
  MenuItem* chosen = nullptr;
  bar->ForEach([&](MenuItem* item) {
    if (chosen == nullptr && (inJob || item->Enabled()) && item->Visible() && item->Count() == 0 &&
        item->PortableShortcut() == portableShortcut)
      chosen = item;
  });
  if (chosen == nullptr) return false;
  Choose(chosen, front);
  return true;
}

void Application::Quit() {
  // Guard every window before closing any: a close handler may end others.
  std::vector<QPointer<Window>> windows;
  for (Window* window : Window::Windows()) windows.emplace_back(window);
  for (const QPointer<Window>& window : windows)
    if (window) window->Close();
  QCoreApplication::quit();
}

void EnableMenuItems() { Application::Instance()->UpdateMenuItems(Window::FrontWindow()); }

}  // namespace rb
