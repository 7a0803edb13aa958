// InformationWdw_: how list windows come to make information windows. The
// list window reaches its information window only through the factory of
// app/childwindows.h, which the program installs at start-up.
#pragma once

namespace InformationWdw_ {

// Makes new InformationWdw windows the list windows' information windows.
void InstallInApp();

}  // namespace InformationWdw_
