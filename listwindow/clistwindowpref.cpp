#include "listwindow/clistwindowpref.h"

#include <optional>

#include "framework/storedsize.h"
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

void CListWindowPref::SaveWindowSize(rb::Window& w) {
  SetData(kWidth, rb::Variant(static_cast<int32_t>(w.Width())));
  SetData(kHeight, rb::Variant(static_cast<int32_t>(w.Height())));
}

// The stored size comes from a file: a huge side is cut to the screen, since
// every list canvas and map row is as large as the window; a small one is
// raised to the window's minimum.
void CListWindowPref::RestoreWindowSize(rb::Window& w) {
  std::optional<int32_t> width, height;
  int32_t stored = 0;
  if (GetInt(kWidth, stored)) width = stored;
  if (GetInt(kHeight, stored)) height = stored;
  rb::RestoreStoredSize(w, width, height);
}

std::shared_ptr<CListWindowPref> ListWindowPrefIn(CMultiObject& tree) {
  rb::Variant v;
  if (tree.GetData("ListWindow", v)) {
    // An entry of another class (a file written without this class
    // registered) is replaced rather than handed out as nothing.
    if (auto pref = v.ObjectAs<CListWindowPref>()) return pref;
  }
  auto pref = std::make_shared<CListWindowPref>();
  pref->Initialize();
  tree.SetData("ListWindow", rb::Variant(pref));
  return pref;
}
