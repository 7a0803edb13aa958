// IBasicIOStream: the typed binary stream the object store writes objects to
// and reads them from. Every multi-byte value is big-endian:
//   Byte 1 byte; Short 2 bytes (the low 16 bits of the value); Long 4 bytes;
//   Single 4 bytes and Double 8 bytes IEEE 754; Boolean 1 byte (1 or 0; any
//   byte other than 0 reads as True); PString one length byte (0..255), then
//   the bytes; raw bytes (Write/Read) as they are, without length.
// Strings are bytes: nothing is converted and no encoding is attached.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class IBasicIOStream {
 public:
  virtual ~IBasicIOStream() = default;

  virtual std::string Read(int32_t count) = 0;
  virtual bool ReadBoolean() = 0;
  virtual int32_t ReadByte() = 0;  // 0..255
  virtual double ReadDouble() = 0;
  virtual int32_t ReadLong() = 0;
  virtual double ReadSingle() = 0;
  virtual std::string ReadPString() = 0;
  virtual int32_t ReadShort() = 0;  // -32768..32767
  virtual void Write(std::string_view bytes) = 0;
  virtual void WriteBoolean(bool value) = 0;
  virtual void WriteByte(int32_t value) = 0;  // the low 8 bits
  virtual void WriteLong(int32_t value) = 0;
  virtual void WriteSingle(double value) = 0;
  virtual void WritePString(std::string_view s) = 0;  // raises for more than 255 bytes
  virtual void WriteShort(int32_t value) = 0;         // the low 16 bits
  virtual void WriteDouble(double value) = 0;
  virtual void Rewind() = 0;
};
