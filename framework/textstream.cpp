#include "framework/textstream.h"

#include "framework/folderitem.h"

namespace rb {
namespace {

// Writes go to the file in pieces of this size; the rest waits in memory.
constexpr size_t kFlushSize = 64 * 1024;

}  // namespace

TextInputStream::~TextInputStream() = default;

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file) {
  std::string text;
  if (!ReadFileBytes(file, text)) return nullptr;
  return std::make_unique<TextInputStream>(std::move(text));
}

std::string TextInputStream::ReadLine() {
  if (m_pos >= m_text.size()) return std::string();
  size_t end = m_text.find_first_of("\r\n", m_pos);
  if (end == std::string::npos) end = m_text.size();
  std::string line = m_text.substr(m_pos, end - m_pos);
  m_pos = end;
  if (m_pos < m_text.size()) {
    const bool cr = m_text[m_pos] == '\r';
    ++m_pos;
    if (cr && m_pos < m_text.size() && m_text[m_pos] == '\n') ++m_pos;  // CR LF is one line end
  }
  return line;
}

bool TextInputStream::IsEOF() const { return m_pos >= m_text.size(); }

std::string TextInputStream::ReadAll() {
  std::string rest = m_pos < m_text.size() ? m_text.substr(m_pos) : std::string();
  m_pos = m_text.size();
  return rest;
}

void TextInputStream::Close() {
  m_text.clear();
  m_pos = 0;
}

TextOutputStream::TextOutputStream(std::unique_ptr<SafeSave> save) : m_save(std::move(save)) {}

TextOutputStream::~TextOutputStream() = default;

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem& file) {
  auto save = std::make_unique<SafeSave>(file.Path());
  if (!save->IsOpen()) return nullptr;
  return std::unique_ptr<TextOutputStream>(new TextOutputStream(std::move(save)));
}

void TextOutputStream::flush() {
  if (!m_buffer.empty()) m_save->Write(m_buffer);
  m_buffer.clear();
}

void TextOutputStream::Write(std::string_view text) {
  if (m_closed) return;
  m_buffer.append(text);
  if (m_buffer.size() >= kFlushSize) flush();
}

void TextOutputStream::WriteLine(std::string_view line) {
  Write(line);
  Write("\n");
}

bool TextOutputStream::Close() {
  if (m_closed) return m_result;
  m_closed = true;
  flush();
  m_result = m_save->Commit();
  return m_result;
}

}  // namespace rb
