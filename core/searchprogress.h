// What a long search tells the user about its progress: the progress dialog
// offers these calls, and the site search speaks to it only through them, so
// the search stays free of windows.
#pragma once

#include <cstdint>
#include <string>

class SearchProgress {
 public:
  virtual ~SearchProgress() = default;
  // Sets the message, the value 0 and the maximum.
  virtual void Open(const std::string& message, int32_t maximum) = 0;
  // The value on the way to the maximum; callers keep the maximum above 0.
  virtual void SetValue(int32_t value) = 0;
  // A maximum of 0 or less shows work without measured progress.
  virtual void SetMaximum(int32_t maximum) = 0;
  virtual void Close() = 0;
};
