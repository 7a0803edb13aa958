/*
 * Serves an item's text from its enzyme while info_ is set, otherwise from its own string.
 */
#include "views/stringdata.h"

#include "core/enzyme.h"

void StringData::SetData(std::string text, int32_t x) {
  text_ = std::move(text);
  xLoc_ = x;
  info_ = nullptr;
}

const std::string& StringData::GetText() const { return info_ != nullptr ? info_->GetNameWithCC() : text_; }

void StringData::Cleanup() {
  info_ = nullptr;
  text_.clear();
}
