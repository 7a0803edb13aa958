#include "infowindow/cinfowdwpref.h"

#include <optional>

#include "framework/storedsize.h"
#include "framework/variant.h"
#include "framework/window.h"

std::string CInfoWdwPref::GetObjectName() const { return "CInfoWdwPref"; }

std::shared_ptr<CObject> CInfoWdwPref::NewObject() const { return std::make_shared<CInfoWdwPref>(); }

bool CInfoWdwPref::Restore(IBasicIOStream& stream) { return CMultiObject::Restore(stream); }

bool CInfoWdwPref::Backup(IBasicIOStream& stream) { return CMultiObject::Backup(stream); }

std::string CInfoWdwPref::getPrintPageSetupString(const std::string& key) {
  // Strings are read as stored, without applying an encoding marker entry.
  const auto stored = [this](const std::string& k) {
    rb::Variant v;
    if (GetData(k, v) && v.GetType() == rb::Variant::TypeString) return v.StringValue();
    return std::string();
  };
  std::string result = key.empty() ? std::string() : stored(key);
  if (result.empty()) result = stored(kPrintSetup);
  return result;
}

void CInfoWdwPref::setPrintPageSetupString(const std::string& setup, const std::string& key) {
  if (key.empty()) {
    SetData(kPrintSetup, rb::Variant(setup));
    return;
  }
  SetData(key, rb::Variant(setup));
  if (getPrintPageSetupString("").empty()) SetData(kPrintSetup, rb::Variant(setup));
}

void CInfoWdwPref::SaveWindowSize(rb::Window& w) {
  SetData(kWidth, rb::Variant(static_cast<int32_t>(w.Width())));
  SetData(kHeight, rb::Variant(static_cast<int32_t>(w.Height())));
}

// The stored size comes from a file: a huge side is cut to the screen, since
// the map pane's canvas is as large as the window.
void CInfoWdwPref::RestoreWindowSize(rb::Window& w) {
  std::optional<int32_t> width, height;
  int32_t stored = 0;
  if (GetInt(kWidth, stored)) width = stored;
  if (GetInt(kHeight, stored)) height = stored;
  rb::RestoreStoredSize(w, width, height);
}

std::shared_ptr<CInfoWdwPref> InfoWdwPrefIn(CMultiObject& tree) {
  rb::Variant v;
  if (tree.GetData("InfoWdwPref", v)) {
    if (auto pref = v.ObjectAs<CInfoWdwPref>()) return pref;
  }
  auto pref = std::make_shared<CInfoWdwPref>();
  pref->Initialize();
  tree.SetData("InfoWdwPref", rb::Variant(pref));
  return pref;
}
