#include "core/dnaseqloader.h"

#include <optional>

#include "core/seqformatdetector.h"
#include "core/seqformatlines.h"
#include "core/seqformatreader.h"
#include "framework/exceptions.h"
#include "framework/folderitem.h"
#include "framework/rbstring.h"

DNASeqLoader::DNASeqLoader(std::shared_ptr<rb::FolderItem> file) : m_file(std::move(file)) {
  if (m_file) Open();
}

int32_t DNASeqLoader::Open() {
  if (!m_file) return kSeqFormatNone;
  return Open(m_file.get());
}

int32_t DNASeqLoader::Open(rb::FolderItem* file) {
  if (!file) return kSeqFormatNone;
  m_count = 0;
  m_format = DNASeqLoader_CheckFormat(file, m_name);  // resets and fills the names
  m_count = m_format == kSeqFormatNone ? 0 : static_cast<int32_t>(m_name.size());
  return m_format;
}

void DNASeqLoader::checkIndex(int32_t i) const {
  if (i < 0 || i >= m_count) throw rb::OutOfBoundsException("Record " + rb::Str(i) + " of " + rb::Str(m_count));
}

std::string DNASeqLoader::GetName(int32_t i) const {
  checkIndex(i);
  return m_name[static_cast<size_t>(i)];
}

std::string DNASeqLoader::GetSequence(int32_t i) const {
  checkIndex(i);
  try {
    std::optional<SeqFormatLines> lines = SeqFormatLines::ReadFile(*m_file);
    if (!lines) return {};
    return SeqRecordText(*lines, FindSeqRecord(*lines, m_format, i));
  } catch (...) {
    return {};
  }
}

std::string DNASeqLoader::GetFileName() const { return m_file ? m_file->Name() : std::string(); }
