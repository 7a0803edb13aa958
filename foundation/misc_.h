// Misc_: the hook through which the Save As commands pass the file name
// they propose.
#pragma once

#include <string>

namespace Misc_ {

// The name with "/", ":" and control characters replaced by "_", so that
// a proposed name never names a folder or another place.
std::string FilenameFilter(const std::string& name);

}  // namespace Misc_
