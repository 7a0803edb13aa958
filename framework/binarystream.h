// BinaryStream: typed values in big-endian byte order over bytes held in
// memory: a file read whole, a new file being written, or a buffer of the
// caller's. Reads never go past the end: a read that would raises
// IOException, so a damaged length can never make a large allocation.
// Writes to a file reach the disk only through a safe save on Close.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "framework/safesave.h"

namespace rb {

class FolderItem;

class BinaryStream {
 public:
  // A stream over bytes in memory, readable and writable from position 0.
  explicit BinaryStream(std::string bytes = std::string());
  // The file read whole; nullptr when it cannot be read. A read-write stream
  // saves its changes over the file on Close.
  static std::unique_ptr<BinaryStream> Open(const FolderItem& file, bool readWrite);
  // A new, empty file that replaces file on Close; nullptr when no temporary
  // file can be made beside it.
  static std::unique_ptr<BinaryStream> Create(const FolderItem& file);
  // A file stream dropped without Close leaves the file as it was.
  ~BinaryStream();
  BinaryStream(const BinaryStream&) = delete;
  BinaryStream& operator=(const BinaryStream&) = delete;

  int64_t Position() const { return m_pos; }
  void SetPosition(int64_t position);  // clamped to 0..Length()
  int64_t Length() const { return static_cast<int64_t>(m_bytes.size()); }
  bool IsEOF() const { return m_pos >= Length(); }
  // The bytes held (for a memory stream, what was written).
  const std::string& Bytes() const { return m_bytes; }

  std::string Read(int64_t count);  // exactly count bytes
  uint8_t ReadUInt8();
  int16_t ReadInt16();
  int32_t ReadInt32();
  float ReadSingle();
  double ReadDouble();
  bool ReadBoolean();         // any byte other than 0 is True
  std::string ReadPString();  // a length byte, then that many bytes

  void Write(std::string_view bytes);
  void WriteUInt8(uint8_t v);
  void WriteInt16(int16_t v);
  void WriteInt32(int32_t v);
  void WriteSingle(float v);
  void WriteDouble(double v);
  void WriteBoolean(bool v);
  // OutOfBoundsException for more than 255 bytes: a length byte cannot say
  // more, and cutting the string would corrupt what follows it.
  void WritePString(std::string_view s);

  // Ends the stream. A created file, or an opened one that was changed, is
  // saved over its target; True when that succeeded (always True when there
  // was nothing to save). Later calls give the same result; any use of the
  // stream after Close raises IOException.
  bool Close();

 private:
  enum class Mode { Memory, ReadOnly, ReadWrite, Create };

  void need(int64_t count) const;
  void writable() const;
  uint64_t readBigEndian(int bytes);
  void writeBigEndian(uint64_t value, int bytes);

  Mode m_mode = Mode::Memory;
  std::string m_bytes;
  int64_t m_pos = 0;
  std::filesystem::path m_file;
  std::unique_ptr<SafeSave> m_save;  // the temporary file of a created stream
  bool m_changed = false;
  bool m_closed = false;
  bool m_result = true;
};

}  // namespace rb
