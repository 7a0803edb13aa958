/*
 * Registers the factory that answers each call with a new sequence window.
 */
#include "seqwindow/sequencewdw_.h"

#include "app/childwindows.h"
#include "seqwindow/sequencewdw.h"

namespace SequenceWdw_ {

void InstallInApp() {
  SetSequenceWindowFactory([]() -> ISequenceWindow* { return new SequenceWdw(); });
}

}  // namespace SequenceWdw_
