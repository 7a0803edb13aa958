// What the plug-in registers when the host loads it, and how strings and
// missing host services cross the interface.
#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

#include "tandrelfixture.h"

namespace tandreltest {
namespace {

// A method is found by its whole declaration, so every blank and capital in these texts is part of
// the interface. Changing one here means changing it wherever the method is bound.
TEST(PluginRegistration, RegistersTheNineteenDeclarationsInOrder) {
  const std::vector<std::string> expected = {
      "DNASequenceFilter(inText As String) As String",
      "DynSequenceFilter(inText As String) As String",
      "DNAGetSequenceInfo(inText As String, ByRef outA As Integer, ByRef outC As Integer, ByRef outG As Integer, "
      "ByRef outT As Integer, ByRef outOther As Integer)",
      "DNASeqMatching(inSeqNums As String, inEnzymeSeqNums As String, inTestPos As Integer, inEnzymeKeyPos As "
      "Integer) As Integer",
      "DNASeq_CharToNumber(inSeqChar As Integer) As Integer",
      "DNASeq_NumberToChar(inNumber As Integer) As Integer",
      "DNASeq_SeqNumsToStr(inSeqNums As String) As String",
      "DNASeq_SeqStrToNums(inSeqStr As String) As String",
      "DNASeq_toComplementChar(inSeqNum As Integer) As Integer",
      "DNASeq_toComplement(inSeqNums As String) As String",
      "DNASeq_toReverse(inSeqNums As String) As String",
      "DNASeq_toRevComplement(inSeqNums As String) As String",
      "DNASeq3_SeqStrToNumber3s(inSeqStr As String) As String",
      "DNASeq3_SeqNumsToNumber3s(inSeqNums As String) As String",
      "DNASeq3_SeqNumsToAmi(inSeqNums As String, inOffset As Integer) As String",
      "DNASeq3_SeqNumsToAmiORF(inSeqNums As String, inOffset As Integer) As String",
      "DNASeq3_SeqStrToAmi(inSeqStr As String, inOffset As Integer) As String",
      "DNASeq3_SeqStrToAmiORF(inSeqStr As String, inOffset As Integer) As String",
      "DNASeq3_SeqNumToNum3Separated(in1st As Integer, in2nd As Integer, in3rd As Integer) As String",
  };
  // Comparing the vectors checks number, order and wording at once. The loop below adds that each
  // declaration also leads to a function.
  EXPECT_EQ(Host().Declarations(), expected);
  EXPECT_EQ(Host().InterfaceVersion(), 9);
  for (const std::string& declaration : expected) EXPECT_NE(Host().Lookup(declaration), nullptr) << declaration;
}

// Each near miss differs in one respect: the return type is left out, the method's name is in
// lower case, or a blank follows at the end.
TEST(PluginRegistration, LookupNeedsTheExactDeclaration) {
  EXPECT_NE(Host().Lookup("DNASeq_toReverse(inSeqNums As String) As String"), nullptr);
  EXPECT_EQ(Host().Lookup("DNASeq_toReverse(inSeqNums As String)"), nullptr);
  EXPECT_EQ(Host().Lookup("dnaseq_toreverse(inSeqNums As String) As String"), nullptr);
  EXPECT_EQ(Host().Lookup("DNASeq_toReverse(inSeqNums As String) As String "), nullptr);
}

TEST(PluginStrings, HostStringsKeepLengthBytesAndZeroBytes) {
  // These 303 bytes test two limits: a zero byte that would end a C string after one character,
  // and a length that does not fit in one byte.
  const std::string bytes = std::string("a\0b", 3) + std::string(300, 'x');
  const rb::PluginString s(bytes);
  ASSERT_FALSE(s.IsNil());
  EXPECT_EQ(s.get()->Length(), bytes.size());
  EXPECT_EQ(std::memcmp(s.get()->CString(), bytes.data(), bytes.size()), 0);
  // The terminating zero lies behind the counted bytes and is not part of Length.
  EXPECT_EQ(s.get()->CString()[bytes.size()], '\0');
  // With 303 bytes the first byte of the buffer can only show its maximum, so the true length has
  // to be read through Length.
  EXPECT_EQ(s.get()->mPrivateBuf[0], 255) << "the length byte is capped";
  EXPECT_EQ(s.ToStdString(), bytes);
}

// Copying a PluginString adds a reference to the same string and moving hands one over. The count
// goes 1, 2 for the copy, still 2 after the move, 3 when first is assigned again, and back to 1
// when second and third go out of scope.
TEST(PluginStrings, CopiesShareOneCountedString) {
  rb::PluginString first("ACGT");
  {
    const rb::PluginString second = first;
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(first.get()->mRefCount, 2);
    rb::PluginString third = std::move(first);
    // The moved-from object must be nil: if it kept its pointer, it would later release a
    // reference that now belongs to third.
    EXPECT_TRUE(first.IsNil());
    EXPECT_EQ(third.get()->mRefCount, 2);
    first = third;
    EXPECT_EQ(first.get()->mRefCount, 3);
  }
  EXPECT_EQ(first.get()->mRefCount, 1);
  EXPECT_EQ(first.ToStdString(), "ACGT");
  EXPECT_EQ(rb::PluginString().ToStdString(), "");
}

// Nil and an empty string are separate inputs here, and neither may lead to a nil result.
// CallStringMethod reports nil as a failure of its own, because the converted text would be "" in
// both cases.
TEST(PluginStrings, NilAndEmptyArgumentsGiveTheEmptyString) {
  for (const char* declaration : {
           "DNASequenceFilter(inText As String) As String",
           "DynSequenceFilter(inText As String) As String",
           "DNASeq_SeqNumsToStr(inSeqNums As String) As String",
           "DNASeq_SeqStrToNums(inSeqStr As String) As String",
           "DNASeq_toComplement(inSeqNums As String) As String",
           "DNASeq_toReverse(inSeqNums As String) As String",
           "DNASeq_toRevComplement(inSeqNums As String) As String",
           "DNASeq3_SeqStrToNumber3s(inSeqStr As String) As String",
           "DNASeq3_SeqNumsToNumber3s(inSeqNums As String) As String",
       }) {
    // A bare nullptr picks the REALstring overload, since a pointer conversion ranks above
    // building a std::string. The next call takes the other overload.
    EXPECT_EQ(CallStringMethod(declaration, nullptr), "") << declaration;
    EXPECT_EQ(CallStringMethod(declaration, std::string()), "") << declaration;
  }
  for (const char* declaration : {
           "DNASeq3_SeqNumsToAmi(inSeqNums As String, inOffset As Integer) As String",
           "DNASeq3_SeqNumsToAmiORF(inSeqNums As String, inOffset As Integer) As String",
           "DNASeq3_SeqStrToAmi(inSeqStr As String, inOffset As Integer) As String",
           "DNASeq3_SeqStrToAmiORF(inSeqStr As String, inOffset As Integer) As String",
       }) {
    // These methods also take an offset, which CallStringMethod cannot pass, so they are bound and
    // checked here directly.
    const auto translate = Host().Bind<REALstring (*)(REALstring, int32_t)>(declaration);
    ASSERT_NE(translate, nullptr) << declaration;
    // Adopt takes over the reference that the method returned, so it is released when result goes
    // out of scope.
    const rb::PluginString result = rb::PluginString::Adopt(translate(nullptr, 0));
    EXPECT_FALSE(result.IsNil()) << declaration;
    EXPECT_EQ(result.ToStdString(), "") << declaration;
  }
}

// A resolver that offers the registration only: no version service, no
// string service. Registrations are captured here.
std::vector<std::string> gCapturedDeclarations;
// The plug-in receives this as a bare function pointer, which can carry no state, so the
// declarations are collected in a global that the test clears before each run.
int32_t CaptureRegistration(REALmethodDefinition* definition) {
  gCapturedDeclarations.push_back(definition->declaration);
  return 1;
}
// A null answer is how a resolver says that it does not offer a service.
void* RegistrationOnlyResolver(const char* name) {
  return std::strcmp(name, "PluginRegisterMethod") == 0 ? reinterpret_cast<void*>(&CaptureRegistration) : nullptr;
}
void* EmptyResolver(const char*) { return nullptr; }

TEST(PluginServices, MissingServicesMakeRegistrationANoOpAndStringResultsNil) {
  // Opening a library that is already loaded gives the same instance again. The entry called below
  // therefore replaces the services of the plug-in that Host uses, and the method bound through
  // Host feels the change.
  void* handle = dlopen((rb::ApplicationFolder() + "/libTandrel.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr);
  const auto entry = reinterpret_cast<REALPluginMainProc>(dlsym(handle, "REALPluginMain"));
  ASSERT_NE(entry, nullptr);

  gCapturedDeclarations.clear();
  entry(&RegistrationOnlyResolver);
  // Registration needs no other service: the captured list equals the one the full host received.
  EXPECT_EQ(gCapturedDeclarations, Host().Declarations());
  const auto reverse = Host().Bind<REALstring (*)(REALstring)>("DNASeq_toReverse(inSeqNums As String) As String");
  const rb::PluginString in("AC");
  EXPECT_EQ(reverse(in.get()), nullptr) << "no string service: a nil result";

  gCapturedDeclarations.clear();
  // With nothing resolved the entry has to return without calling the missing registration
  // service.
  entry(&EmptyResolver);
  EXPECT_TRUE(gCapturedDeclarations.empty());

  // Hand the plug-in the real host services again for the tests that follow.
  entry(&rb::PluginHost::Resolve);
  // The same function pointer works again, which shows that the services are looked up anew at
  // each entry call and that the plug-in is left usable.
  EXPECT_EQ(rb::PluginString::Adopt(reverse(in.get())).ToStdString(), "CA");
  dlclose(handle);
}

TEST(PluginExports, OnlyTheEntryIsVisible) {
  void* handle = dlopen((rb::ApplicationFolder() + "/libTandrel.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr);
  // Finding the entry first proves that lookup through this handle works. Without it, the null
  // results below would mean little.
  EXPECT_NE(dlsym(handle, "REALPluginMain"), nullptr);
  // Our own functions, a template instance and an exception's type information.
  for (const char* hidden : {"_Z15DNASeq_Registerv", "_Z16DNASeq3_Registerv", "_Z12charToNumberi",
                             "_Z15REALBuildStringPKci", "_ZN10TsafearrayIhE5AllocEj", "_ZTI21PluginConversionError"}) {
    EXPECT_EQ(dlsym(handle, hidden), nullptr) << hidden;
  }
  dlclose(handle);
}

}  // namespace
}  // namespace tandreltest
