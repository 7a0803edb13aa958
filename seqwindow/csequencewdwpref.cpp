#include "seqwindow/csequencewdwpref.h"

#include "foundation/windowsettings.h"
#include "framework/variant.h"
#include "framework/window.h"
#include "views/viewenvironment.h"

std::string CSequenceWdwPref::GetObjectName() const { return "CSequenceWdwPref"; }

std::shared_ptr<CObject> CSequenceWdwPref::NewObject() const { return std::make_shared<CSequenceWdwPref>(); }

bool CSequenceWdwPref::Restore(IBasicIOStream& stream) { return CMultiObject::Restore(stream); }

bool CSequenceWdwPref::Backup(IBasicIOStream& stream) { return CMultiObject::Backup(stream); }

int32_t CSequenceWdwPref::storedInteger(const char* key, int32_t fallback) {
  rb::Variant v;
  if (GetData(key, v) && v.GetType() == rb::Variant::TypeInteger) return v.IntegerValue();
  return fallback;
}

std::string CSequenceWdwPref::GetPrintPageSetupString() {
  rb::Variant v;
  if (GetData(kPrintSetup, v) && v.GetType() == rb::Variant::TypeString) return v.StringValue();
  return {};
}
void CSequenceWdwPref::SetPrintPageSetupString(const std::string& setup) { SetData(kPrintSetup, rb::Variant(setup)); }

int32_t CSequenceWdwPref::GetLineWidth() { return storedInteger(kLineWidth, 100); }
void CSequenceWdwPref::SetLineWidth(int32_t width) { SetData(kLineWidth, rb::Variant(width)); }

void CSequenceWdwPref::SetPLineWidth(int32_t width, bool usePrintWidth) {
  SetData(kPLineWidth, rb::Variant(width));
  SetData(kUsePValue, rb::Variant(usePrintWidth));
}

int32_t CSequenceWdwPref::GetPLineWidth(bool& usePrintWidth) {
  const int32_t width = storedInteger(kPLineWidth, 100);
  rb::Variant v;
  usePrintWidth = GetData(kUsePValue, v) && v.GetType() == rb::Variant::TypeBoolean && v.BooleanValue();
  return width;
}

void CSequenceWdwPref::SetFixedFont(const std::string& name, int32_t size) {
  SetData(kFixedFont, rb::Variant(name));
  SetData(kFixedFontSize, rb::Variant(size));
}

std::string CSequenceWdwPref::GetFixedFont() {
  std::string name;
  if (GetString(kFixedFont, name)) return name;
  return ViewEnvironment::FixedFont();
}

int32_t CSequenceWdwPref::GetFixedFontSize() {
  const int32_t fallback = ViewEnvironment::FixedFontSize();
  return storedInteger(kFixedFontSize, fallback);
}

void CSequenceWdwPref::SetShowMode(int32_t mode) { SetData(kShowMode, rb::Variant(mode)); }
int32_t CSequenceWdwPref::GetShowMode() { return storedInteger(kShowMode, 1); }

void CSequenceWdwPref::SaveWindowSize(rb::Window& w) { WindowSettings::SaveSize(*this, w); }

void CSequenceWdwPref::RestoreWindowSize(rb::Window& w) { WindowSettings::RestoreSize(*this, w); }

std::shared_ptr<CSequenceWdwPref> SequenceWdwPrefIn(CMultiObject& tree) {
  return WindowSettings::In<CSequenceWdwPref>(tree, "SequenceWindow");
}
