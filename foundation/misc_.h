// Misc_: the hook through which the Save As commands pass the file name
// they propose.
#pragma once

#include <string>

namespace Misc_ {

// The name with "/", ":" and control characters replaced by "_", so that
// a proposed name never names a folder or another place.
std::string FilenameFilter(const std::string& name);

// The longest file name the system takes, in bytes.
constexpr size_t kMaxFileNameBytes = 255;

// The name a save dialog proposes: `name` followed by `suffix` (the command's
// "_Map.txt", "_Seq.png", ...), filtered as FilenameFilter does. A name too
// long for a file name loses characters at its end, never part of one
// (the text is UTF-8), so that the suffix stays whole within the limit.
std::string ProposedFileName(const std::string& name, const std::string& suffix);

}  // namespace Misc_
