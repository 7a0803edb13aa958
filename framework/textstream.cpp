#include "framework/textstream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "framework/exceptions.h"
#include "framework/folderitem.h"

namespace rb {
namespace {

// Writes go to the file in pieces of this size; the rest waits in memory.
constexpr size_t kFlushSize = 64 * 1024;
// Reads take the file in pieces of this size.
constexpr size_t kPieceSize = 64 * 1024;

// A text file read a piece at a time: the stream holds one piece and the line
// being read, never the whole file. A line end split between two pieces (CR
// at the end of one, LF at the start of the next) is still one line end.
class FileTextInputStream final : public TextInputStream {
 public:
  explicit FileTextInputStream(std::FILE* file) : m_file(file) { refill(); }
  ~FileTextInputStream() override { Close(); }

  std::string ReadLine() override {
    std::string line;
    while (!AppendLinePart(line)) {
    }
    return line;
  }

  bool IsEOF() const override { return m_pos >= m_piece.size(); }

  std::string ReadAll() override {
    std::string rest;
    while (!IsEOF()) {
      rest.append(m_piece, m_pos);
      m_pos = m_piece.size();
      refill();
    }
    return rest;
  }

  void Close() override {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_piece.clear();
    m_pos = 0;
  }

  bool AppendLinePart(std::string& to) override {
    if (IsEOF()) return true;
    const size_t end = m_piece.find_first_of("\r\n", m_pos);
    if (end == std::string::npos) {
      to.append(m_piece, m_pos);
      m_pos = m_piece.size();
      refill();
      return IsEOF();  // the line goes on in the next piece, if there is one
    }
    to.append(m_piece, m_pos, end - m_pos);
    const bool cr = m_piece[end] == '\r';
    m_pos = end + 1;
    refill();
    if (cr && !IsEOF() && m_piece[m_pos] == '\n') {
      ++m_pos;
      refill();
    }
    return true;
  }

 private:
  // Reads the next piece once everything buffered has been consumed, so that
  // IsEOF needs no read of its own. An end mark ending a piece is dropped
  // when nothing follows it in the file.
  void refill() {
    if (m_pos < m_piece.size() || !m_file) return;
    m_piece.resize(kPieceSize);
    const size_t n = std::fread(m_piece.data(), 1, kPieceSize, m_file);
    m_piece.resize(n);
    m_pos = 0;
    if (n > 0 && m_piece.back() == kEndOfTextMark && nothingFollows()) m_piece.pop_back();
    if (!m_piece.empty()) return;
    const bool failed = std::ferror(m_file) != 0;
    Close();
    if (failed) throw IOException("the file could not be read");
  }

  // True when the file has no byte left; a read error is not its end (the
  // next read reports it).
  bool nothingFollows() {
    const int next = std::fgetc(m_file);
    if (next == EOF) return std::ferror(m_file) == 0;
    std::ungetc(next, m_file);
    return false;
  }

  std::FILE* m_file;
  std::string m_piece;
  size_t m_pos = 0;
};

// Why an item of this kind is read as no text file; nullptr for a regular
// file.
const char* KindRefused(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (!S_ISREG(mode)) return "not a regular file";
  return nullptr;
}

std::string SystemReason() { return std::generic_category().message(errno); }

// The regular file at path, opened for reading; nullptr, with the reason in
// whyNot, when it is something else or cannot be opened. Its kind is looked
// at before it is opened (opening a device may do something) and again on
// what was opened, which may have been put there meanwhile: O_NONBLOCK keeps
// the open from waiting for a FIFO's writer (a regular file ignores it).
std::FILE* OpenRegularFile(const std::filesystem::path& path, std::string& whyNot) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    whyNot = SystemReason();
    return nullptr;
  }
  if (const char* refused = KindRefused(st.st_mode)) {
    whyNot = refused;
    return nullptr;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    whyNot = SystemReason();
    return nullptr;
  }
  std::FILE* file = nullptr;
  if (::fstat(fd, &st) != 0) {
    whyNot = SystemReason();
  } else if (const char* refused = KindRefused(st.st_mode)) {
    whyNot = refused;
  } else if ((file = ::fdopen(fd, "rb")) == nullptr) {
    whyNot = SystemReason();
  }
  if (!file) ::close(fd);
  return file;
}

}  // namespace

std::string_view WithoutEndOfTextMark(std::string_view text) {
  if (!text.empty() && text.back() == kEndOfTextMark) text.remove_suffix(1);
  return text;
}

bool HoldsBinaryByte(std::string_view bytes) {
  const auto binary = [](unsigned char b) { return b < 0x20 && b != '\t' && b != '\n' && b != '\f' && b != '\r'; };
  // Every byte of every file read passes here, a line at a time. A line
  // whose lowest byte is no control byte holds none: that lowest byte is
  // found 16 bytes a step in one vector (GCC's and Clang's vector type), the
  // last step overlapping the one before; only a line holding a control byte
  // (a TAB, or one that is binary) or shorter than a step is looked at byte
  // by byte.
  using Block = unsigned char __attribute__((vector_size(16)));
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  if (n >= sizeof(Block)) {
    Block lowest, block;
    std::memcpy(&lowest, p + n - sizeof(Block), sizeof(Block));
    for (size_t at = 0; at + sizeof(Block) <= n; at += sizeof(Block)) {
      std::memcpy(&block, p + at, sizeof(Block));
      lowest = block < lowest ? block : lowest;
    }
    unsigned char least = 0xff;
    for (size_t k = 0; k < sizeof(Block); ++k) least = std::min<unsigned char>(least, lowest[k]);
    if (least >= 0x20) return false;
  }
  for (size_t i = 0; i < n; ++i)
    if (binary(p[i])) return true;
  return false;
}

TextInputStream::TextInputStream(std::string text) : m_text(std::move(text)) {
  m_text.resize(WithoutEndOfTextMark(m_text).size());
}

TextInputStream::~TextInputStream() = default;

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file, std::string* whyNot) {
  std::string reason;
  std::FILE* opened = OpenRegularFile(file.Path(), reason);
  if (!opened) {
    if (whyNot) *whyNot = reason;
    return nullptr;
  }
  return std::make_unique<FileTextInputStream>(opened);
}

bool TextInputStream::AppendLinePart(std::string& to) {
  to += ReadLine();
  return true;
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
