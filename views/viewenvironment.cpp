/*
 * Answers each setting from an installed function when there is one, otherwise from a fixed or
 * desktop default. The functions are called again at every query, so a changed setting shows
 * without another Install.
 */
#include "views/viewenvironment.h"

#include <QApplication>

namespace {
ViewEnvironment::Sources& Installed() {
  // Being local to the function, the sources are constructed at first use, whatever the order of
  // static initialisation.
  static ViewEnvironment::Sources sources;
  return sources;
}
}  // namespace

void ViewEnvironment::Install(Sources sources) { Installed() = std::move(sources); }

rb::Color ViewEnvironment::MetColor() { return Installed().metColor ? Installed().metColor() : kDefaultMetColor; }

rb::Color ViewEnvironment::Color5bp() { return Installed().color5bp ? Installed().color5bp() : kDefault5bpColor; }

std::string ViewEnvironment::FixedFont() { return Installed().fixedFont ? Installed().fixedFont() : "Monaco"; }

int ViewEnvironment::FixedFontSize() { return Installed().fixedFontSize ? Installed().fixedFontSize() : 9; }

int64_t ViewEnvironment::DoubleClickTicks() {
  if (Installed().doubleClickTicks) {
    return Installed().doubleClickTicks();
  }
  // Milliseconds to ticks of 1/60 second.
  return int64_t(QApplication::doubleClickInterval()) * 60 / 1000;
}
