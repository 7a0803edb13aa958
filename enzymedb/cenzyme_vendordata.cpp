#include "enzymedb/cenzyme_vendordata.h"

#include <cctype>

#include "enzymedb/tablecolumns.h"
#include "framework/rbstring.h"

namespace {

constexpr const char* kTable = "vendorData";
constexpr CColumnDef kKey{"id", "integer"};
constexpr CColumnDef kColumns[] = {
    {"vendorId", "integer"}, {"reactTemp", "text"}, {"sBuffer", "text"},   {"activity1", "text"}, {"activity2", "text"},
    {"activity3", "text"},   {"activity4", "text"}, {"activity5", "text"}, {"code1", "text"},     {"units1", "text"},
    {"code2", "text"},       {"units2", "text"},    {"updated", "text"},
};

constexpr int64_t kVendorsPerEnzyme = CEnzyme_VendorData::kMaxVendorId + 1;

// The key of one enzyme's record of one vendor in 64 bits, so that a key
// beyond the 32-bit range is seen rather than wrapped.
int64_t RecordKeyOf(int32_t enzymeId, int32_t vendorId) { return int64_t{enzymeId} * kVendorsPerEnzyme + vendorId; }

bool IsValidKey(int32_t vendorId, int64_t key) {
  return vendorId >= 0 && vendorId <= CEnzyme_VendorData::kMaxVendorId && key >= INT32_MIN && key <= INT32_MAX;
}

std::string Numbered(const char* column, int i) { return column + rb::Str(i + 1); }

// A decimal number: optional sign, digits with an optional decimal point,
// optional exponent; blanks around it are allowed.
bool IsNumber(std::string_view text) {
  std::string s = rb::Trim(text);
  size_t i = 0;
  auto digitsAt = [&s](size_t& at) {
    size_t start = at;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) ++at;
    return at - start;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = digitsAt(i);
  if (i < s.size() && s[i] == '.') {
    ++i;
    digits += digitsAt(i);
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digitsAt(i) == 0) return false;
  }
  return i == s.size();
}

}  // namespace

bool CEnzyme_VendorData::Create(std::shared_ptr<rb::Database> db) {
  return CreateTable(*this, std::move(db), kTable, kKey, kColumns);
}

void CEnzyme_VendorData::Open(std::shared_ptr<rb::Database> db) {
  CAccessDatabase::Open(std::move(db), kTable, kKey.name, kKey.type);
}

int32_t CEnzyme_VendorData::NewRecord(int32_t enzymeId, int32_t vendorId) {
  int64_t key = RecordKeyOf(enzymeId, vendorId);
  if (!IsValidKey(vendorId, key)) {
    SetLastError(std::make_shared<rb::RuntimeException>("The vendor record key is outside the key scheme"));
    return -1;
  }
  int32_t recordKey = CAccessDatabase::NewRecord(static_cast<int32_t>(key)).ToInteger();
  if (LastError()) return -1;
  SetIntegerValue(recordKey, "vendorId", vendorId);
  return recordKey;
}

int32_t CEnzyme_VendorData::FindRecord(int32_t enzymeId) {
  std::vector<CComparison> range = {
      {kKey.name, CComparison::Op::AtLeast, rb::DatabaseValue::Integer(RecordKeyOf(enzymeId, 0))},
      {kKey.name, CComparison::Op::LessThan, rb::DatabaseValue::Integer(RecordKeyOf(enzymeId + int64_t{1}, 0))},
  };
  return SQLSelect("*", range);
}

int32_t CEnzyme_VendorData::FindRecord(int32_t enzymeId, int32_t vendorId) {
  int64_t key = RecordKeyOf(enzymeId, vendorId);
  if (IsValidKey(vendorId, key)) return CAccessDatabase::FindRecord(static_cast<int32_t>(key));
  // No record can have this key: select an empty range, so the count is 0
  // and the cursor is replaced as by any look-up.
  std::vector<CComparison> nothing = {
      {kKey.name, CComparison::Op::AtLeast, rb::DatabaseValue::Integer(0)},
      {kKey.name, CComparison::Op::LessThan, rb::DatabaseValue::Integer(0)},
  };
  return SQLSelect("*", nothing);
}

std::string CEnzyme_VendorData::ReactionTemp() { return GetValue("reactTemp"); }
void CEnzyme_VendorData::ReactionTemp(int32_t id, std::string_view value) { SetValue(id, "reactTemp", value); }
std::string CEnzyme_VendorData::SuppliedBuffer() { return GetValue("sBuffer"); }
void CEnzyme_VendorData::SuppliedBuffer(int32_t id, std::string_view value) { SetValue(id, "sBuffer", value); }
std::string CEnzyme_VendorData::Activity(int i) { return GetValue(Numbered("activity", i)); }

void CEnzyme_VendorData::Activity(int32_t id, int i, std::string_view value) {
  SetValue(id, Numbered("activity", i), value);
}

std::string CEnzyme_VendorData::Code(int i) { return GetValue(Numbered("code", i)); }
void CEnzyme_VendorData::Code(int32_t id, int i, std::string_view value) { SetValue(id, Numbered("code", i), value); }
std::string CEnzyme_VendorData::Units(int i) { return NormaliseUnits(GetValue(Numbered("units", i))); }
void CEnzyme_VendorData::Units(int32_t id, int i, std::string_view value) { SetValue(id, Numbered("units", i), value); }
std::string CEnzyme_VendorData::Updated() { return GetValue("updated"); }
void CEnzyme_VendorData::Updated(int32_t id, std::string_view value) { SetValue(id, "updated", value); }
int32_t CEnzyme_VendorData::VendorId() { return GetIntegerValue("vendorId"); }

// Stored units are free text such as "2000u", " \"2000u\" " or "n.a.". A
// leading quote is dropped, and a trailing one only when it is there, so an
// unbalanced quote never costs the value its last character.
std::string CEnzyme_VendorData::NormaliseUnits(std::string_view stored) {
  std::string v = rb::Trim(stored);
  if (v.empty()) return "";
  if (v.front() == '"') {
    v.erase(0, 1);
    if (!v.empty() && v.back() == '"') v.pop_back();
  }
  std::string number = v.substr(0, v.find('u'));
  if (IsNumber(number)) return rb::Str(rb::Val(number));
  return v;
}
