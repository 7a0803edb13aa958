/*
 * Copies a window's width and height into a settings store and applies them back.
 */
#include "foundation/windowsettings.h"

#include <optional>

#include "framework/storedsize.h"
#include "framework/window.h"

namespace WindowSettings {

namespace {

constexpr char kWidth[] = "Width";
constexpr char kHeight[] = "Height";

}  // namespace

void SaveSize(CMultiObject& store, const rb::Window& w) {
  store.SetData(kWidth, rb::Variant(static_cast<int32_t>(w.Width())));
  store.SetData(kHeight, rb::Variant(static_cast<int32_t>(w.Height())));
}

void RestoreSize(CMultiObject& store, rb::Window& w) {
  // Each side stays unset unless GetInt finds it, so a store with only a Width of 800 passes 800
  // and no height, not 0.
  std::optional<int32_t> width, height;
  int32_t stored = 0;
  if (store.GetInt(kWidth, stored)) width = stored;
  if (store.GetInt(kHeight, stored)) height = stored;
  rb::RestoreStoredSize(w, width, height);
}

}  // namespace WindowSettings
