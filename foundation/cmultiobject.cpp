/*
 * Keeps a keyed store in two dictionaries, one for the entries and one saying which keys share an
 * object with another key. SetData updates both, and the typed getters all read through GetData.
 * Backup writes the alias pairs ahead of the entries, so that Restore knows which keys have no
 * value after them; Restore then fills those keys in through resolveAliases. Initialize must come
 * before any access, and Restore reaches it through the base class.
 */
#include "foundation/cmultiobject.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <vector>

#include "foundation/objectmanager.h"
#include "framework/exceptions.h"
#include "framework/rbstring.h"

namespace {

constexpr double kVersion = 1.0;
// SetData and GetString both build the marker key from this suffix, and it ends up in streams, so
// changing it would cut stored strings off from their encodings.
constexpr const char* kEncodingMarker = "!e";
constexpr const char* kColorTag = "RGB";

std::shared_ptr<CObject> asCObject(const rb::Variant& value) { return value.ObjectAs<CObject>(); }

}  // namespace

CMultiObject::~CMultiObject() = default;

std::string CMultiObject::GetObjectName() const { return "CMultiObject"; }

// The new object has no dictionaries until Initialize or Restore runs on it.
std::shared_ptr<CObject> CMultiObject::NewObject() const { return std::make_shared<CMultiObject>(); }

void CMultiObject::Initialize() {
  CObject::Initialize();
  // Both dictionaries are replaced together, so no alias outlives its entries. References taken
  // earlier from data() or same() dangle after this.
  m_data = std::make_unique<rb::Dictionary>();
  m_same = std::make_unique<rb::Dictionary>();
}

rb::Dictionary& CMultiObject::data() const {
  if (!m_data) throw rb::NilObjectException("CMultiObject: not initialized");
  return *m_data;
}

rb::Dictionary& CMultiObject::same() const {
  if (!m_same) throw rb::NilObjectException("CMultiObject: not initialized");
  return *m_same;
}

// Clears the key on both sides of the alias table: as an alias itself and as the target of others.
// Keys that pointed at it keep their values and are then written in full.
void CMultiObject::dropAliasesOf(const std::string& key) {
  rb::Dictionary& aliases = same();
  aliases.Remove(key);
  // Going backwards keeps the positions still to be visited valid while entries are removed.
  for (int i = aliases.Count() - 1; i >= 0; --i)
    if (aliases.ValueAt(i).StringValue() == key) aliases.Remove(aliases.Key(i));
}

rb::Variant CMultiObject::GetData(const std::string& key) { return data().Lookup(key); }

bool CMultiObject::GetData(const std::string& key, rb::Variant& value) {
  // Testing for the key first tells a missing entry from one that holds nil, which the other
  // overload cannot do.
  if (!data().HasKey(key)) return false;
  value = data().Value(key);
  return true;
}

void CMultiObject::SetData(const std::string& key, const rb::Variant& value) {
  rb::Dictionary& entries = data();
  // Must come before the new value is stored: Backup writes an alias as its key alone, so a stale
  // alias would lose the value. With b an alias of a, storing a new object under a makes b a full
  // entry again.
  dropAliasesOf(key);
  if (auto object = asCObject(value)) {
    // The last other entry holding this very object becomes the alias target.
    for (int i = 0; i < entries.Count(); ++i) {
      // Each match overwrites the one before, so the last wins. Storing one object under a, b and
      // c in turn gives b -> a and c -> b, a chain that resolveAliases can follow.
      const std::string& other = entries.Key(i);
      if (other != key && asCObject(entries.ValueAt(i)) == object) same().SetValue(key, rb::Variant(other));
    }
  } else if (value.GetType() == rb::Variant::TypeString && !value.Encoding().IsNone()) {
    // A String under "title" gets its encoding name under "title!e", an ordinary entry that is
    // saved like any other.
    const std::string marker = key + kEncodingMarker;
    dropAliasesOf(marker);
    entries.SetValue(marker, rb::Variant::Bytes(value.Encoding().InternetName()));
  }
  entries.SetValue(key, value);
}

void CMultiObject::Remove(const std::string& key) {
  data().Remove(key);
  dropAliasesOf(key);
}

bool CMultiObject::GetInt(const std::string& key, int32_t& i) {
  rb::Variant value;
  // A missing key and a value of another kind give the same False, and i is left alone; nothing is
  // converted.
  if (!GetData(key, value) || value.GetType() != rb::Variant::TypeInteger) return false;
  i = value.IntegerValue();
  return true;
}

