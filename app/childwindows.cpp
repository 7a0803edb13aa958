/*
 * Keeps the two installed window factories and calls them on request. Each lives in a
 * function-local static, so it is constructed on first use, even when that comes during another
 * file's static initialisation.
 */
#include "app/childwindows.h"

namespace {

SequenceWindowFactory& InstalledSequenceFactory() {
  static SequenceWindowFactory factory;
  return factory;
}

InformationWindowFactory& InstalledInformationFactory() {
  static InformationWindowFactory factory;
  return factory;
}

}  // namespace

void SetSequenceWindowFactory(SequenceWindowFactory factory) { InstalledSequenceFactory() = std::move(factory); }

void SetInformationWindowFactory(InformationWindowFactory factory) {
  InstalledInformationFactory() = std::move(factory);
}

// Calling an empty std::function would throw, hence the test first.
ISequenceWindow* NewSequenceWindow() { return InstalledSequenceFactory() ? InstalledSequenceFactory()() : nullptr; }

IInformationWindow* NewInformationWindow() {
  return InstalledInformationFactory() ? InstalledInformationFactory()() : nullptr;
}
