// The keyed property store in memory: typed getters, encoding markers and
// alias entries.
#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "storefixture.h"

namespace {

// Shows the rules that the store keeps between its entries. SetData files a string with an
// encoding under its key and names the encoding in a second entry, the key plus "!e", which
// GetString reads back to tag the bytes. For an object that another key already holds, SetData
// records an alias of that key; later calls of SetData and Remove move or drop the link, while the
// remaining keys keep their object. A store needs Initialize before its first use.
TEST(CMultiObject, StringWithAnEncodingGetsAMarkerEntry) {
  struct Case {
    const char* name;
    rb::Variant value;
    bool marker;
    const char* markerText;
  } cases[] = {
      {"program text is UTF-8", rb::Variant("Monaco"), true, "UTF-8"},
      {"Shift_JIS text", rb::Variant(std::string("\x82\xA0"), rb::TextEncoding::ShiftJIS()), true, "Shift_JIS"},
      {"bytes without encoding", rb::Variant::Bytes("raw"), false, ""},
      {"not a string", rb::Variant(12), false, ""},
  };
  for (const auto& c : cases) {
    auto store = newStore();
    store->SetData("Font", c.value);
    rb::Variant marker;
    EXPECT_EQ(store->GetData("Font!e", marker), c.marker) << c.name;
    if (c.marker) {
      EXPECT_EQ(marker.StringValue(), c.markerText) << c.name;
    }
  }
}

// Case does not matter in the marker name, and an unknown name falls back to ASCII. The bytes 82
// A0 stay as they are under each name, even where they are not valid text in that encoding.
TEST(CMultiObject, MarkerNameTagsTheStringWithoutConvertingIt) {
  struct Case {
    const char* markerName;
    rb::TextEncoding::Id expected;
  } cases[] = {
      {"UTF-8", rb::TextEncoding::Id::UTF8},         {"utf-8", rb::TextEncoding::Id::UTF8},
      {"SHIFT_JIS", rb::TextEncoding::Id::ShiftJIS}, {"shift_jis", rb::TextEncoding::Id::ShiftJIS},
      {"ISO-8859-1", rb::TextEncoding::Id::Latin1},  {"x-no-such-encoding", rb::TextEncoding::Id::ASCII},
  };
  for (const auto& c : cases) {
    auto store = newStore();
    // Bytes carry no encoding, so SetData adds no marker of its own and the one set by hand next
    // is the only one.
    store->SetData("Name", rb::Variant::Bytes("\x82\xA0"));
    store->SetData("Name!e", rb::Variant::Bytes(c.markerName));
    std::string s;
    rb::TextEncoding encoding;
    ASSERT_TRUE(store->GetString("Name", s, encoding)) << c.markerName;
    EXPECT_EQ(s, "\x82\xA0") << c.markerName;
    EXPECT_EQ(encoding.GetId(), c.expected) << c.markerName;
  }
}

// The getters do not convert: 3.0 is no int although it is whole, and True is no 1. On a refusal
// the caller's variable keeps its value, which the start values -1 and "untouched" make visible.
TEST(CMultiObject, TypedGettersAcceptOnlyTheirOwnKind) {
  auto store = newStore();
  store->SetData("double", rb::Variant(3.0));
  store->SetData("int", rb::Variant(7));
  store->SetData("bool", rb::Variant(true));
  int32_t i = -1;
  bool b = false;
  std::string s = "untouched";
  EXPECT_FALSE(store->GetInt("double", i));
  EXPECT_FALSE(store->GetInt("bool", i));
  EXPECT_FALSE(store->GetInt("missing", i));
  EXPECT_EQ(i, -1);
  EXPECT_FALSE(store->GetBool("int", b));
  EXPECT_FALSE(store->GetString("int", s));
  EXPECT_EQ(s, "untouched");
  EXPECT_TRUE(store->GetInt("int", i));
  EXPECT_EQ(i, 7);
  EXPECT_TRUE(store->GetBool("bool", b));
  EXPECT_TRUE(b);
}

// A store that answers every key with 5: the getters must ask GetData.
class CAlwaysFive : public CMultiObject {
 public:
  using CMultiObject::GetData;
  // Overriding one overload would hide the other in this class, hence the using line before it.
  bool GetData(const std::string&, rb::Variant& value) override {
    value = rb::Variant(5);
    return true;
  }
};

TEST(CMultiObject, GettersGoThroughTheOverridableGetData) {
  CAlwaysFive store;
  store.Initialize();
  int32_t i = 0;
  EXPECT_TRUE(store.GetInt("anything", i));
  EXPECT_EQ(i, 5);
}

TEST(CMultiObject, SameInstanceUnderTwoKeysMakesAnAlias) {
  auto store = newStore();
  auto shared = newStore();
  store->SetData("A", rb::Variant(shared));
  store->SetData("B", rb::Variant(shared));
  EXPECT_EQ(store->GetAliasTarget("B"), "A");
  EXPECT_EQ(store->GetAliasTarget("A"), "");

  store->SetData("C", rb::Variant(newStore()));  // equal, not the same
  EXPECT_EQ(store->GetAliasTarget("C"), "");
}

TEST(CMultiObject, AliasesFollowLaterChanges) {
  auto shared = newStore();
  {
    // Storing again under A: never an alias of itself, but of B now.
    auto store = newStore();
    store->SetData("A", rb::Variant(shared));
    store->SetData("A", rb::Variant(shared));
    EXPECT_EQ(store->GetAliasTarget("A"), "");
    store->SetData("B", rb::Variant(shared));
    // The search for the object passes over A's own entry and finds B. B must stop being an alias
    // of A in the same step, or the two would name each other and neither would hold the object.
    store->SetData("A", rb::Variant(shared));
    EXPECT_EQ(store->GetAliasTarget("A"), "B");
    EXPECT_EQ(store->GetAliasTarget("B"), "");
  }
  {
    // Giving the target another value frees the alias, which keeps its object.
    auto store = newStore();
    store->SetData("A", rb::Variant(shared));
    store->SetData("B", rb::Variant(shared));
    store->SetData("A", rb::Variant(1));
    EXPECT_EQ(store->GetAliasTarget("B"), "");
    EXPECT_EQ(store->GetData("B").ObjectValue(), shared);
  }
  {
    auto store = newStore();
    store->SetData("A", rb::Variant(shared));
    store->SetData("B", rb::Variant(shared));
    store->Remove("A");
    EXPECT_EQ(store->GetAliasTarget("B"), "");
    EXPECT_EQ(store->GetData("B").ObjectValue(), shared);
    store->SetData("C", rb::Variant(shared));
    // Here the alias itself gets a new value, which ends its link.
    store->SetData("C", rb::Variant("text"));
    EXPECT_EQ(store->GetAliasTarget("C"), "");
  }
}

TEST(CMultiObject, RemoveAndInitializeAndUninitialisedUse) {
  auto store = newStore();
  store->SetData("K", rb::Variant(1));
  store->Remove("missing");
  EXPECT_EQ(store->GetData("K"), rb::Variant(1));
  store->Initialize();
  EXPECT_TRUE(store->GetData("K").IsNil());

  // Made without Initialize, so reading and writing both throw instead of finding an empty store.
  CMultiObject never;
  EXPECT_THROW(never.GetData("K"), rb::NilObjectException);
  EXPECT_THROW(never.SetData("K", rb::Variant(1)), rb::NilObjectException);
}

}  // namespace
