/*
 * Registers a factory whose every call returns a new window without keeping its pointer.
 */
#include "infowindow/informationwdw_.h"

#include "app/childwindows.h"
#include "infowindow/informationwdw.h"

namespace InformationWdw_ {

void InstallInApp() {
  SetInformationWindowFactory([]() -> IInformationWindow* { return new InformationWdw(); });
}

}  // namespace InformationWdw_
