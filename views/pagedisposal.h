// PageDisposal: frees the pages that no window reaches any more (a print's
// page once the screen has its own back) on the event loop, a few thousand
// rows at a turn, outside every job.
//
// A genome's page holds a million rows, and freeing them takes a second on
// a slow build: freed at once, or row by row in a job, they would keep the
// user's input from every window with nothing on the screen to say why.
// Here the input is answered between the turns, and memory comes back
// within moments. What is still waiting when the program ends goes with
// it.
#pragma once

#include <cstdint>
#include <memory>

class StrPageData;

namespace PageDisposal {

// The most rows one turn of the event loop frees.
constexpr int32_t kRowsATurn = 4096;

// Takes page over and frees it at the coming turns of the event loop, after
// the pages given before; at once where no event loop runs (no
// application).
void FreeLater(std::unique_ptr<StrPageData> page);

// The rows, blank ones included, still waiting to be freed.
int64_t RowsWaiting();

}  // namespace PageDisposal
