// CBinaryFileIOStream: the IBasicIOStream over a file (or over bytes in
// memory), on the framework's big-endian BinaryStream.
//
// Reading: CBinaryFileIOStream(file, false), restore, Close. A read past the
// end raises, so a damaged file fails its restore instead of giving made-up
// values.
// Saving: CBinaryFileIOStream(file, "Preferences"), back up, then Close(),
// which renames the new file over the old one and says whether the save
// worked. A stream dropped without Close (a failed backup, for one) leaves
// the old file exactly as it was.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/ibasiciostream.h"
#include "framework/binarystream.h"
#include "framework/folderitem.h"

class CBinaryFileIOStream : public IBasicIOStream {
 public:
  CBinaryFileIOStream();  // closed
  CBinaryFileIOStream(const rb::FolderItem& file, bool readWrite);
  CBinaryFileIOStream(const rb::FolderItem& file, const std::string& fileType);
  CBinaryFileIOStream(const rb::FolderItem& file, const char* fileType)
      : CBinaryFileIOStream(file, std::string(fileType)) {}
  // Over a stream already open, such as one over bytes in memory.
  explicit CBinaryFileIOStream(std::unique_ptr<rb::BinaryStream> stream);
  ~CBinaryFileIOStream() override;
  CBinaryFileIOStream(const CBinaryFileIOStream&) = delete;
  CBinaryFileIOStream& operator=(const CBinaryFileIOStream&) = delete;

  // Opens the file (read-only or read-write) at its start. Raises
  // CProgramErrException "CBinaryFileIOStream::Open" when a stream is already
  // open; a file that cannot be opened leaves the stream closed.
  void Open(const rb::FolderItem& file, bool readWrite);
  // Starts a new file that replaces file on Close. fileType names the kind of
  // file (such as "Preferences"); Linux keeps no type beside the file. Raises
  // "CBinaryFileIOStream::Create" when a stream is already open.
  void Create(const rb::FolderItem& file, const std::string& fileType);
  // Closes the stream; a created file is saved over its target. True when
  // there was nothing to save or the save succeeded. Harmless when closed.
  bool Close();
  bool IsValid() const { return m_io != nullptr; }
  // The file last opened or created; nullptr when there was none.
  const rb::FolderItem* GetFolderItem() const { return m_file ? &*m_file : nullptr; }
  // The open stream (nullptr when closed), e.g. to see what a memory stream holds.
  rb::BinaryStream* GetBinaryStream() const { return m_io.get(); }

  // The typed operations raise rb::NilObjectException on a closed stream.
  std::string Read(int32_t count) override;
  bool ReadBoolean() override;
  int32_t ReadByte() override;
  double ReadDouble() override;
  int32_t ReadLong() override;
  double ReadSingle() override;
  std::string ReadPString() override;
  int32_t ReadShort() override;
  void Write(std::string_view bytes) override;
  void WriteBoolean(bool value) override;
  void WriteByte(int32_t value) override;
  void WriteLong(int32_t value) override;
  void WriteSingle(double value) override;
  void WritePString(std::string_view s) override;
  void WriteShort(int32_t value) override;
  void WriteDouble(double value) override;
  void Rewind() override;

 private:
  rb::BinaryStream& io();

  std::unique_ptr<rb::BinaryStream> m_io;
  std::optional<rb::FolderItem> m_file;
};
