/*
 * Keeps the whole content in m_bytes with one cursor, m_pos, so reads and writes work in memory
 * and files are touched only by Open, Create and Close. Typed reads pass through readBigEndian or
 * Read, which call need before the cursor moves; typed writes end in Write, which calls writable
 * first. Close sends the buffer through a SafeSave and fixes the result that later calls return.
 */
#include "framework/binarystream.h"

#include <bit>
#include <cstring>

#include "framework/exceptions.h"
#include "framework/folderitem.h"

namespace rb {
namespace {

// A file reaches the disk in pieces of this size.
constexpr size_t kWriteChunk = 64 * 1024;

bool saveAll(SafeSave& save, const std::string& bytes) {
  // 150000 bytes go out as 65536, 65536 and 18928. An empty buffer skips the loop but still
  // commits, and a failed piece returns before Commit.
  for (size_t at = 0; at < bytes.size(); at += kWriteChunk)
    if (!save.Write(std::string_view(bytes).substr(at, kWriteChunk))) return false;
  return save.Commit();
}

}  // namespace

BinaryStream::BinaryStream(std::string bytes) : m_bytes(std::move(bytes)) {}

BinaryStream::~BinaryStream() = default;

std::unique_ptr<BinaryStream> BinaryStream::Open(const FolderItem& file, bool readWrite) {
  std::string bytes;
  if (!ReadFileBytes(file, bytes)) return nullptr;
  auto stream = std::make_unique<BinaryStream>(std::move(bytes));
  stream->m_mode = readWrite ? Mode::ReadWrite : Mode::ReadOnly;
  stream->m_file = file.Path();
  return stream;
}

std::unique_ptr<BinaryStream> BinaryStream::Create(const FolderItem& file) {
  auto save = std::make_unique<SafeSave>(file.Path());
  if (!save->IsOpen()) return nullptr;
  auto stream = std::make_unique<BinaryStream>();
  stream->m_mode = Mode::Create;
  stream->m_file = file.Path();
  stream->m_save = std::move(save);
  return stream;
}

void BinaryStream::SetPosition(int64_t position) {
  if (m_closed) throw IOException("BinaryStream: closed");
  // Keeping the cursor within 0..Length() is what lets need subtract it and Write index with it
  // unchecked.
  m_pos = position < 0 ? 0 : (position > Length() ? Length() : position);
}

void BinaryStream::need(int64_t count) const {
  if (m_closed) throw IOException("BinaryStream: closed");
  if (count < 0) throw OutOfBoundsException("BinaryStream: negative length");
  // Compares with what is left instead of adding to m_pos, which a huge count could overflow. With
  // 10 bytes and the cursor at 8, a count of 2 passes and 3 throws.
  if (count > Length() - m_pos) throw IOException("BinaryStream: read past the end");
}

void BinaryStream::writable() const {
  if (m_closed) throw IOException("BinaryStream: closed");
  if (m_mode == Mode::ReadOnly) throw IOException("BinaryStream: read-only");
}

uint64_t BinaryStream::readBigEndian(int bytes) {
  need(bytes);
  uint64_t v = 0;
  // The unsigned char cast keeps a byte such as 0xFF from sign-extending over the bytes already
  // gathered. Bytes 01 02 give 258.
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(m_bytes[static_cast<size_t>(m_pos++)]);
  return v;
}

void BinaryStream::writeBigEndian(uint64_t value, int bytes) {
  char out[8];
  // The highest byte goes first: 258 in two bytes shifts by 8 for 01, then by 0 for 02.
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<char>(value >> (8 * (bytes - 1 - i)));
  Write(std::string_view(out, static_cast<size_t>(bytes)));
}

std::string BinaryStream::Read(int64_t count) {
  need(count);
  std::string out = m_bytes.substr(static_cast<size_t>(m_pos), static_cast<size_t>(count));
  m_pos += count;
  return out;
}

uint8_t BinaryStream::ReadUInt8() { return static_cast<uint8_t>(readBigEndian(1)); }
int16_t BinaryStream::ReadInt16() { return static_cast<int16_t>(readBigEndian(2)); }
int32_t BinaryStream::ReadInt32() { return static_cast<int32_t>(readBigEndian(4)); }
float BinaryStream::ReadSingle() { return std::bit_cast<float>(static_cast<uint32_t>(readBigEndian(4))); }
double BinaryStream::ReadDouble() { return std::bit_cast<double>(readBigEndian(8)); }
bool BinaryStream::ReadBoolean() { return readBigEndian(1) != 0; }

std::string BinaryStream::ReadPString() {
  const uint8_t length = ReadUInt8();
  // When the body is cut short this throws with the length byte already consumed.
  return Read(length);
}

void BinaryStream::Write(std::string_view bytes) {
  writable();
  const size_t at = static_cast<size_t>(m_pos);
  if (at == m_bytes.size()) {
    m_bytes.append(bytes);
  } else {
    // Grows only by what overhangs, so the replace below never changes the size. With 10 bytes and
    // the cursor at 8, writing 4 grows the buffer to 12.
    if (at + bytes.size() > m_bytes.size()) m_bytes.resize(at + bytes.size());
    m_bytes.replace(at, bytes.size(), bytes);
  }
  m_pos += static_cast<int64_t>(bytes.size());
  m_changed = true;
}

void BinaryStream::WriteUInt8(uint8_t v) { writeBigEndian(v, 1); }
void BinaryStream::WriteInt16(int16_t v) { writeBigEndian(static_cast<uint16_t>(v), 2); }
void BinaryStream::WriteInt32(int32_t v) { writeBigEndian(static_cast<uint32_t>(v), 4); }
void BinaryStream::WriteSingle(float v) { writeBigEndian(std::bit_cast<uint32_t>(v), 4); }
void BinaryStream::WriteDouble(double v) { writeBigEndian(std::bit_cast<uint64_t>(v), 8); }
void BinaryStream::WriteBoolean(bool v) { writeBigEndian(v ? 1 : 0, 1); }

void BinaryStream::WritePString(std::string_view s) {
  // Checked before the length byte goes out, so a refused string leaves the stream untouched.
  if (s.size() > 255)
    throw OutOfBoundsException("BinaryStream: a PString holds at most 255 bytes, not " + std::to_string(s.size()));
  WriteUInt8(static_cast<uint8_t>(s.size()));
  Write(s);
}

bool BinaryStream::Close() {
  if (m_closed) return m_result;
  // Set before saving, so a failed save is not tried again by a second Close.
  m_closed = true;
  if (m_mode == Mode::Create) {
    m_result = saveAll(*m_save, m_bytes);
    m_save.reset();
  } else if (m_mode == Mode::ReadWrite && m_changed) {
    SafeSave save(m_file);
    m_result = save.IsOpen() && saveAll(save, m_bytes);
  }
  return m_result;
}

}  // namespace rb