bool CMultiObject::GetBool(const std::string& key, bool& b) {
  rb::Variant value;
  if (!GetData(key, value) || value.GetType() != rb::Variant::TypeBoolean) return false;
  b = value.BooleanValue();
  return true;
}

bool CMultiObject::GetString(const std::string& key, std::string& s) {
  rb::TextEncoding encoding;
  return GetString(key, s, encoding);
}

bool CMultiObject::GetString(const std::string& key, std::string& s, rb::TextEncoding& encoding) {
  rb::Variant value;
  if (!GetData(key, value) || value.GetType() != rb::Variant::TypeString) return false;
  s = value.StringValue();
  encoding = value.Encoding();
  rb::Variant marker;
  // The stream holds only the bytes of a String, so after a Restore the marker is what brings the
  // encoding back. When there is one, it overrides the encoding carried by the value.
  if (GetData(key + kEncodingMarker, marker) && marker.GetType() == rb::Variant::TypeString) {
    const std::string name = marker.StringValue();
    encoding = rb::GetInternetTextEncoding(name);
    if (encoding.IsNone()) {
      if (rb::EqualsText(name, "UTF-8"))
        encoding = rb::TextEncoding::UTF8();
      else if (rb::EqualsText(name, "Shift_JIS"))
        encoding = rb::TextEncoding::ShiftJIS();
      else
        encoding = rb::TextEncoding::ASCII();
    }
  }
  return true;
}

std::string CMultiObject::GetAliasTarget(const std::string& key) const {
  return same().Lookup(key, rb::Variant::Bytes("")).StringValue();
}

bool CMultiObject::Backup(IBasicIOStream& stream) {
  // The base call raises an exception for an uninitialised store before anything is written.
  if (!CObject::Backup(stream)) return false;
  rb::Dictionary& entries = data();
  rb::Dictionary& aliases = same();
  stream.WriteDouble(kVersion);
  stream.WriteLong(aliases.Count());
  for (int i = 0; i < aliases.Count(); ++i) {
    stream.WritePString(aliases.Key(i));
    stream.WritePString(aliases.ValueAt(i).StringValue());
  }
  stream.WriteLong(entries.Count());
  for (int i = 0; i < entries.Count(); ++i) {
    const std::string& key = entries.Key(i);
    stream.WritePString(key);
    // With b an alias of a, the pair b, a is written above, then a with its type and object, and b
    // here as a bare key. Restore makes the same test, so the two must change together.
    if (!aliases.HasKey(key)) {
      const rb::Variant& value = entries.ValueAt(i);
      stream.WriteShort(value.GetType());
      if (!backupValue(stream, value)) return false;
    }
  }
  return true;
}

bool CMultiObject::backupValue(IBasicIOStream& stream, const rb::Variant& value) {
  switch (value.GetType()) {
    case rb::Variant::TypeInteger:
      stream.WriteLong(value.IntegerValue());
      return true;
    case rb::Variant::TypeDouble:
      stream.WriteDouble(value.DoubleValue());
      return true;
    case rb::Variant::TypeString: {
      const std::string bytes = value.StringValue();
      // The length goes out as a signed 32-bit Long, so a longer String is refused before its
      // length is written.
      if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
      stream.WriteLong(static_cast<int32_t>(bytes.size()));
      stream.Write(bytes);
      return true;
    }
    case rb::Variant::TypeObject: {
      auto object = asCObject(value);
      return object && ObjectManager_BackupObject(stream, object);
    }
    case rb::Variant::TypeBoolean:
      stream.WriteBoolean(value.BooleanValue());
      return true;
    case rb::Variant::TypeColor: {
      const rb::Color c = value.ColorValue();
      stream.WritePString(kColorTag);
      stream.WriteShort(c.red);
      stream.WriteShort(c.green);
      stream.WriteShort(c.blue);
      return true;
    }
    default:
      return false;
  }
}

