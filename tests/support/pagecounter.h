// Counting the pages of a printout instead of printing them, for printouts
// of tens of thousands of pages: while a CountedPrinting lives, the jobs that
// OpenPrinter and OpenPrinterDialog give are PageCounters. A PageCounter is
// the real printer graphics of the setup (its page size, resolution and
// page range) that sends nothing to the printer: it counts the pages the job
// starts and keeps the texts drawn on them, with their places, the copies
// and collation its printer was given and whether it ended aborted.
// Drawings other than text do nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/printergraphics.h"

namespace testsupport {

// A text drawn on page `page` (counted from 1).
struct CountedText {
  int page = 0;
  std::string text;
  int x = 0;
  int baseline = 0;
};

// What the last counted job printed, and what its printer was told.
struct CountedPages {
  int pages = 0;
  std::vector<CountedText> texts;
  int copies = 0;
  bool collate = false;
  // Whether the job ended aborted (no page reached the printer).
  bool aborted = false;
};

class PageCounter : public rb::PrinterGraphics {
 public:
  PageCounter(const rb::PrinterSetup& setup, const rb::PageRange& range, CountedPages& counted)
      : rb::PrinterGraphics(setup, range), counted_(counted) {
    counted_ = CountedPages();
    counted_.copies = CopyCount();
    counted_.collate = CollatesCopies();
  }
  ~PageCounter() override { counted_.aborted = IsAborted(); }
  PageCounter(const PageCounter&) = delete;
  PageCounter& operator=(const PageCounter&) = delete;

  void NextPage() override {
    Started();
    ++counted_.pages;
  }
  void DrawString(std::string_view utf8, int x, int baseline) override {
    Started();
    counted_.texts.push_back({counted_.pages, std::string(utf8), x, baseline});
  }

 protected:
  QPainter* BeginPaint() override {
    Started();
    return nullptr;
  }

 private:
  // The first drawing starts the first page.
  void Started() {
    if (counted_.pages == 0) counted_.pages = 1;
  }

  CountedPages& counted_;
};

// Counts the pages of every print job while it lives.
class CountedPrinting {
 public:
  CountedPrinting() {
    rb::SetPrinterMaker([this](const rb::PrinterSetup& setup, const rb::PageRange& range) {
      return std::make_unique<PageCounter>(setup, range, counted_);
    });
  }
  ~CountedPrinting() { rb::SetPrinterMaker({}); }
  CountedPrinting(const CountedPrinting&) = delete;
  CountedPrinting& operator=(const CountedPrinting&) = delete;

  const CountedPages& Counted() const { return counted_; }
  // Whether a text of the last page holds `part`.
  bool LastPageShows(const std::string& part) const {
    for (const CountedText& t : counted_.texts) {
      if (t.page == counted_.pages && t.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  CountedPages counted_;
};

}  // namespace testsupport
