/*
 * Turns each two-base group of a methylation text into one letter, and wraps the catalogue load so
 * that a failure reads as a count of 0.
 */
#include "core/enzyme_.h"

#include "core/enzymearray.h"
#include "foundation/tandrel.h"
#include "framework/scheduler.h"

std::string Enzyme_ConvDNASeq(std::string_view s) {
  const size_t n = s.size();
  std::string result;
  result.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    char c = s[i];
    if (c == '(') {
      // The characters left after the parenthesis are counted first, so that s[i + 4] is never
      // read past the end.
      if (n - i - 1 < 4 || s[i + 2] != '/' || s[i + 4] != ')') return std::string();
      const int first = DNASeq_CharToNumber(static_cast<unsigned char>(s[i + 1]));
      const int second = DNASeq_CharToNumber(static_cast<unsigned char>(s[i + 3]));
      // Either base may stand there: the union of the two base sets.
      c = static_cast<char>(DNASeq_NumberToChar(first | second));
      i += 4;
    }
    result.push_back(c);
    rb::YieldToScheduler();
  }
  return result;
}

int32_t Enzyme_Load(const std::shared_ptr<rb::Database>& db, EnzymeArray& enzymes) {
  return enzymes.Load(db) ? enzymes.GetCount() : 0;
}
