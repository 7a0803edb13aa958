// CInfoWdwPref: the settings of the information window kind, one object
// shared by every information window and kept in the preferences tree under
// "InfoWdwPref".
//
// It holds a page setup for each of the window's three printouts (enzyme
// information, fragment lengths, map), one shared page setup that stands in
// for a kind without one of its own, and the size of the last window closed.
// Every setting is an entry of the inherited keyed store; an entry of
// another kind than expected counts as missing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/cmultiobject.h"

namespace rb {
class Window;
}

class CInfoWdwPref : public CMultiObject {
 public:
  using CMultiObject::GetData;

  std::string GetObjectName() const override;
  std::shared_ptr<CObject> NewObject() const override;
  bool Restore(IBasicIOStream& stream) override;
  bool Backup(IBasicIOStream& stream) override;

  // The page setup stored under key when it is a non-empty String, else the
  // shared page setup, else "" (the printer's default). An empty key reads
  // the shared page setup alone.
  std::string getPrintPageSetupString(const std::string& key);
  // Stores setup under key (the shared key when key is empty); while the
  // shared page setup is empty, setup becomes the shared one too. So the
  // first page setup stored for any kind serves every kind without its own.
  void setPrintPageSetupString(const std::string& setup, const std::string& key);

  std::string GetEnzymePrintSetupString() { return getPrintPageSetupString(kPrintSetupEnzyme); }
  std::string GetLengthPrintSetupString() { return getPrintPageSetupString(kPrintSetupLength); }
  std::string GetMapPrintSetupString() { return getPrintPageSetupString(kPrintSetupMap); }
  void SetEnzymePrintSetupString(const std::string& s) { setPrintPageSetupString(s, kPrintSetupEnzyme); }
  void SetLengthPrintSetupString(const std::string& s) { setPrintPageSetupString(s, kPrintSetupLength); }
  void SetMapPrintSetupString(const std::string& s) { setPrintPageSetupString(s, kPrintSetupMap); }

  // "Width" and "Height", stored and restored independently; a restored
  // side fits the screen the window opens on.
  void SaveWindowSize(rb::Window& w);
  void RestoreWindowSize(rb::Window& w);

  // The keys, as the preferences file holds them.
  static constexpr const char* kPrintSetupEnzyme = "PrintSetupEnzyme";
  static constexpr const char* kPrintSetupLength = "PrintSetupLength";
  static constexpr const char* kPrintSetupMap = "PrintSetupMap";
  static constexpr const char* kPrintSetup = "PrintSetup";
  static constexpr const char* kWidth = "Width";
  static constexpr const char* kHeight = "Height";
};

// The information-window settings of the application's preferences tree: the
// entry "InfoWdwPref" when it holds one, else a new initialised object stored
// there (an entry of another class is replaced), so every later window
// shares it.
std::shared_ptr<CInfoWdwPref> InfoWdwPrefIn(CMultiObject& tree);
