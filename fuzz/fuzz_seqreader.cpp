// Format detection and the reading of records over arbitrary bytes, served
// the way a disk file is (the framework's line reader) and the way clipboard
// text is (CInputStreamStringData). Beyond not crashing, every run checks:
// a text has records exactly when it has a format; every record text holds
// only sequence characters; indexes outside the records raise; and a plain or
// short text reads back as the filter of all its bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/cinputstreamstringdata.h"
#include "core/dnaseqloader.h"
#include "core/seqformat.h"
#include "foundation/tandrel.h"
#include "framework/exceptions.h"
#include "framework/folderitem.h"
#include "framework/textstream.h"

namespace {

class FileText : public rb::FolderItem {
 public:
  explicit FileText(std::string text) : m_text(std::move(text)) {}
  std::string Name() const override { return "input"; }
  std::unique_ptr<rb::TextInputStream> OpenAsTextFile(std::string* /*whyNot*/ = nullptr) const override {
    return std::make_unique<rb::TextInputStream>(m_text);
  }

 private:
  std::string m_text;
};

class ClipboardText : public rb::FolderItem {
 public:
  explicit ClipboardText(std::string text) : m_text(std::move(text)) {}
  std::string Name() const override { return "clipboard"; }
  std::unique_ptr<rb::TextInputStream> OpenAsTextFile(std::string* /*whyNot*/ = nullptr) const override {
    return std::make_unique<CInputStreamStringData>(m_text);
  }

 private:
  std::string m_text;
};

void check(bool condition) {
  if (!condition) std::abort();
}

bool raisesOutOfBounds(const DNASeqLoader& loader, int32_t i) {
  try {
    loader.GetSequence(i);
  } catch (const rb::OutOfBoundsException&) {
    return true;
  }
  return false;
}

void readEverything(const std::shared_ptr<rb::FolderItem>& item, const std::string& text) {
  DNASeqLoader loader(item);
  const int32_t count = loader.GetCount();
  check((count == 0) == (loader.GetFormat() == kSeqFormatNone));
  // A byte no text holds, wherever it stands, makes the text no document.
  if (rb::HoldsBinaryByte(rb::WithoutEndOfTextMark(text)))
    check(count == 0 && loader.GetFailure() == "not a text file");
  check(raisesOutOfBounds(loader, -1) && raisesOutOfBounds(loader, count));
  // Every record of a many-record text reads the text from its start; a few
  // at both ends cover the paths without making a run quadratic.
  for (int32_t i = 0; i < count; ++i) {
    if (i == 4 && count > 8) i = count - 4;
    std::string sequence = loader.GetSequence(i);
    check(DNASequenceFilter(sequence) == sequence);
    loader.GetName(i);
  }
  if (loader.GetFormat() == kSeqFormatPlain || loader.GetFormat() == kSeqFormatShortText)
    check(loader.GetSequence(0) == DNASequenceFilter(text));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string error;
  if (!BindTandrel(error)) std::abort();  // the filter lives in the plug-in
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  readEverything(std::make_shared<FileText>(text), text);
  readEverything(std::make_shared<ClipboardText>(text), text);
  return 0;
}
