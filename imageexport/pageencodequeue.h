// PageEncodeQueue: the bitmap pages of a folder, drawn in page order on the
// calling thread and encoded ahead of their writing on worker threads, so
// that compressing one page's pixels (most of a bitmap page's cost) runs
// while the next pages are drawn and earlier ones are written.
//
// Drawing stays on the calling thread because the pages share their header
// shapes, whose title changes from page to page; a worker gets a picture
// whose objects are already drawn into its pixels and touches nothing else.
// How far ahead it draws follows the page size, so the pages alive at once
// stay within a few million pixels (a very large page is drawn only when
// its turn comes).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "framework/picture.h"

class PageEncodeQueue {
 public:
  // draw(page) gives page `page` (from 1) with its objects drawn in;
  // encode(picture, bytes) gives its file bytes and says whether it could.
  using Draw = std::function<std::unique_ptr<rb::Picture>(int32_t page)>;
  using Encode = std::function<bool(const rb::Picture& picture, std::string& bytes)>;

  PageEncodeQueue(int32_t count, int64_t pagePixels, Draw draw, Encode encode);
  // Waits for the pages still being encoded.
  ~PageEncodeQueue();
  PageEncodeQueue(const PageEncodeQueue&) = delete;
  PageEncodeQueue& operator=(const PageEncodeQueue&) = delete;

  // The file bytes of the next page (pages come in order from 1), or
  // nothing when it could not be encoded. An exception of drawing or
  // encoding comes out here.
  std::optional<std::string> Next();

 private:
  void DrawAhead();

  int32_t count_;
  int32_t ahead_;
  Draw draw_;
  Encode encode_;
  int32_t drawn_ = 0;
  int32_t taken_ = 0;
  std::deque<std::future<std::optional<std::string>>> encoding_;
};
