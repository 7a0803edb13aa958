/*
 * Gives typed access to the sequence window's settings over the inherited keyed store, which holds
 * all the values; the class adds no fields of its own. The setters write entries, and the getters
 * fall back to a default without storing it, so asking for a setting never creates an entry.
 * Restore and Backup go straight to the base class, so a new setting needs only a key and its
 * accessors.
 */
#include "seqwindow/csequencewdwpref.h"

#include "foundation/windowsettings.h"
#include "framework/variant.h"
#include "framework/window.h"
#include "views/viewenvironment.h"

std::string CSequenceWdwPref::GetObjectName() const { return "CSequenceWdwPref"; }

std::shared_ptr<CObject> CSequenceWdwPref::NewObject() const { return std::make_shared<CSequenceWdwPref>(); }

bool CSequenceWdwPref::Restore(IBasicIOStream& stream) { return CMultiObject::Restore(stream); }

bool CSequenceWdwPref::Backup(IBasicIOStream& stream) { return CMultiObject::Backup(stream); }

// A read that finds no value of its type leaves the default in place.

std::string CSequenceWdwPref::GetPrintPageSetupString() {
  std::string setup;
  GetString(kPrintSetup, setup);
  return setup;
}
void CSequenceWdwPref::SetPrintPageSetupString(const std::string& setup) { SetData(kPrintSetup, rb::Variant(setup)); }

int32_t CSequenceWdwPref::GetLineWidth() {
  int32_t width = 100;
  GetInt(kLineWidth, width);
  return width;
}
void CSequenceWdwPref::SetLineWidth(int32_t width) { SetData(kLineWidth, rb::Variant(width)); }

void CSequenceWdwPref::SetPLineWidth(int32_t width, bool usePrintWidth) {
  SetData(kPLineWidth, rb::Variant(width));
  SetData(kUsePValue, rb::Variant(usePrintWidth));
}

int32_t CSequenceWdwPref::GetPLineWidth(bool& usePrintWidth) {
  int32_t width = 100;
  GetInt(kPLineWidth, width);
  // Cleared before the read, since the caller's variable may hold anything: with no stored flag
  // the answer must be false, even when a width was found.
  usePrintWidth = false;
  GetBool(kUsePValue, usePrintWidth);
  return width;
}

void CSequenceWdwPref::SetFixedFont(const std::string& name, int32_t size) {
  SetData(kFixedFont, rb::Variant(name));
  SetData(kFixedFontSize, rb::Variant(size));
}

std::string CSequenceWdwPref::GetFixedFont() {
  std::string name;
  // A stored empty name counts as found and is returned as it is; the application's font is used
  // only when the read fails.
  if (GetString(kFixedFont, name)) return name;
  return ViewEnvironment::FixedFont();
}

int32_t CSequenceWdwPref::GetFixedFontSize() {
  int32_t size = ViewEnvironment::FixedFontSize();
  GetInt(kFixedFontSize, size);
  return size;
}

void CSequenceWdwPref::SetShowMode(int32_t mode) { SetData(kShowMode, rb::Variant(mode)); }
int32_t CSequenceWdwPref::GetShowMode() {
  int32_t mode = 1;
  GetInt(kShowMode, mode);
  return mode;
}

void CSequenceWdwPref::SaveWindowSize(rb::Window& w) { WindowSettings::SaveSize(*this, w); }

void CSequenceWdwPref::RestoreWindowSize(rb::Window& w) { WindowSettings::RestoreSize(*this, w); }

std::shared_ptr<CSequenceWdwPref> SequenceWdwPrefIn(CMultiObject& tree) {
  return WindowSettings::In<CSequenceWdwPref>(tree, "SequenceWindow");
}
