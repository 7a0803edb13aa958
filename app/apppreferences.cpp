// App: the preferences tree and its file, and the small services.
#include <QApplication>
#include <QDate>

#include "app/app.h"
#include "app/filetypes1.h"
#include "foundation/autonumber.h"
#include "foundation/cbinaryfileiostream.h"
#include "foundation/cmultiobject.h"
#include "foundation/objectmanager.h"
#include "framework/uiseam.h"
#include "framework/variant.h"
#include "views/viewenvironment.h"

namespace {

constexpr char kPreferencesFileName[] = "GRESHAVO.pref";
constexpr char kMetColorKey[] = "MetColor";
constexpr char k5bpColorKey[] = "5bp";

std::shared_ptr<CMultiObject> NewTree() {
  auto tree = std::make_shared<CMultiObject>();
  tree->Initialize();
  return tree;
}

rb::Color ColorOr(CMultiObject& tree, const std::string& key, rb::Color fallback) {
  rb::Variant value;
  if (tree.GetData(key, value) && value.GetType() == rb::Variant::TypeColor) return value.ColorValue();
  return fallback;
}

// "NAME.bad", or "NAME.bad.1", "NAME.bad.2" ... when earlier damaged copies
// are there: none of them is ever overwritten.
rb::FolderItem FreeDamagedCopyName(const rb::FolderItem& file) {
  const std::string base = file.Path().string() + ".bad";
  rb::FolderItem copy(base);
  for (int n = 1; copy.Exists(); ++n) copy = rb::FolderItem(base + "." + std::to_string(n));
  return copy;
}

}  // namespace

void App::registerAllClasses() {
  ObjectManager_RegisterClass(std::make_shared<CObject>());
  ObjectManager_RegisterClass(std::make_shared<CMultiObject>());
  for (const std::shared_ptr<CObject>& prototype : preferenceClasses_) ObjectManager_RegisterClass(prototype);
}

rb::FolderItem App::PreferencesFile() const {
  // A user without a home has no preferences file: nothing is read, and a
  // save fails with its message.
  const rb::FolderItem folder = rb::FolderItem::PreferencesFolder();
  return folder.Path().empty() ? rb::FolderItem() : folder.Child(kPreferencesFileName);
}

void App::loadPreferences() {
  m_preferences = NewTree();
  preferencesUnreadable_ = false;
  const rb::FolderItem file = PreferencesFile();
  if (!file.Exists()) return;
  CBinaryFileIOStream stream(file, false);
  if (!stream.IsValid()) {
    // The user's settings may well be in it: writing defaults over it at the
    // next save would lose them, so nothing is saved this run.
    preferencesUnreadable_ = true;
    rb::MsgBox(std::string("The preferences file ") + kPreferencesFileName +
               " cannot be read: settings will not be saved.");
    return;
  }
  auto tree = std::dynamic_pointer_cast<CMultiObject>(ObjectManager_RestoreObject(stream));
  stream.Close();
  if (!tree) {
    // Damaged, or no preferences tree: kept beside for whoever wants to look
    // at it, never deleted.
    file.MoveTo(FreeDamagedCopyName(file));
    return;
  }
  m_preferences = tree;
}

std::shared_ptr<CMultiObject> App::GetPreferences() { return m_preferences ? m_preferences : NewTree(); }

std::shared_ptr<CMultiObject> PreferencesTree() { return TheApp() ? TheApp()->GetPreferences() : NewTree(); }

void App::FlushPreferences() {
  if (!m_preferences || preferencesUnreadable_) return;
  const rb::FolderItem file = PreferencesFile();
  CBinaryFileIOStream stream(file, FileTypes1::Preferences().Name());
  // A stream dropped without Close abandons the new file: the old one stays.
  const bool saved = stream.IsValid() && ObjectManager_BackupObject(stream, m_preferences) && stream.Close();
  // A folder that cannot be written fails every save until quit: the user
  // hears of it once, and again only after a save has gone through.
  if (saved) {
    saveFailureShown_ = false;
  } else if (!saveFailureShown_) {
    saveFailureShown_ = true;
    rb::MsgBox("The preferences could not be saved.");
  }
}

rb::Color App::GetMetColor() { return ColorOr(*GetPreferences(), kMetColorKey, ViewEnvironment::kDefaultMetColor); }

rb::Color App::Get5bpColor() { return ColorOr(*GetPreferences(), k5bpColorKey, ViewEnvironment::kDefault5bpColor); }

void App::SetMetColor(rb::Color c) {
  if (m_preferences) m_preferences->SetData(kMetColorKey, rb::Variant(c));
}

void App::Set5bpColor(rb::Color c) {
  if (m_preferences) m_preferences->SetData(k5bpColorKey, rb::Variant(c));
}

std::string App::PrintDateString() const {
  const QDate today = QDate::currentDate();
  return std::to_string(today.year()) + "/" + std::to_string(today.month()) + "/" + std::to_string(today.day());
}

int32_t App::NewWindowId() { return autoWdwId->GetNextNumber(); }

int32_t App::GetDblClickTime() const { return QApplication::doubleClickInterval() * 60 / 1000; }
