// App: the application object. It runs the start-up (preferences, the
// splash over the start-up work, queued open requests), owns the state the
// whole program shares (enzyme catalogue, vendor data, preferences tree,
// default fonts, highlight colours, Window menu, window ids) and answers the
// application's menu commands. Every part reaches it through TheApp().
//
// Start-up runs as a small state machine on the event loop:
//   Event_Open: classes registered, preferences read, splash shown, the
//     start-up work (Initialize) scheduled behind it;
//   the splash hides 5 seconds after the work, at a key or click on it, or
//     1 second after an open request but never before the work has ended;
//     then the splash phase ends;
//   open requests wait in arrival order until the splash phase is over AND
//     the work has finished, then are served one by one at the next turn
//     of the event loop, once the splash is gone;
//   a failed work shows its message and ends the program with status 1.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

#include "enzymedb/vendorrecords.h"
#include "framework/application.h"
#include "framework/color.h"
#include "framework/folderitem.h"

class AboutDialogJ;
class AppWindow;
class CAppOpen;
class CFixedFont;
class CMultiObject;
class CObject;
class CWindowMenu;
class AutoNumber;
class EnzymeArray;
namespace rb {
class Window;
class Timer;
}  // namespace rb

class App : public rb::Application {
 public:
  App();
  ~App() override;

  // The preference classes of the windows, registered after CObject and
  // CMultiObject so that a preferences file can hold them. Set before
  // Event_Open.
  void SetPreferenceClasses(std::vector<std::shared_ptr<CObject>> prototypes);
  // Where "enzyme.dat" is looked for instead of the program's folder (tests).
  void SetApplicationFolder(const rb::FolderItem& folder);
  // How the program ends with a status (default: leave the event loop with
  // it); tests record it instead.
  std::function<void(int status)> ExitProgram;

  // ---- start-up and shut-down
  // Installs the application's menu handlers; run once before Event_Open.
  void AddMenuHandlers();
  // The splash phase begins (see the header comment).
  void Event_Open();
  // At quit: the preferences are written. Runs once.
  void Event_Close();
  void Event_EnableMenuItems() override;
  // An open request (command line, Open..., New From Clipboard): served now,
  // or queued while start-up lasts.
  void OpenDocument(std::shared_ptr<rb::FolderItem> item);
  void Quit() override;
  // The start-up work behind the splash. False when the catalogue failed to
  // load; the program is then ending.
  bool Initialize();

  bool InSplashPhase() const { return !startupWindow.isNull(); }
  bool StartupWorkDone() const { return workDone_; }
  rb::Window* StartupWindow() const;
  rb::Window* ApplicationWindow() const;
  int32_t QueuedOpenCount() const { return static_cast<int32_t>(openFiles.size()); }

  // ---- the enzyme database
  // Reads enzyme.dat beside the program: the catalogue and the vendor
  // tables. False, after telling the user why, when it is missing or any
  // of its tables cannot be read.
  bool LoadEnzymeData();
  rb::FolderItem GetApplicationFolder() const { return appFolder; }
  EnzymeArray* Enzyme() const { return mEnzymeArray.get(); }
  // The vendor tables, read whole with the catalogue.
  const VendorRecords& Vendors() const { return mVendorRecords; }
  int32_t VendorCount() const;
  // Vendor i, 0 to VendorCount() - 1; outside raises rb::OutOfBoundsException.
  std::string Vendor_ShortName(int32_t i) const;
  std::string Vendor_BufferTitle(int32_t i) const;
  int32_t Vendor_BufferTypeCount(int32_t i) const;
  const std::vector<std::string>& Vendor_BufferType(int32_t i) const;
  // The connection attempts LoadEnzymeData made, in order ("older format",
  // "SQL with key", "SQL without key"), and the one that connected (0: none).
  const std::vector<std::string>& ConnectionAttempts() const { return connectionAttempts_; }

