/*
 * Reads and writes the list window's settings as entries of the keyed store inherited from
 * CMultiObject. A getter puts the default in a local, lets the typed read overwrite it and returns
 * the local; the matching setter wraps its value in a Variant under the same key. Restore and
 * Backup only forward to the base, since no setting lives in a field of this class.
 */
#include "listwindow/clistwindowpref.h"

#include "foundation/windowsettings.h"
#include "framework/variant.h"
#include "framework/window.h"

std::string CListWindowPref::GetObjectName() const { return "CListWindowPref"; }

// Makes a new object without copying this one's settings.
std::shared_ptr<CObject> CListWindowPref::NewObject() const { return std::make_shared<CListWindowPref>(); }

bool CListWindowPref::Restore(IBasicIOStream& stream) { return CMultiObject::Restore(stream); }

bool CListWindowPref::Backup(IBasicIOStream& stream) { return CMultiObject::Backup(stream); }

// A read that finds no value of its type leaves the default in place.

std::string CListWindowPref::GetPrintPageSetupString() {
  std::string setup;
  GetString(kPrintSetup, setup);
  return setup;
}
void CListWindowPref::SetPrintPageSetupString(const std::string& s) { SetData(kPrintSetup, rb::Variant(s)); }

std::string CListWindowPref::GetPrintWithoutMapSetupString() {
  std::string setup;
  GetString(kPrintWithoutMapSetup, setup);
  return setup;
}
void CListWindowPref::SetPrintWithoutMapSetupString(const std::string& s) {
  SetData(kPrintWithoutMapSetup, rb::Variant(s));
}

bool CListWindowPref::GetShowCircular() {
  bool circular = true;
  GetBool(kCircular, circular);
  return circular;
}
void CListWindowPref::SetShowCircular(bool b) { SetData(kCircular, rb::Variant(b)); }

bool CListWindowPref::GetHideZero() {
  bool hide = false;
  GetBool(kHideZero, hide);
  return hide;
}
void CListWindowPref::SetHideZero(bool b) { SetData(kHideZero, rb::Variant(b)); }

int32_t CListWindowPref::GetSortType() {
  int32_t sortType = 3;
  GetInt(kSortType, sortType);
  return sortType;
}
void CListWindowPref::SetSortType(int32_t t) { SetData(kSortType, rb::Variant(t)); }

// The overload without an argument reads the setting, the one taking a bool stores it.
bool CListWindowPref::PackIsoschizomer() {
  bool pack = true;
  GetBool(kPackIsoschizomer, pack);
  return pack;
}
void CListWindowPref::PackIsoschizomer(bool b) { SetData(kPackIsoschizomer, rb::Variant(b)); }

void CListWindowPref::SaveWindowSize(rb::Window& w) { WindowSettings::SaveSize(*this, w); }

void CListWindowPref::RestoreWindowSize(rb::Window& w) { WindowSettings::RestoreSize(*this, w); }

std::shared_ptr<CListWindowPref> ListWindowPrefIn(CMultiObject& tree) {
  // The key is part of the stored format: under another name, settings already saved would no
  // longer be found.
  return WindowSettings::In<CListWindowPref>(tree, "ListWindow");
}
