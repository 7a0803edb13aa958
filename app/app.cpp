#include "app/app.h"

#include <algorithm>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>

#include "app/aboutdialogj.h"
#include "app/appwindow.h"
#include "app/cappopen.h"
#include "app/cwindowmenu.h"
#include "app/menu.h"
#include "app/preferencesdialog.h"
#include "core/enzymearray.h"
#include "enzymedb/cenzyme_vendordata.h"
#include "foundation/autonumber.h"
#include "foundation/cfixedfont.h"
#include "foundation/cmultiobject.h"
#include "framework/clipboard.h"
#include "framework/job.h"
#include "framework/picture.h"
#include "framework/timer.h"
#include "framework/uiseam.h"
#include "views/viewenvironment.h"

namespace {

App*& Current() {
  static App* current = nullptr;
  return current;
}

constexpr int32_t kSplashSeconds = 5;
// An open request during the splash hides it this many ticks later.
constexpr int64_t kOpenRequestWait = 60;
constexpr int kTimerPeriodMs = 16;

// The Japanese fixed font, written with U+2212 MINUS SIGN.
constexpr char kOsakaFixed[] = "Osaka\xE2\x88\x92\xE7\xAD\x89\xE5\xB9\x85";

}  // namespace

App* TheApp() { return Current(); }

App::App() {
  Current() = this;
  SetMenuBar(Menu::Shared());
  ExitProgram = [](int status) { QCoreApplication::exit(status); };
}

App::~App() {
  if (appWindow_) delete appWindow_.data();
  if (startupWindow) delete startupWindow.data();
  if (Current() == this) Current() = nullptr;
  ViewEnvironment::Install({});
}

void App::SetPreferenceClasses(std::vector<std::shared_ptr<CObject>> prototypes) {
  preferenceClasses_ = std::move(prototypes);
}

void App::SetApplicationFolder(const rb::FolderItem& folder) {
  appFolder = folder;
  appFolderGiven_ = true;
}

rb::Window* App::StartupWindow() const { return startupWindow.data(); }

rb::Window* App::ApplicationWindow() const { return appWindow_.data(); }

void App::AddMenuHandlers() {
  AddMenuHandler("FileOpen", [this](int) { return _FileOpen_Action(); });
  AddMenuHandler("WindowMenu", [this](int index) { return _WindowMenu_Action(index); });
  AddMenuHandler("AppleAboutOrvane", [this](int) { return _AppleAboutOrvane_Action(); });
  AddMenuHandler("HelpURLMenu", [this](int index) { return _HelpURLMenu_Action(index); });
  AddMenuHandler("EditPreferences", [this](int) { return _EditPreferences_Action(); });
  AddMenuHandler("FileNew", [this](int) { return _FileNew_Action(); });
}

// ---- the splash phase

void App::Event_Open() {
  registerAllClasses();
  loadPreferences();
  startupWindow = NewAboutDialog();
  startupWindow->Hidden = [this] { SplashHidden(); };
  // Held modally while it shows: a key or a click on it hides it at once,
  // even while the start-up work, a job, holds every other window.
  startupWindow->setWindowModality(Qt::ApplicationModal);
  startupWindow->Show();
  startupWindow->UpdateNow();
  startupThread_ = std::make_unique<CAppOpen>(this, startupWindow.data(), kSplashSeconds);
  startupThread_->Run();
}

// The start-up work reads the catalogue and the vendors with yields: it runs
// as a job, of no window (the splash only shows that it runs).
bool App::Initialize() {
  const rb::Job startup(nullptr);
  mEnzymeArray = std::make_unique<EnzymeArray>();
  autoWdwId = std::make_unique<AutoNumber>();
  if (!appFolderGiven_) appFolder = rb::FolderItem::ApplicationFolder();
  wdwMenu = std::make_unique<CWindowMenu>();

  m_systemFont = "System";
  fixedFont = std::make_unique<CFixedFont>();
  m_fixedFont = "Monaco";
  m_fixedFontSize = 9;
  rb::Picture probe(100, 100, 8);
  if (fixedFont->IsFixedFont(probe.Graphics(), kOsakaFixed)) {
    m_infoFixedFont = kOsakaFixed;
    m_infoFixedFontSize = 12;
    m_systemFont = "Osaka";
  } else {
    m_infoFixedFont = m_fixedFont;
    m_infoFixedFontSize = m_fixedFontSize;
  }
  useMaxResokution = true;
  // The views paint with the user's colours and the default font.
  ViewEnvironment::Install({[this] { return GetMetColor(); }, [this] { return m_fixedFont; },
                            [this] { return static_cast<int>(m_fixedFontSize); },
                            [this] { return static_cast<int64_t>(GetDblClickTime()); },
                            [this] { return Get5bpColor(); }});

  if (!LoadEnzymeData()) {
    FailStartup();
    return false;
  }
  SetupHelpMenu();
  workDone_ = true;
  ServeQueuedOpensNextTurn();
  return true;
}

void App::FailStartup() {
  // Nothing may open any more; the queue is dropped with the program.
  openFiles.clear();
  if (startupThread_) startupThread_->Cancel();
  if (splashHideTimer_) splashHideTimer_->SetMode(rb::Timer::kOff);
  ExitProgram(1);
}

