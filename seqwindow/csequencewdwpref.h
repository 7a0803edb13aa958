// CSequenceWdwPref: the settings of the sequence window kind, one object
// shared by every sequence window and kept in the preferences tree under
// "SequenceWindow": the page setup, the bases per line on screen and in
// print, the fixed-pitch font and its size, the show mode and the size of
// the last window closed.
//
// Every setting is an entry of the inherited keyed store. A getter answers
// the stored value when the entry exists and holds the expected kind, else
// its default; it never checks a range (the window repairs what it cannot
// use when it opens).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/cmultiobject.h"

namespace rb {
class Window;
}

class CSequenceWdwPref : public CMultiObject {
 public:
  using CMultiObject::GetData;

  std::string GetObjectName() const override;
  std::shared_ptr<CObject> NewObject() const override;
  bool Restore(IBasicIOStream& stream) override;
  bool Backup(IBasicIOStream& stream) override;

  // The page setup string of printouts; "" means the printer's default.
  std::string GetPrintPageSetupString();
  void SetPrintPageSetupString(const std::string& setup);
  // Bases per line on screen (default 100).
  int32_t GetLineWidth();
  void SetLineWidth(int32_t width);
  // Bases per line in print (default 100), and whether printing uses it
  // instead of the screen's width (default no); written together, read
  // independently.
  void SetPLineWidth(int32_t width, bool usePrintWidth);
  int32_t GetPLineWidth(bool& usePrintWidth);
  // The view's fixed-pitch font and size (defaults: the application's).
  void SetFixedFont(const std::string& name, int32_t size);
  std::string GetFixedFont();
  int32_t GetFixedFontSize();
  // 1 two chains, 2 amino acids, 4 open reading frames (default 1).
  void SetShowMode(int32_t mode);
  int32_t GetShowMode();
  // "Width" and "Height", stored and restored independently; a restored
  // side fits the screen the window opens on.
  void SaveWindowSize(rb::Window& w);
  void RestoreWindowSize(rb::Window& w);

  // The keys, as the preferences file holds them.
  static constexpr const char* kPrintSetup = "SeqWdw_PrintSetup";
  static constexpr const char* kLineWidth = "LineWidth";
  static constexpr const char* kPLineWidth = "pLineWidth";
  static constexpr const char* kUsePValue = "usePValue";
  static constexpr const char* kFixedFont = "FixedFont";
  static constexpr const char* kFixedFontSize = "FixedFontSize";
  static constexpr const char* kShowMode = "ShowMode";
  static constexpr const char* kWidth = "Width";
  static constexpr const char* kHeight = "Height";
};

// The sequence-window settings of the application's preferences tree: the
// entry "SequenceWindow" when it holds one, else a new initialised object
// stored there (also in place of an entry of another class), so every later
// window shares it.
std::shared_ptr<CSequenceWdwPref> SequenceWdwPrefIn(CMultiObject& tree);
