#include "listwindow/clistwindowpref.h"

#include "foundation/windowsettings.h"
#include "framework/variant.h"
#include "framework/window.h"

std::string CListWindowPref::GetObjectName() const { return "CListWindowPref"; }

std::shared_ptr<CObject> CListWindowPref::NewObject() const { return std::make_shared<CListWindowPref>(); }

bool CListWindowPref::Restore(IBasicIOStream& stream) { return CMultiObject::Restore(stream); }

bool CListWindowPref::Backup(IBasicIOStream& stream) { return CMultiObject::Backup(stream); }

// The String as stored, without applying its encoding marker entry.
std::string CListWindowPref::storedString(const char* key) {
  rb::Variant v;
  if (GetData(key, v) && v.GetType() == rb::Variant::TypeString) return v.StringValue();
  return {};
}

std::string CListWindowPref::GetPrintPageSetupString() { return storedString(kPrintSetup); }
void CListWindowPref::SetPrintPageSetupString(const std::string& s) { SetData(kPrintSetup, rb::Variant(s)); }

std::string CListWindowPref::GetPrintWithoutMapSetupString() { return storedString(kPrintWithoutMapSetup); }
void CListWindowPref::SetPrintWithoutMapSetupString(const std::string& s) {
  SetData(kPrintWithoutMapSetup, rb::Variant(s));
}

bool CListWindowPref::GetShowCircular() {
  rb::Variant v;
  if (GetData(kCircular, v) && v.GetType() == rb::Variant::TypeBoolean) return v.BooleanValue();
  return true;
}
void CListWindowPref::SetShowCircular(bool b) { SetData(kCircular, rb::Variant(b)); }

bool CListWindowPref::GetHideZero() {
  rb::Variant v;
  if (GetData(kHideZero, v) && v.GetType() == rb::Variant::TypeBoolean) return v.BooleanValue();
  return false;
}
void CListWindowPref::SetHideZero(bool b) { SetData(kHideZero, rb::Variant(b)); }

int32_t CListWindowPref::GetSortType() {
  rb::Variant v;
  if (GetData(kSortType, v) && v.GetType() == rb::Variant::TypeInteger) return v.IntegerValue();
  return 3;
}
void CListWindowPref::SetSortType(int32_t t) { SetData(kSortType, rb::Variant(t)); }

bool CListWindowPref::PackIsoschizomer() {
  bool b = true;
  if (!GetBool(kPackIsoschizomer, b)) return true;
  return b;
}
void CListWindowPref::PackIsoschizomer(bool b) { SetData(kPackIsoschizomer, rb::Variant(b)); }

void CListWindowPref::SaveWindowSize(rb::Window& w) { WindowSettings::SaveSize(*this, w); }

void CListWindowPref::RestoreWindowSize(rb::Window& w) { WindowSettings::RestoreSize(*this, w); }

std::shared_ptr<CListWindowPref> ListWindowPrefIn(CMultiObject& tree) {
  return WindowSettings::In<CListWindowPref>(tree, "ListWindow");
}
