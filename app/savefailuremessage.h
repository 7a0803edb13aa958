// What the user is told when a save fails: the file's name, shortened when
// it is long, and why the system refused the save.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// "The file NAME could not be saved." and, on a second line, the reason
// `why` gives (the error that stopped the save: rb::LastSaveError()); the
// first line alone when there is no error. Where the step that failed was
// one in the temporary folder the file is written through (a print in
// place), that folder is named on a line before the reason: "The temporary
// folder FOLDER could not be written.", so that the user looks for the
// fault there, not on the file's disk.
std::string SaveFailureMessage(const std::string& fileName, std::error_code why,
                               const std::filesystem::path& failedTemporaryFolder = {});

// A name (a file's, a sequence's) as a message shows it: whole up to 60
// characters, else its beginning and its end around an ellipsis, so the end
// (a file's extension and suffix) still shows; then escaped as every text
// from outside is (rb::ShownEscaped), so a line feed in it cannot split the
// message.
std::string ShownName(const std::string& name);
