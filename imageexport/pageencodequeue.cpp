#include "imageexport/pageencodequeue.h"

#include <algorithm>
#include <thread>

namespace {

// Pixels of pages drawn ahead of the one being written: at about ten bytes
// a pixel while a page is drawn and encoded, some 80 MB.
constexpr int64_t kPixelsAhead = 8'000'000;
constexpr int32_t kMostWorkers = 4;

int32_t Workers() {
  const int32_t cores = int32_t(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, kMostWorkers);
}

}  // namespace

PageEncodeQueue::PageEncodeQueue(int32_t count, int64_t pagePixels, Draw draw, Encode encode)
    : count_(count),
      ahead_(int32_t(std::clamp<int64_t>(kPixelsAhead / std::max<int64_t>(pagePixels, 1), 1, Workers()))),
      draw_(std::move(draw)),
      encode_(std::move(encode)) {}

PageEncodeQueue::~PageEncodeQueue() {
  for (auto& page : encoding_)
    if (page.valid()) page.wait();
}

void PageEncodeQueue::DrawAhead() {
  while (drawn_ < count_ && drawn_ < taken_ + ahead_) {
    std::shared_ptr<rb::Picture> picture = draw_(++drawn_);
    encoding_.push_back(
        std::async(std::launch::async, [picture, encode = encode_]() mutable -> std::optional<std::string> {
          std::string bytes;
          const bool encoded = encode(*picture, bytes);
          picture.reset();  // its pixels go as soon as they are encoded
          if (!encoded) return std::nullopt;
          return bytes;
        }));
  }
}

std::optional<std::string> PageEncodeQueue::Next() {
  DrawAhead();
  if (encoding_.empty()) return std::nullopt;
  std::future<std::optional<std::string>> page = std::move(encoding_.front());
  encoding_.pop_front();
  ++taken_;
  return page.get();
}
