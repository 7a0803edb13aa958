/*
 * Splits the whole text into mData on construction; reading afterwards only moves mNext through
 * the stored lines, so ReadLine and ReadAll can be mixed freely.
 */
#include "core/cinputstreamstringdata.h"

#include <utility>

CInputStreamStringData::CInputStreamStringData(std::string_view text) {
  text = rb::WithoutEndOfTextMark(text);
  if (text.empty()) return;
  size_t start = 0;
  for (;;) {
    // "a", CR LF, "b", LF gives "a", "b" and "": after the last LF, start equals text.size(), the
    // search finds nothing and substr there yields the empty line.
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      mData.emplace_back(text.substr(start));
      break;
    }
    mData.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;  // CR LF is one line end
  }
}

std::string CInputStreamStringData::ReadLine() {
  if (mNext >= mData.size()) return {};
  return std::move(mData[mNext++]);  // a line is handed out once
}

bool CInputStreamStringData::IsEOF() const { return mNext >= mData.size(); }

std::string CInputStreamStringData::ReadAll() {
  std::string rest;
  for (size_t i = mNext; i < mData.size(); ++i) {
    if (i > mNext) rest += '\n';
    rest += mData[i];
  }
  mNext = mData.size();
  return rest;
}

void CInputStreamStringData::Close() {
  mData.clear();
  mNext = 0;
}
