/*
 * Hands out the installed seam, or else the real dialogs, which are built on the first call
 * needing them.
 */
#include "framework/uiseam.h"

#include "framework/qtuiseam.h"

namespace rb {

namespace {
UiSeam*& Installed() {
  static UiSeam* installed = nullptr;
  return installed;
}
}  // namespace

UiSeam::~UiSeam() = default;

UiSeam& Ui() {
  if (Installed() != nullptr) return *Installed();
  static QtUiSeam real;
  return real;
}

void SetUiSeam(UiSeam* seam) { Installed() = seam; }

}  // namespace rb
