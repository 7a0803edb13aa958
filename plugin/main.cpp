// The plug-in entry, the host services, the sequence filters, the base counts
// and the site test.
#include "main.h"

#include <array>
#include <cstdint>

#include "DNASeq.h"
#include "DNASeq3.h"

namespace {

REALPluginResolver gResolver = nullptr;
bool gRegisterLookedUp = false;
REALPluginRegisterMethodProc gRegisterMethod = nullptr;
bool gBuildStringLookedUp = false;
REALBuildStringProc gBuildString = nullptr;

template <typename Proc>
Proc LookUp(const char* serviceName) {
  return gResolver != nullptr ? reinterpret_cast<Proc>(gResolver(serviceName)) : nullptr;
}

// DynSequenceFilter's mapping: letters to lower case, "-" to "x", every other
// byte to 0 (dropped).
constexpr std::array<unsigned char, 256> MakeLowerFilterTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 'a'; c <= 'z'; ++c) {
    table[c] = static_cast<unsigned char>(c);
    table[c - 'a' + 'A'] = static_cast<unsigned char>(c);
  }
  table['-'] = 'x';
  return table;
}
constexpr std::array<unsigned char, 256> kLowerFilter = MakeLowerFilterTable();

// The characters a sequence text may hold: the nucleotide letters in either
// case and "-".
bool IsDNASeqChar(unsigned char c) { return kCodeOfChar[c] != 0; }

// --- Registered methods ------------------------------------------------------

REALstring DNASequenceFilter(REALstring inText) noexcept {
  return TransformString(inText, [](const unsigned char* in, uint32_t length, unsigned char* out) -> int64_t {
    // Every byte is stored, and the write position only moves past the kept ones.
    uint32_t kept = 0;
    for (uint32_t i = 0; i < length; ++i) {
      out[kept] = in[i];
      kept += IsDNASeqChar(in[i]) ? 1 : 0;
    }
    return kept;
  });
}

REALstring SequenceFilter(REALstring inText) noexcept {
  return TransformString(inText, [](const unsigned char* in, uint32_t length, unsigned char* out) -> int64_t {
    uint32_t kept = 0;
    for (uint32_t i = 0; i < length; ++i) {
      out[kept] = kLowerFilter[in[i]];
      kept += out[kept] != 0 ? 1 : 0;
    }
    return kept;
  });
}

void DNAGetSequenceInfo(REALstring inText, int32_t* outA, int32_t* outC, int32_t* outG, int32_t* outT,
                        int32_t* outOther) noexcept {
  // Slot per byte value: 0 A, 1 C, 2 G, 3 T or U, 4 anything else.
  static constexpr std::array<unsigned char, 256> kSlot = [] {
    std::array<unsigned char, 256> slot{};
    slot.fill(4);
    for (int caseOffset : {0, 'a' - 'A'}) {
      slot['A' + caseOffset] = 0;
      slot['C' + caseOffset] = 1;
      slot['G' + caseOffset] = 2;
      slot['T' + caseOffset] = 3;
      slot['U' + caseOffset] = 3;
    }
    return slot;
  }();
  const StringBytes in = ReadString(inText);
  int32_t counts[5] = {0, 0, 0, 0, 0};
  for (uint32_t i = 0; i < in.length; ++i) ++counts[kSlot[in.bytes[i]]];
  *outA = counts[0];
  *outC = counts[1];
  *outG = counts[2];
  *outT = counts[3];
  *outOther = counts[4];
}

// 0 when the site, its base inEnzymeKeyPos laid on base inTestPos of the
// sequence (both 1-based), covers the sequence there; -1 otherwise. A
// sequence code fits a site code when all its bases are in the site's code.
// The site never wraps past either end of the sequence, and a key position
// outside the site is no match.
int32_t DNASeqMatching(REALstring inSeqNums, REALstring inEnzymeSeqNums, int32_t inTestPos,
                       int32_t inEnzymeKeyPos) noexcept {
  const StringBytes seq = ReadString(inSeqNums);
  const StringBytes site = ReadString(inEnzymeSeqNums);
  const int64_t seqLength = seq.length;
  const int64_t siteLength = site.length;
  const int64_t key = inEnzymeKeyPos;
  if (key < 1 || key > siteLength) return -1;
  const auto fits = [&](int64_t sitePos, int64_t seqPos) {
    const unsigned char s = seq.bytes[seqPos - 1];
    return (site.bytes[sitePos - 1] & s) == s;
  };
  for (int64_t i = key; i <= siteLength; ++i) {
    const int64_t j = int64_t{inTestPos} + (i - key);
    if (j < 1 || j > seqLength || !fits(i, j)) return -1;
  }
  for (int64_t i = key - 1; i >= 1; --i) {
    const int64_t j = int64_t{inTestPos} - (key - i);
    if (j < 1 || j > seqLength || !fits(i, j)) return -1;
  }
  return 0;
}

