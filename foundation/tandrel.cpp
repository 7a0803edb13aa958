/*
 * Loads a plug-in library, looks up its methods by declaration text, and wraps each as a plain C++
 * function. Binding must succeed once before the wrappers do real work: it fills a table of entry
 * points indexed by Method. A wrapper picks its slot, usually through a shared helper that casts
 * it to the matching signature, converts strings both ways and calls it. While the table is still
 * null, wrappers return a fixed failure value instead of calling.
 */
#include "foundation/tandrel.h"

#include <array>
#include <filesystem>

#include "framework/pluginhost.h"
#include "framework/rbstring.h"

namespace {

constexpr const char* kPluginFile = "libTandrel.so";

// The values index both kDeclarations and gEntries, so a new method needs its place here and its
// text at the same place there; kMethodCount stays last to size both arrays.
enum Method {
  kDNASequenceFilter,
  kDNASeq_CharToNumber,
  kDNASeq_NumberToChar,
  kDNASeq_SeqNumsToStr,
  kDNASeq_SeqStrToNums,
  kDNASeq_toComplement,
  kDNASeq_toReverse,
  kDNASeq3_SeqNumsToNumber3s,
  kDNASeq3_SeqNumsToAmi,
  kDNASeq3_SeqNumsToAmiORF,
  kDNASeq3_SeqNumToNum3Separated,
  kMethodCount
};

// The declarations the program binds; the plug-in registers them under
// exactly these texts.
constexpr std::array<const char*, kMethodCount> kDeclarations = {
    "DNASequenceFilter(inText As String) As String",
    "DNASeq_CharToNumber(inSeqChar As Integer) As Integer",
    "DNASeq_NumberToChar(inNumber As Integer) As Integer",
    "DNASeq_SeqNumsToStr(inSeqNums As String) As String",
    "DNASeq_SeqStrToNums(inSeqStr As String) As String",
    "DNASeq_toComplement(inSeqNums As String) As String",
    "DNASeq_toReverse(inSeqNums As String) As String",
    "DNASeq3_SeqNumsToNumber3s(inSeqNums As String) As String",
    "DNASeq3_SeqNumsToAmi(inSeqNums As String, inOffset As Integer) As String",
    "DNASeq3_SeqNumsToAmiORF(inSeqNums As String, inOffset As Integer) As String",
    "DNASeq3_SeqNumToNum3Separated(in1st As Integer, in2nd As Integer, in3rd As Integer) As String",
};

// Bound entries; all null until every one of them has been found.
std::array<REALproc, kMethodCount> gEntries{};
// Set only after gEntries is filled whole; from then on binding is skipped, even for another
// folder.
bool gBound = false;

using StringMethod = REALstring (*)(REALstring);
using StringOffsetMethod = REALstring (*)(REALstring, int32_t);
using IntegerMethod = int32_t (*)(int32_t);
using ThreeIntegerStringMethod = REALstring (*)(int32_t, int32_t, int32_t);

// The cast is unchecked: Function must match the parameters and result in the method's declaration
// text, or the call is undefined.
template <typename Function>
Function Entry(Method method) {
  return reinterpret_cast<Function>(gEntries[method]);
}

// The argument crosses as a host string owned here; the result is a new host
// string that is copied out and released.
std::string CallString(Method method, const std::string& argument) {
  const auto function = Entry<StringMethod>(method);
  if (function == nullptr) return {};
  const rb::PluginString in(argument);
  return rb::PluginString::Adopt(function(in.get())).ToStdString();
}

// As CallString, with the offset handed to the plug-in unchecked.
std::string CallStringOffset(Method method, const std::string& argument, int32_t offset) {
  const auto function = Entry<StringOffsetMethod>(method);
  if (function == nullptr) return {};
  const rb::PluginString in(argument);
  return rb::PluginString::Adopt(function(in.get(), offset)).ToStdString();
}

// The caller gets unbound back while no entry is bound, since the failure value differs per
// method: 0 for DNASeq_CharToNumber, 63 for DNASeq_NumberToChar.
int32_t CallInteger(Method method, int32_t argument, int32_t unbound) {
  const auto function = Entry<IntegerMethod>(method);
  return function != nullptr ? function(argument) : unbound;
}

}  // namespace

bool BindTandrel(std::string& error) { return BindTandrelFrom(rb::ApplicationFolder(), error); }

bool BindTandrelFrom(const std::string& folder, std::string& error) {
  if (gBound) return true;
  const std::filesystem::path path = std::filesystem::path(folder) / kPluginFile;
  // With an error code, exists() answers false instead of throwing when the path cannot be
  // examined, so that case also reports the plug-in as not found.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    error = std::string("The plug-in ") + kPluginFile + " was not found in " + rb::ShownEscaped(folder) + ".";
    return false;
  }
  rb::PluginHost host;
  if (!host.Load(path.string(), error)) return false;
  // Collected locally first, so a declaration missing halfway leaves gEntries all null and a later
  // call can try again from the start.
  std::array<REALproc, kMethodCount> entries{};
  for (int method = 0; method < kMethodCount; ++method) {
    entries[method] = host.Lookup(kDeclarations[method]);
    if (entries[method] == nullptr) {
      error = std::string("The plug-in ") + kPluginFile + " does not offer \"" + kDeclarations[method] + "\".";
      return false;
    }
  }
  gEntries = entries;
  gBound = true;
  return true;
}

std::string DNASequenceFilter(const std::string& inText) { return CallString(kDNASequenceFilter, inText); }

int32_t DNASeq_CharToNumber(int32_t inSeqChar) { return CallInteger(kDNASeq_CharToNumber, inSeqChar, 0); }

int32_t DNASeq_NumberToChar(int32_t inNumber) { return CallInteger(kDNASeq_NumberToChar, inNumber, '?'); }

std::string DNASeq_SeqNumsToStr(const std::string& inSeqNums) { return CallString(kDNASeq_SeqNumsToStr, inSeqNums); }

std::string DNASeq_SeqStrToNums(const std::string& inSeqStr) { return CallString(kDNASeq_SeqStrToNums, inSeqStr); }

std::string DNASeq_toComplement(const std::string& inSeqNums) { return CallString(kDNASeq_toComplement, inSeqNums); }

std::string DNASeq_toReverse(const std::string& inSeqNums) { return CallString(kDNASeq_toReverse, inSeqNums); }

std::string DNASeq3_SeqNumsToNumber3s(const std::string& inSeqNums) {
  return CallString(kDNASeq3_SeqNumsToNumber3s, inSeqNums);
}

std::string DNASeq3_SeqNumsToAmi(const std::string& inSeqNums, int32_t inOffset) {
  return CallStringOffset(kDNASeq3_SeqNumsToAmi, inSeqNums, inOffset);
}

std::string DNASeq3_SeqNumsToAmiORF(const std::string& inSeqNums, int32_t inOffset) {
  return CallStringOffset(kDNASeq3_SeqNumsToAmiORF, inSeqNums, inOffset);
}

// The only method taking three Integers, so it does the lookup, null check and call itself rather
// than through a helper.
std::string DNASeq3_SeqNumToNum3Separated(int32_t in1st, int32_t in2nd, int32_t in3rd) {
  const auto function = Entry<ThreeIntegerStringMethod>(kDNASeq3_SeqNumToNum3Separated);
  if (function == nullptr) return {};
  return rb::PluginString::Adopt(function(in1st, in2nd, in3rd)).ToStdString();
}
