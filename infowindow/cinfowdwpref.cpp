/*
 * Keeps the information window's page setups and window size as entries of the inherited keyed
 * store; size handling and the tree look-up go through WindowSettings.
 */
#include "infowindow/cinfowdwpref.h"

#include "foundation/windowsettings.h"
#include "framework/variant.h"
#include "framework/window.h"

std::string CInfoWdwPref::GetObjectName() const { return "CInfoWdwPref"; }

std::shared_ptr<CObject> CInfoWdwPref::NewObject() const { return std::make_shared<CInfoWdwPref>(); }

bool CInfoWdwPref::Restore(IBasicIOStream& stream) { return CMultiObject::Restore(stream); }

bool CInfoWdwPref::Backup(IBasicIOStream& stream) { return CMultiObject::Backup(stream); }

std::string CInfoWdwPref::getPrintPageSetupString(const std::string& key) {
  std::string result;
  if (!key.empty()) GetString(key, result);
  // Runs for an empty key, or when the kind's own entry left result empty.
  if (result.empty()) GetString(kPrintSetup, result);
  return result;
}

void CInfoWdwPref::setPrintPageSetupString(const std::string& setup, const std::string& key) {
  if (key.empty()) {
    SetData(kPrintSetup, rb::Variant(setup));
    return;
  }
  SetData(key, rb::Variant(setup));
  // The empty key reads the shared entry alone. Storing A for the map and then B for lengths
  // leaves A shared.
  if (getPrintPageSetupString("").empty()) SetData(kPrintSetup, rb::Variant(setup));
}

void CInfoWdwPref::SaveWindowSize(rb::Window& w) { WindowSettings::SaveSize(*this, w); }

void CInfoWdwPref::RestoreWindowSize(rb::Window& w) { WindowSettings::RestoreSize(*this, w); }

std::shared_ptr<CInfoWdwPref> InfoWdwPrefIn(CMultiObject& tree) {
  return WindowSettings::In<CInfoWdwPref>(tree, "InfoWdwPref");
}
