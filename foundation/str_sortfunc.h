// Str_SortFunc: one byte string seen as a DynArrayInterface: place i is the
// byte at 1-based position i, ordered by its value 0..255. Its items cannot be
// moved (Swap, Copy, Save and Restore raise rb::RuntimeException), so it
// serves only under a DynArrayIndex, which never asks for that.
#pragma once

#include <memory>
#include <string>

#include "foundation/dynarrayinterface.h"

class Str_SortFunc : public DynArrayInterface {
 public:
  // Shares the string: indexing a long sequence costs no copy of it.
  explicit Str_SortFunc(std::shared_ptr<const std::string> s);
  explicit Str_SortFunc(std::string s);

  int Compare(int i, int j) override;
  void Swap(int i, int j) override;
  void Copy(int i, int j) override;
  void Save(int i) override;
  void Restore(int i) override;
  // The value as a 32-bit integer minus the byte at position j.
  int CompareWith(const rb::Variant& value, int j) override;

 private:
  std::shared_ptr<const std::string> m_str;
};
