// The way from the application shell to the list window. The list window
// lives above the shell, so it installs its opening function here when the
// program starts (SetOpenListWindow); document opening and the
// multi-sequence selector call OpenListWindow.
#pragma once

#include <cstdint>
#include <memory>

class DNASeqLoader;
class MultiSeqSelectorWdw;
namespace rb {
class Window;
}

// Opens a list window on record index of loader, owned by selector (nullptr
// for a document of one record): the window is filled, searched, entered in
// the Window menu and shown. nullptr when the index lies outside the records
// or the record is empty (after its message). A window kept from the result
// must be held with a QPointer: it deletes itself when it closes. The window
// holds its selector the same way and calls CloseListWindow on it when it
// closes or takes another sequence.
using OpenListWindowFunction = rb::Window* (*)(const std::shared_ptr<DNASeqLoader>& loader, int32_t index,
                                               MultiSeqSelectorWdw* selector);

void SetOpenListWindow(OpenListWindowFunction open);

// The installed function; with none installed it beeps and gives nullptr.
rb::Window* OpenListWindow(const std::shared_ptr<DNASeqLoader>& loader, int32_t index, MultiSeqSelectorWdw* selector);
