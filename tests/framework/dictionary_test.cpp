// Dictionary order (what makes saved files repeatable) and Variant's kinds
// and conversions.
#include <gtest/gtest.h>

#include <vector>

#include "framework/dictionary.h"
#include "framework/exceptions.h"

namespace {

// Reads keys by position from 0 to Count() - 1, so the result is the dictionary's own order and
// not a sorted one.
std::vector<std::string> keysOf(const rb::Dictionary& d) {
  std::vector<std::string> keys;
  for (int i = 0; i < d.Count(); ++i) keys.push_back(d.Key(i));
  return keys;
}

TEST(Dictionary, KeepsFirstInsertionOrderThroughReplaceAndRemove) {
  rb::Dictionary d;
  // The keys go in unsorted, so a container that sorted them would fail the first order check.
  for (const char* key : {"c", "a", "d", "b"}) d.SetValue(key, rb::Variant(key));
  d.SetValue("a", rb::Variant(1));  // replaced in place
  EXPECT_EQ(keysOf(d), (std::vector<std::string>{"c", "a", "d", "b"}));
  EXPECT_TRUE(d.Remove("c"));
  EXPECT_FALSE(d.Remove("c"));
  d.SetValue("c", rb::Variant(2));  // back at the end
  EXPECT_EQ(keysOf(d), (std::vector<std::string>{"a", "d", "b", "c"}));
  // Removing "c" from the front moved "b" from position 3 to 2, so a stale key-to-position record
  // would fetch the wrong entry here.
  EXPECT_EQ(d.Value("b"), rb::Variant("b"));  // places after a removal still found
  EXPECT_EQ(d.ValueAt(0), rb::Variant(1));
  EXPECT_FALSE(d.HasKey("A"));  // keys compare exactly
  EXPECT_THROW(d.Value("A"), rb::KeyNotFoundException);
  // Four keys occupy positions 0 to 3, which makes 4 the first one out of range.
  EXPECT_THROW(d.Key(4), rb::OutOfBoundsException);
  // A missing key yields the caller's default from Lookup, where Value throws.
  EXPECT_EQ(d.Lookup("zz", rb::Variant(9)), rb::Variant(9));
}

TEST(Variant, KindsAndConversions) {
  EXPECT_EQ(rb::Variant().GetType(), rb::Variant::TypeNil);
  // A null object pointer counts as nil, not as an object.
  EXPECT_EQ(rb::Variant(std::shared_ptr<rb::Object>()).GetType(), rb::Variant::TypeNil);
  // The low 32 bits of 2^40 are all zero, so plain narrowing would give 0 instead of the maximum.
  EXPECT_EQ(rb::Variant(int64_t{1} << 40).IntegerValue(), INT32_MAX);  // saturates
  // Conversion truncates toward zero; rounding or flooring would give -3.
  EXPECT_EQ(rb::Variant(-2.9).IntegerValue(), -2);
  EXPECT_EQ(rb::Variant("12abc").IntegerValue(), 12);
  EXPECT_EQ(rb::Variant(true).StringValue(), "True");
  EXPECT_EQ(rb::Variant("x").Encoding(), rb::TextEncoding::UTF8());
  EXPECT_TRUE(rb::Variant::Bytes("x").Encoding().IsNone());
  EXPECT_NE(rb::Variant("x"), rb::Variant::Bytes("x"));  // same bytes, different encoding
  // Kind takes part in equality, so an integer never equals a double here even when the numbers
  // match.
  EXPECT_NE(rb::Variant(1), rb::Variant(1.0));
  auto a = std::make_shared<rb::Object>();
  // Objects compare by identity: two separately made default objects differ.
  EXPECT_EQ(rb::Variant(a), rb::Variant(a));
  EXPECT_NE(rb::Variant(a), rb::Variant(std::make_shared<rb::Object>()));
}

TEST(TextEncoding, InternetNamesAndAliases) {
  EXPECT_EQ(rb::GetInternetTextEncoding("ms_kanji"), rb::TextEncoding::ShiftJIS());
  EXPECT_EQ(rb::GetInternetTextEncoding("ascii").InternetName(), "US-ASCII");
  EXPECT_TRUE(rb::GetInternetTextEncoding("no-such").IsNone());
  EXPECT_EQ(rb::TextEncoding().InternetName(), "");
}

}  // namespace
