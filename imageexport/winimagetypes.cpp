/*
 * Registers three image file types under their names and extensions, in the order EMF, PNG, BMP.
 */
#include "imageexport/winimagetypes.h"

#include "framework/filetype.h"

namespace WinImageTypes {

void Initialize() {
  for (const rb::FileType& type :
       {rb::FileType{"EMF Images", ".emf"}, rb::FileType{"PNG Images", ".png"}, rb::FileType{"BMP Images", ".bmp"}}) {
    type.Register();
  }
}

}  // namespace WinImageTypes
