/*
 * Forwards typed reads and writes to one owned binary stream, which is opened over a file or
 * handed in ready-made. The typed operations and Rewind reach it through io(), which throws when
 * the stream is closed. Close empties m_io, after which the same object can open or create another
 * file.
 */
#include "foundation/cbinaryfileiostream.h"

#include "foundation/cprogramerrexception.h"
#include "framework/exceptions.h"

CBinaryFileIOStream::CBinaryFileIOStream() = default;

CBinaryFileIOStream::CBinaryFileIOStream(const rb::FolderItem& file, bool readWrite) { Open(file, readWrite); }

CBinaryFileIOStream::CBinaryFileIOStream(const rb::FolderItem& file, const std::string& fileType) {
  Create(file, fileType);
}

// No file is recorded for a stream handed in, so GetFolderItem gives nullptr until an Open or
// Create succeeds.
CBinaryFileIOStream::CBinaryFileIOStream(std::unique_ptr<rb::BinaryStream> stream) : m_io(std::move(stream)) {}

// Dropping the stream abandons a save that was never closed.
CBinaryFileIOStream::~CBinaryFileIOStream() = default;

void CBinaryFileIOStream::Open(const rb::FolderItem& file, bool readWrite) {
  // The test comes first because assigning m_io would destroy the stream already held, and with it
  // a save still pending.
  if (m_io) throw CProgramErrException("CBinaryFileIOStream::Open");
  m_io = rb::BinaryStream::Open(file, readWrite);
  // Reached only if the open did not throw, so a failed attempt leaves the previously recorded
  // file in place.
  m_file = file;
}

void CBinaryFileIOStream::Create(const rb::FolderItem& file, const std::string& /*fileType*/) {
  if (m_io) throw CProgramErrException("CBinaryFileIOStream::Create");
  m_io = rb::BinaryStream::Create(file);
  m_file = file;
}

bool CBinaryFileIOStream::Close() {
  if (!m_io) return true;
  const bool saved = m_io->Close();
  // The stream is dropped even when the save failed, so the result must be taken from this call: a
  // second Close gives true.
  m_io.reset();
  return saved;
}

rb::BinaryStream& CBinaryFileIOStream::io() {
  if (!m_io) throw rb::NilObjectException("CBinaryFileIOStream: no open stream");
  return *m_io;
}

std::string CBinaryFileIOStream::Read(int32_t count) { return io().Read(count); }
bool CBinaryFileIOStream::ReadBoolean() { return io().ReadBoolean(); }
// Bytes are read unsigned, giving 0 to 255, whereas ReadShort is signed and gives -32768 to 32767.
int32_t CBinaryFileIOStream::ReadByte() { return io().ReadUInt8(); }
double CBinaryFileIOStream::ReadDouble() { return io().ReadDouble(); }
int32_t CBinaryFileIOStream::ReadLong() { return io().ReadInt32(); }
double CBinaryFileIOStream::ReadSingle() { return io().ReadSingle(); }
std::string CBinaryFileIOStream::ReadPString() { return io().ReadPString(); }
int32_t CBinaryFileIOStream::ReadShort() { return io().ReadInt16(); }
void CBinaryFileIOStream::Write(std::string_view bytes) { io().Write(bytes); }
void CBinaryFileIOStream::WriteBoolean(bool value) { io().WriteBoolean(value); }
// Only the low 8 bits are kept: 300 is written as 44 and -1 as 255.
void CBinaryFileIOStream::WriteByte(int32_t value) { io().WriteUInt8(static_cast<uint8_t>(value)); }
void CBinaryFileIOStream::WriteLong(int32_t value) { io().WriteInt32(value); }
void CBinaryFileIOStream::WriteSingle(double value) { io().WriteSingle(static_cast<float>(value)); }
void CBinaryFileIOStream::WritePString(std::string_view s) { io().WritePString(s); }
// Only the low 16 bits are kept: 40000 is written as -25536.
void CBinaryFileIOStream::WriteShort(int32_t value) { io().WriteInt16(static_cast<int16_t>(value)); }
void CBinaryFileIOStream::WriteDouble(double value) { io().WriteDouble(value); }
void CBinaryFileIOStream::Rewind() { io().SetPosition(0); }
