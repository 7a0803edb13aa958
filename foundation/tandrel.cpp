#include "foundation/tandrel.h"

// Placeholder until the plug-in host lands: nothing binds yet.
bool BindTandrel(std::string& error) {
  error = "libTandrel.so";
  return false;
}

std::string DNASequenceFilter(const std::string&) { return {}; }
int32_t DNASeq_CharToNumber(int32_t) { return 0; }
int32_t DNASeq_NumberToChar(int32_t) { return 63; }
std::string DNASeq_SeqNumsToStr(const std::string&) { return {}; }
std::string DNASeq_SeqStrToNums(const std::string&) { return {}; }
std::string DNASeq_toComplement(const std::string&) { return {}; }
std::string DNASeq_toReverse(const std::string&) { return {}; }
std::string DNASeq3_SeqNumsToNumber3s(const std::string&) { return {}; }
std::string DNASeq3_SeqNumsToAmi(const std::string&, int32_t) { return {}; }
std::string DNASeq3_SeqNumsToAmiORF(const std::string&, int32_t) { return {}; }
std::string DNASeq3_SeqNumToNum3Separated(int32_t, int32_t, int32_t) { return {}; }
