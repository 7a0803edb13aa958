// WinImageTypes: the image file types "EMF Images", "PNG Images" and "BMP
// Images" without Mac codes, registered at start-up before MacImageTypes,
// whose "PNG Images" then takes the name over. Nothing offers them.
#pragma once

namespace WinImageTypes {

void Initialize();

}  // namespace WinImageTypes