REALmethodDefinition DNASequenceFilterDef = {reinterpret_cast<REALproc>(DNASequenceFilter), nullptr,
                                             "DNASequenceFilter(inText As String) As String", 0};
REALmethodDefinition SequenceFilterDef = {reinterpret_cast<REALproc>(SequenceFilter), nullptr,
                                          "DynSequenceFilter(inText As String) As String", 0};
REALmethodDefinition DNAGetSequenceInfoDef = {
    reinterpret_cast<REALproc>(DNAGetSequenceInfo), nullptr,
    "DNAGetSequenceInfo(inText As String, ByRef outA As Integer, ByRef outC As Integer, ByRef outG As Integer, "
    "ByRef outT As Integer, ByRef outOther As Integer)",
    0};
REALmethodDefinition DNASeqMatchingDef = {
    reinterpret_cast<REALproc>(DNASeqMatching), nullptr,
    "DNASeqMatching(inSeqNums As String, inEnzymeSeqNums As String, inTestPos As Integer, inEnzymeKeyPos As "
    "Integer) As Integer",
    0};

// Registers every method, in the fixed order the host relies on.
void PluginEntry() {
  REALRegisterMethod(&DNASequenceFilterDef);
  REALRegisterMethod(&SequenceFilterDef);
  REALRegisterMethod(&DNAGetSequenceInfoDef);
  REALRegisterMethod(&DNASeqMatchingDef);
  DNASeq_Register();
  DNASeq3_Register();
}

}  // namespace

// --- Host services and string conventions ------------------------------------

int32_t REALRegisterMethod(REALmethodDefinition* definition) {
  if (!gRegisterLookedUp) {
    gRegisterMethod = LookUp<REALPluginRegisterMethodProc>("PluginRegisterMethod");
    gRegisterLookedUp = true;
  }
  return gRegisterMethod != nullptr ? gRegisterMethod(definition) : 0;
}

REALstring REALBuildString(const char* bytes, int32_t length) {
  if (!gBuildStringLookedUp) {
    gBuildString = LookUp<REALBuildStringProc>("REALBuildString");
    gBuildStringLookedUp = true;
  }
  return gBuildString != nullptr ? gBuildString(bytes, length) : nullptr;
}

StringBytes ReadString(REALstring s) noexcept {
  if (s == nullptr) return {reinterpret_cast<const unsigned char*>(""), 0};
  return {reinterpret_cast<const unsigned char*>(s->CString()), s->Length()};
}

REALstring EmptyResult() noexcept {
  try {
    return REALBuildString("", 0);
  } catch (...) {
    return nullptr;
  }
}

REALstring BuildResult(const void* bytes, uint32_t length) noexcept {
  if (length > static_cast<uint32_t>(INT32_MAX)) return EmptyResult();
  try {
    return REALBuildString(static_cast<const char*>(bytes), static_cast<int32_t>(length));
  } catch (...) {
    return EmptyResult();
  }
}

// --- Entry ----------------------------------------------------------------------

// Called by the host once after loading: keeps the resolver (services looked
// up through an earlier resolver are forgotten), announces the interface
// version and registers the methods.
extern "C" __attribute__((visibility("default"))) void REALPluginMain(REALPluginResolver resolver) {
  gResolver = resolver;
  gRegisterLookedUp = false;
  gRegisterMethod = nullptr;
  gBuildStringLookedUp = false;
  gBuildString = nullptr;
  if (resolver != nullptr) {
    if (auto announce = reinterpret_cast<REALRegisterPluginVersionProc>(resolver("RegisterPluginVersion"))) {
      announce(kREALPluginInterfaceVersion);
    }
  }
  PluginEntry();
}