void App::SplashHidden() {
  // The hide may come from inside a paint or a timer of the splash itself:
  // closing it waits for the next turn of the event loop. The splash is the
  // call's context, so a splash deleted meanwhile (with this object) drops it.
  QMetaObject::invokeMethod(
      startupWindow.data(), [this] { EndSplashPhase(); }, Qt::QueuedConnection);
}

void App::EndSplashPhase() {
  if (!startupWindow) return;
  if (startupThread_) startupThread_->Cancel();
  if (splashHideTimer_) splashHideTimer_->SetMode(rb::Timer::kOff);
  AboutDialogJ* splash = startupWindow.data();
  startupWindow = nullptr;
  splash->Hidden = nullptr;
  splash->Close();
  rb::EnableMenuItems();
  // Documents waiting since launch open first: the application window
  // shows only when none of them brought a window.
  if (openFiles.empty())
    UpdateApplicationWindow();
  else
    ServeQueuedOpensNextTurn();
}

void App::HideSplashSoon() {
  if (splashHideTimer_ && splashHideTimer_->CurrentMode() != rb::Timer::kOff) return;
  splashHideAt_ = rb::Ticks() + kOpenRequestWait;
  if (!splashHideTimer_) splashHideTimer_ = std::make_unique<rb::Timer>();
  splashHideTimer_->Action = [this] {
    // The work's end decides: a splash torn down under the running work
    // would take the work's message with it.
    if (rb::Ticks() < splashHideAt_ || !workDone_) return;
    splashHideTimer_->SetMode(rb::Timer::kOff);
    if (startupWindow) startupWindow->Hide();
  };
  splashHideTimer_->SetPeriod(kTimerPeriodMs);
  splashHideTimer_->SetMode(rb::Timer::kMultiple);
}

void App::OpenDocument(std::shared_ptr<rb::FolderItem> item) {
  if (!item) return;
  if (InSplashPhase() || !workDone_ || serving_ || serveScheduled_) {
    openFiles.push_back(std::move(item));
    if (InSplashPhase()) HideSplashSoon();
    return;
  }
  Event_OpenDocument(item);
}

void App::ServeQueuedOpens() {
  if (InSplashPhase() || !workDone_ || serving_) return;
  serving_ = true;
  // Requests that arrive while the queue is served join its end.
  for (size_t i = 0; i < openFiles.size(); ++i) {
    const std::shared_ptr<rb::FolderItem> item = openFiles[i];
    Event_OpenDocument(item);
  }
  openFiles.clear();
  serving_ = false;
}

// The splash, or the work, may be in the middle of ending: a document's
// window or message then meets a window on its way out. The queue is served
// at the next turn of the event loop instead, once that window is gone.
void App::ServeQueuedOpensNextTurn() {
  if (serveScheduled_ || InSplashPhase() || !workDone_ || openFiles.empty()) return;
  serveScheduled_ = true;
  QMetaObject::invokeMethod(
      &nextTurn_,
      [this] {
        serveScheduled_ = false;
        ServeQueuedOpens();
        UpdateApplicationWindow();
      },
      Qt::QueuedConnection);
}

// ---- shut-down

void App::Event_Close() {
  if (closed_) return;
  closed_ = true;
  FlushPreferences();
}

void App::Quit() {
  if (quitting_) return;
  quitting_ = true;
  Event_Close();
  rb::Application::Quit();
}

// ---- the application window

bool App::AnyDocumentWindowOpen() const {
  // The Window menu is no count of them: a selection's list window is never
  // listed there.
  const std::vector<rb::Window*> windows = rb::Window::Windows();
  return std::any_of(windows.begin(), windows.end(), [this](const rb::Window* w) {
    return w != appWindow_.data() && w->FrameKind() == rb::Window::kDocument;
  });
}

void App::UpdateApplicationWindow() {
  if (quitting_ || InSplashPhase()) return;
  if (AnyDocumentWindowOpen()) {
    if (appWindow_) appWindow_->Hide();
    return;
  }
  if (!appWindow_) {
    appWindow_ = new AppWindow();
    appWindow_->Closed = [this] { Quit(); };
  }
  appWindow_->Show();
}

// ---- menus

void App::Event_EnableMenuItems() {
  rb::Clipboard clipboard;
  if (rb::MenuItem* item = Menu::Item("FileNew")) item->SetEnabled(clipboard.TextAvailable());
  if (rb::MenuItem* item = Menu::Item("FileOpen")) item->Enable();
  if (wdwMenu) wdwMenu->Enable();
  if (rb::MenuItem* item = Menu::Item("AppleAboutOrvane")) item->Enable();
  if (rb::MenuItem* item = Menu::Item("EditPreferences")) item->Enable();
  if (mEnzymeArray) {
    // Links whose member is not made yet are passed over.
    const std::vector<rb::MenuItem*> links = Menu::ListMembers("HelpURLMenu");
    for (size_t i = 0; i < links.size() && i < static_cast<size_t>(mEnzymeArray->GetURLCount()); ++i)
      links[i]->Enable();
  }
}

bool App::_AppleAboutOrvane_Action() {
  AboutDialogJ* about = NewAboutDialog();
  about->ShowModal();
  about->Close();
  rb::EnableMenuItems();
  return false;
}

bool App::_EditPreferences_Action() {
  auto* dialog = new PreferencesDialog();
  dialog->ShowModal();
  dialog->Close();
  return false;
}

AboutDialogJ* App::NewAboutDialog() { return new AboutDialogJ(); }
