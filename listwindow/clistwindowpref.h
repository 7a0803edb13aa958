// CListWindowPref: the settings of the list window kind, one object shared by
// every list window and kept in the preferences tree under "ListWindow".
//
// Every setting is an entry of the inherited keyed store. A getter answers
// the stored value only when the entry exists and holds the expected kind,
// else its default, so a damaged or foreign entry never reaches a window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/cmultiobject.h"

namespace rb {
class Window;
}

class CListWindowPref : public CMultiObject {
 public:
  using CMultiObject::GetData;

  std::string GetObjectName() const override;
  std::shared_ptr<CObject> NewObject() const override;
  bool Restore(IBasicIOStream& stream) override;
  bool Backup(IBasicIOStream& stream) override;

  // Page setup of printing with the map; "" means the printer's default.
  std::string GetPrintPageSetupString();
  void SetPrintPageSetupString(const std::string& s);
  // Page setup of printing the lists without the map.
  std::string GetPrintWithoutMapSetupString();
  void SetPrintWithoutMapSetupString(const std::string& s);
  // Topology of the next search (default circular).
  bool GetShowCircular();
  void SetShowCircular(bool b);
  // Leave out the enzymes that do not cut (default no).
  bool GetHideZero();
  void SetHideZero(bool b);
  // 1 name, 2 cut number, 3 map order; any stored Integer is answered as is
  // (default 3).
  int32_t GetSortType();
  void SetSortType(int32_t t);
  // Only the key isoschizomer of each group is shown (default yes).
  bool PackIsoschizomer();
  void PackIsoschizomer(bool b);

  // The window size: "Width" and "Height" stored and restored independently;
  // a restored side fits the screen the window opens on, and one of zero or
  // less is ignored.
  void SaveWindowSize(rb::Window& w);
  void RestoreWindowSize(rb::Window& w);

  // The keys, as the preferences file holds them.
  static constexpr const char* kPrintSetup = "ListWdw_PrintSetup";
  static constexpr const char* kPrintWithoutMapSetup = "PrintWithoutMapSetup";
  static constexpr const char* kCircular = "Circular";
  static constexpr const char* kHideZero = "HideZero";
  static constexpr const char* kSortType = "SortType";
  static constexpr const char* kPackIsoschizomer = "PackIsoschizomer";
  static constexpr const char* kWidth = "Width";
  static constexpr const char* kHeight = "Height";
};

// The list-window settings of the application's preferences tree: the
// entry "ListWindow" when it holds one, else a new initialised object stored
// there, so every later window shares it.
std::shared_ptr<CListWindowPref> ListWindowPrefIn(CMultiObject& tree);