  // ---- preferences and services
  void registerAllClasses();
  // Reads the tree from the preferences file. A damaged file (or one that
  // holds no preferences tree) is moved aside as NAME.bad and defaults are
  // used; a file that is there but cannot be read is left alone, the user is
  // told that settings will not be saved, and no flush of the run writes.
  void loadPreferences();
  std::shared_ptr<CMultiObject> GetPreferences();
  // Writes the tree to the preferences file through a safe save: a failed
  // write shows a message and leaves the old file as it was.
  void FlushPreferences();
  rb::FolderItem PreferencesFile() const;
  rb::Color GetMetColor();
  rb::Color Get5bpColor();
  void SetMetColor(rb::Color c);
  void Set5bpColor(rb::Color c);
  std::string GetDefaultFixedFont() const { return m_fixedFont; }
  int32_t GetDefaultFixedFontSize() const { return m_fixedFontSize; }
  std::string GetDefaultInfoFixedFont() const { return m_infoFixedFont; }
  int32_t GetDefaultInfoFixedFontSize() const { return m_infoFixedFontSize; }
  std::string GetDefaultSystemFont() const { return m_systemFont; }
  CFixedFont* GetFixedFontList() const { return fixedFont.get(); }
  // Today as "2007/3/9".
  std::string PrintDateString() const;
  int32_t NewWindowId();
  // The system's double-click interval in ticks.
  int32_t GetDblClickTime() const;
  bool IsUseMaximumResolution() const { return useMaxResokution; }
  // A new About box, hidden; the caller shows it.
  AboutDialogJ* NewAboutDialog();

  // ---- the Window and Help menus
  // Both beep-worthy on False: the window is already listed / not listed.
  bool AddWindowToMenu(rb::Window* w);
  bool RemoveWindowFromMenu(rb::Window* w);
  void SetupHelpMenu();
  CWindowMenu* WindowMenu() const { return wdwMenu.get(); }

  // ---- menu commands (each answers False, as the application's handlers do)
  bool _FileOpen_Action();
  bool _WindowMenu_Action(int32_t index);
  bool _AppleAboutOrvane_Action();
  bool _HelpURLMenu_Action(int32_t index);
  bool _EditPreferences_Action();
  bool _FileNew_Action();

 private:
  void Event_OpenDocument(const std::shared_ptr<rb::FolderItem>& item);
  void SplashHidden();
  void EndSplashPhase();
  void HideSplashSoon();
  void ServeQueuedOpens();
  void ServeQueuedOpensNextTurn();
  // A list window of any kind (a file's, a record's, a selection's), a
  // sequence or information window or the selector, not closing.
  bool AnyDocumentWindowOpen() const;
  // Shows the application window while no document window is open, and
  // hides it while one is.
  void UpdateApplicationWindow();
  void FailStartup();

  rb::FolderItem appFolder;
  bool appFolderGiven_ = false;
  std::unique_ptr<CWindowMenu> wdwMenu;
  std::unique_ptr<EnzymeArray> mEnzymeArray;
  std::unique_ptr<CFixedFont> fixedFont;
  bool useMaxResokution = false;
  std::unique_ptr<AutoNumber> autoWdwId;
  QPointer<AboutDialogJ> startupWindow;
  std::vector<std::shared_ptr<rb::FolderItem>> openFiles;
  std::shared_ptr<CMultiObject> m_preferences;
  std::string m_fixedFont;
  int32_t m_fixedFontSize = 0;
  std::string m_infoFixedFont;
  int32_t m_infoFixedFontSize = 0;
  std::string m_systemFont;
  VendorRecords mVendorRecords;

  std::vector<std::shared_ptr<CObject>> preferenceClasses_;
  std::vector<std::string> connectionAttempts_;
  std::unique_ptr<CAppOpen> startupThread_;
  std::unique_ptr<rb::Timer> splashHideTimer_;
  int64_t splashHideAt_ = 0;
  QPointer<AppWindow> appWindow_;
  bool workDone_ = false;
  bool serving_ = false;
  bool serveScheduled_ = false;
  // Set when a failed save was reported; a run of failures says so once.
  bool saveFailureShown_ = false;
  // The preferences file could not be read: it is never written over.
  bool preferencesUnreadable_ = false;
  bool closed_ = false;
  bool quitting_ = false;
  // The context of calls posted to the next turn of the event loop: they
  // are dropped with the application object.
  QObject nextTurn_;
};

// The application object, or nullptr before it is made.
App* TheApp();

// The application's preferences tree, or, without an application object
// (tools and tests), a new empty tree of the caller's own that reaches no file.
std::shared_ptr<CMultiObject> PreferencesTree();
