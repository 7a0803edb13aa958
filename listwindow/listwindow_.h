// ListWindow_: the way a sequence record becomes a list window. Document
// opening and the multi-sequence selector reach the list window only
// through Open_ListWindow, which the program installs into the application
// shell at start-up (InstallInApp).
#pragma once

#include <cstdint>
#include <memory>

class DNASeqLoader;
class ListWindow;
class MultiSeqSelectorWdw;
namespace rb {
class Window;
}

namespace ListWindow_ {

// The list window of record index (0-based) of loader, searched, entered in
// the Window menu and shown; nullptr when index lies outside the records
// (silently) or the record has no bases (after a beep and "ERROR: " + name +
// " has zero sequence."). selector is the selector asking, or null.
ListWindow* Open_ListWindow(const std::shared_ptr<DNASeqLoader>& loader, int32_t index, MultiSeqSelectorWdw* selector);

// Makes Open_ListWindow the application shell's way to open list windows.
void InstallInApp();

}  // namespace ListWindow_
