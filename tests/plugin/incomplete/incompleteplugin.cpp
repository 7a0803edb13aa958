// A plug-in that offers less than the program binds: the sequence filter under
// its exact declaration, the character conversion under a declaration one
// blank longer, and nothing else. The binding tests load it in place of
// libTandrel.so to see a missing declaration refused.
#include <cstdint>

#include "plugin/realplugin.h"

namespace {

REALBuildStringProc gBuildString = nullptr;

// Keeps every byte: enough to tell a bound filter from an unbound one.
REALstring KeepEverything(REALstring inText) {
  if (gBuildString == nullptr) return nullptr;
  return inText != nullptr ? gBuildString(inText->CString(), static_cast<int32_t>(inText->Length()))
                           : gBuildString("", 0);
}

int32_t AlwaysA(int32_t) { return 1; }

REALmethodDefinition gMethods[] = {
    {reinterpret_cast<REALproc>(KeepEverything), nullptr, "DNASequenceFilter(inText As String) As String", 0},
    {reinterpret_cast<REALproc>(AlwaysA), nullptr, "DNASeq_CharToNumber(inSeqChar As Integer) As Integer ", 0},
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void REALPluginMain(REALPluginResolver resolver) {
  gBuildString = reinterpret_cast<REALBuildStringProc>(resolver("REALBuildString"));
  const auto registerMethod = reinterpret_cast<REALPluginRegisterMethodProc>(resolver("PluginRegisterMethod"));
  for (REALmethodDefinition& method : gMethods) registerMethod(&method);
}
