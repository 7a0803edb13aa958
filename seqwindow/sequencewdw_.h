// SequenceWdw_: how list windows come to make sequence windows. The list
// window reaches its sequence window only through the factory of
// app/childwindows.h, which the program installs at start-up.
#pragma once

namespace SequenceWdw_ {

// Makes new SequenceWdw windows the list windows' sequence windows.
void InstallInApp();

}  // namespace SequenceWdw_
