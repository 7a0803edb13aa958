// CMultiObject: the persistable keyed property store, the type of the
// preferences tree and the base of every preference class. It keeps values of
// six kinds under String keys (Integer, Double, String, Boolean, Color and
// nested CObjects), in the order the keys were first stored.
//
// Two kinds of companion entry keep the stream form faithful:
// - an alias entry a -> t says that key a holds the very object that key t
//   holds; the object is then written once, under t, and a is written as its
//   key alone;
// - an encoding marker entry, key + "!e", holds the internet name of the text
//   encoding of the String under key, so that the String reads back with it.
//
// Stream form of the body (after the class name the object store writes):
//   Double 1.0 (the version); Long A; A pairs of PStrings (alias key, target);
//   Long N; N entries: PString key, then, unless the key is an alias key, a
//   Short value type code and the value:
//     2 Integer  Long              5 Double   Double
//     8 String   Long n, n bytes   9 Object   a nested object backup stream
//     11 Boolean Boolean           16 Color   PString "RGB", three Shorts r g b
//
// A store holds a few settings, and nothing here yields: a write of the
// preferences, which a window's close makes, delivers no event half-way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/cobject.h"
#include "framework/dictionary.h"
#include "framework/textencoding.h"

class CMultiObject : public CObject {
 public:
  CMultiObject() = default;
  ~CMultiObject() override;

  std::string GetObjectName() const override;
  std::shared_ptr<CObject> NewObject() const override;
  // Replaces the store's content by the body read from the stream. False for
  // a version other than 1.0, an unknown value type code, a colour tag other
  // than "RGB" (any letter case), a nested object that fails, or an alias
  // whose target is not an entry.
  bool Restore(IBasicIOStream& stream) override;
  // Writes the body. False, after the key and type code, at the first value
  // that cannot be written (a kind without a type code above, an object that
  // is no CObject, a nested object that fails).
  bool Backup(IBasicIOStream& stream) override;
  // Empties the store.
  void Initialize() override;

  // The accessors raise rb::NilObjectException on a store never initialised.
  // (A subclass that overrides one GetData overload brings the other back in
  // with `using CMultiObject::GetData;`.)
  // The value under key; nil when there is none.
  virtual rb::Variant GetData(const std::string& key);
  // Stores value under key. A CObject also held under other keys makes key an
  // alias of the last of them; a String with a known encoding also stores its
  // marker entry.
  virtual void SetData(const std::string& key, const rb::Variant& value);
  // Removes key's entry and every alias that names it.
  virtual void Remove(const std::string& key);
  // True and value set when key has an entry; False and value untouched otherwise.
  virtual bool GetData(const std::string& key, rb::Variant& value);
  // True and i set when key holds an Integer (not a Double, not a Boolean).
  virtual bool GetInt(const std::string& key, int32_t& i);
  // True and s set when key holds a String.
  virtual bool GetString(const std::string& key, std::string& s);
  // The same, with the encoding the String carries, or the one its marker
  // entry names (an unknown name: UTF-8 or Shift_JIS by name, else ASCII).
  bool GetString(const std::string& key, std::string& s, rb::TextEncoding& encoding);
  // True and b set when key holds a Boolean.
  virtual bool GetBool(const std::string& key, bool& b);

  // The key whose object key's entry shares; "" when key is no alias.
  std::string GetAliasTarget(const std::string& key) const;

 private:
  rb::Dictionary& data() const;
  rb::Dictionary& same() const;
  void dropAliasesOf(const std::string& key);
  bool backupValue(IBasicIOStream& stream, const rb::Variant& value);
  bool restoreValue(IBasicIOStream& stream, rb::Variant& value);
  bool resolveAliases(const rb::Dictionary& pairs);

  std::unique_ptr<rb::Dictionary> m_data;  // entries, encoding markers included
  std::unique_ptr<rb::Dictionary> m_same;  // alias key -> target key
};
