/*
 * Registers the program's own file types first, then the image types.
 */
#include "imageexport/initfiletypes.h"

#include "app/filetypes1.h"
#include "imageexport/macimagetypes.h"
#include "imageexport/winimagetypes.h"

void InitFileTypes() {
  FileTypes1::Initialize();
  WinImageTypes::Initialize();
  MacImageTypes::Initialize();
}
