/*
 * Keeps the installed function in one static pointer that starts null, so OpenListWindow can check
 * it on each call before passing its arguments through unchanged.
 */
#include "app/listwindowopener.h"

#include "framework/uiseam.h"

namespace {

OpenListWindowFunction& Installed() {
  static OpenListWindowFunction open = nullptr;
  return open;
}

}  // namespace

void SetOpenListWindow(OpenListWindowFunction open) { Installed() = open; }

rb::Window* OpenListWindow(const std::shared_ptr<DNASeqLoader>& loader, int32_t index, MultiSeqSelectorWdw* selector) {
  if (Installed() == nullptr) {
    rb::Beep();
    return nullptr;
  }
  return Installed()(loader, index, selector);
}
