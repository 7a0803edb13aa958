/*
 * Detects a sequence file's format and serves its records by index. Detection fills the names, the
 * count and the format code; GetSequence relies on that format when it reads the file again. Every
 * index is checked against the count of the last detection.
 */
#include "core/dnaseqloader.h"

#include <QLoggingCategory>

#include <optional>

#include "core/seqformatdetector.h"
#include "core/seqformatlines.h"
#include "core/seqformatreader.h"
#include "framework/exceptions.h"
#include "framework/folderitem.h"
#include "framework/rbstring.h"

Q_LOGGING_CATEGORY(lcSequenceFiles, "orvane.sequencefiles")

namespace {

// The log says which file could not be read and why, on one line: the
// name, which may hold anything but a slash, is escaped.
void logFailure(const rb::FolderItem& file, const std::string& failure) {
  qCDebug(lcSequenceFiles).noquote() << rb::ShownEscaped(file.Name()).c_str() << failure.c_str();
}

}  // namespace

DNASeqLoader::DNASeqLoader(std::shared_ptr<rb::FolderItem> file) : m_file(std::move(file)) {
  // Tests the member, because the parameter has been moved from and is null by now.
  if (m_file) Open();
}

int32_t DNASeqLoader::Open() {
  if (!m_file) return kSeqFormatNone;
  return Open(m_file.get());
}

int32_t DNASeqLoader::Open(rb::FolderItem* file) {
  if (!file) return kSeqFormatNone;
  m_count = 0;
  m_format = DNASeqLoader_CheckFormat(file, m_name, &m_failure);  // resets and fills the names
  // m_name starts out with one empty entry, so its size counts records only when a format was
  // found.
  m_count = m_format == kSeqFormatNone ? 0 : static_cast<int32_t>(m_name.size());
  // Text in no recognised format leaves m_failure empty and is not logged.
  if (!m_failure.empty()) logFailure(*file, m_failure);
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
  // m_failure is mutable so that this const read can record its reason.
  std::optional<SeqFormatLines> lines = ReadSeqFormatLines(*m_file, m_failure);
  if (!lines) {
    logFailure(*m_file, m_failure);
    return {};
  }
  return SeqRecordText(*lines, FindSeqRecord(*lines, m_format, i));
}

std::string DNASeqLoader::GetFileName() const { return m_file ? m_file->Name() : std::string(); }
