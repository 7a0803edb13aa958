// The folder of a run of the tests apart (runapart): FOLDER/tmp is the
// run's /tmp, FOLDER/home its HOME, with its XDG folders, so that the tests
// write nothing into the user's own folders and find theirs wherever those
// lie.
#pragma once

#include <filesystem>
#include <string>

namespace runapart {

std::filesystem::path TmpOf(const std::filesystem::path& folder);
std::filesystem::path HomeOf(const std::filesystem::path& folder);
// Where the run's X servers compile their keyboards' maps, as root.
std::filesystem::path KeymapsOf(const std::filesystem::path& folder);

// Lays out `folder`, an empty folder, as the run's: FOLDER/tmp, open to all
// as /tmp is (tests run parts of themselves as an unprivileged user, who
// reaches it through FOLDER where the run has no /tmp of its own), the
// run's home, the user's alone, and its folder of keyboard maps. Answers why it could not, "" when it did.
std::string LayOut(const std::filesystem::path& folder);

// Gives this process the run's folders in `folder`: its TMPDIR, /tmp where
// it is apart, and its home's.
void TakeTheRunsFolders(const std::filesystem::path& folder, bool apart);

}  // namespace runapart
