// Bitmap pages encoded ahead on worker threads: they come out in page
// order, drawn on the calling thread only, a very large page is not drawn
// ahead, and a page that cannot be encoded or throws says so.
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/picture.h"
#include "imageexport/imagepage_.h"
#include "imageexport/pageencodequeue.h"

namespace {

// A tiny picture whose width is its page number, so that the encoder can
// tell which page it was given.
std::unique_ptr<rb::Picture> NumberedPage(int32_t page) { return std::make_unique<rb::Picture>(page, 1, 16); }

bool EncodeWidth(const rb::Picture& picture, std::string& bytes) {
  bytes = "page " + std::to_string(picture.Width());
  return true;
}

TEST(PageEncodeQueue, PagesComeOutInOrderAndAreDrawnOnTheCallingThreadOnly) {
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<int32_t> drawn;
  bool drawnElsewhere = false;
  constexpr int32_t kPages = 40;
  PageEncodeQueue queue(
      kPages, 1,
      [&](int32_t page) {
        drawnElsewhere |= std::this_thread::get_id() != caller;
        drawn.push_back(page);
        return NumberedPage(page);
      },
      EncodeWidth);
  for (int32_t page = 1; page <= kPages; ++page) EXPECT_EQ(queue.Next(), "page " + std::to_string(page));
  EXPECT_EQ(queue.Next(), std::nullopt) << "no page after the last";
  EXPECT_FALSE(drawnElsewhere);
  ASSERT_EQ(drawn.size(), size_t(kPages));
  for (int32_t i = 0; i < kPages; ++i) EXPECT_EQ(drawn[size_t(i)], i + 1);
}

TEST(PageEncodeQueue, APageAsLargeAsABitmapMayBeIsDrawnOnlyWhenItsTurnComes) {
  int32_t drawn = 0;
  PageEncodeQueue queue(
      3, ImagePage_::kMaxBitmapPixels,
      [&](int32_t page) {
        ++drawn;
        return NumberedPage(page);
      },
      EncodeWidth);
  for (int32_t page = 1; page <= 3; ++page) {
    EXPECT_EQ(queue.Next(), "page " + std::to_string(page));
    EXPECT_EQ(drawn, page);
  }
}

TEST(PageEncodeQueue, APageThatCannotBeEncodedOrThrowsSaysSo) {
  PageEncodeQueue queue(3, 1, NumberedPage, [](const rb::Picture& picture, std::string& bytes) {
    if (picture.Width() == 3) throw std::runtime_error("out of memory");
    bytes = "page";
    return picture.Width() != 2;
  });
  EXPECT_EQ(queue.Next(), "page");
  EXPECT_EQ(queue.Next(), std::nullopt);
  EXPECT_THROW(queue.Next(), std::runtime_error);
}

}  // namespace