bool CMultiObject::Restore(IBasicIOStream& stream) {
  if (!CObject::Restore(stream)) return false;  // re-initialises: the store is empty now
  // A False from here on leaves the store initialised but empty or partly filled; the earlier
  // content is already gone.
  if (stream.ReadDouble() != kVersion) return false;

  rb::Dictionary pairs;  // alias key -> target key, as read
  const int32_t aliasCount = stream.ReadLong();
  if (aliasCount < 0) return false;
  for (int32_t i = 0; i < aliasCount; ++i) {
    std::string key = stream.ReadPString();
    pairs.SetValue(key, rb::Variant::Bytes(stream.ReadPString()));
  }

  // Each entry takes at least one byte of the stream, so a damaged count ends
  // at the stream's end, never in a long loop or a large allocation.
  rb::Dictionary& entries = data();
  const int32_t entryCount = stream.ReadLong();
  if (entryCount < 0) return false;
  for (int32_t i = 0; i < entryCount; ++i) {
    std::string key = stream.ReadPString();
    rb::Variant value;
    // The order of the test matters: an alias key has no type code after it, so calling
    // restoreValue for it would consume the next entry's bytes.
    if (!pairs.HasKey(key) && !restoreValue(stream, value)) return false;
    entries.SetValue(key, std::move(value));  // an alias holds its place until resolved below
  }

  return resolveAliases(pairs);
}

// Aliases are resolved once every entry is read, so their order in the stream
// does not matter. A chain of aliases is followed to its end once, every alias
// on it resolved on the way, so even a long chain costs one pass.
bool CMultiObject::resolveAliases(const rb::Dictionary& pairs) {
  rb::Dictionary& entries = data();
  std::unordered_set<std::string> resolved;
  for (int i = 0; i < pairs.Count(); ++i) {
    const std::string& key = pairs.Key(i);
    // Skips aliases already settled as part of an earlier chain. For c -> b and b -> a, starting
    // at c collects c and b, gives both the object of a, and passes over b later.
    if (!entries.HasKey(key) || resolved.count(key)) continue;
    std::vector<std::string> chain{key};
    std::string target = pairs.ValueAt(i).StringValue();
    while (pairs.HasKey(target) && entries.HasKey(target) && !resolved.count(target)) {
      // A chain without a cycle cannot hold more keys than there are pairs. For x -> y and y -> x
      // the chain grows to three, exceeds two, and the restore fails.
      if (chain.size() > static_cast<size_t>(pairs.Count())) return false;  // a cycle of aliases
      chain.push_back(target);
      target = pairs.Value(target).StringValue();
    }
    if (!entries.HasKey(target)) return false;
    const rb::Variant value = entries.Value(target);
    for (const std::string& alias : chain) {
      entries.SetValue(alias, value);
      resolved.insert(alias);
    }
  }
  // The pairs are kept as read, not shortened to the final target, so a chain is written back in
  // the same form.
  for (int i = 0; i < pairs.Count(); ++i)  // an alias of no entry is dropped
    if (entries.HasKey(pairs.Key(i))) same().SetValue(pairs.Key(i), pairs.ValueAt(i));
  return true;
}

bool CMultiObject::restoreValue(IBasicIOStream& stream, rb::Variant& value) {
  switch (stream.ReadShort()) {
    case rb::Variant::TypeInteger:
      value = rb::Variant(stream.ReadLong());
      return true;
    case rb::Variant::TypeDouble:
      value = rb::Variant(stream.ReadDouble());
      return true;
    case rb::Variant::TypeString: {
      const int32_t length = stream.ReadLong();
      // A negative length is refused before it reaches Read.
      if (length < 0) return false;
      value = rb::Variant::Bytes(stream.Read(length));
      return true;
    }
    case rb::Variant::TypeObject: {
      auto object = ObjectManager_RestoreObject(stream);
      if (!object) return false;
      value = rb::Variant(object);
      return true;
    }
    case rb::Variant::TypeBoolean:
      value = rb::Variant(stream.ReadBoolean());
      return true;
    case rb::Variant::TypeColor: {
      if (!rb::EqualsText(stream.ReadPString(), kColorTag)) return false;
      // Out-of-range components are clamped rather than refused: 300 becomes 255 and -5 becomes 0.
      auto component = [&stream] { return static_cast<uint8_t>(std::clamp(stream.ReadShort(), 0, 255)); };
      // Separate statements fix the reading order as red, green, blue; the order of evaluation of
      // arguments within one call is not fixed.
      const uint8_t red = component();
      const uint8_t green = component();
      const uint8_t blue = component();
      value = rb::Variant(rb::Color(red, green, blue));
      return true;
    }
    default:
      return false;
  }
}
