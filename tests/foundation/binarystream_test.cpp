// The typed big-endian stream: the bytes of every value kind, reads that
// would run past the end, and the life of a file stream.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "foundation/cprogramerrexception.h"
#include "framework/exceptions.h"
#include "storefixture.h"

namespace {

// Pins down the stream's byte layout and its limits. The table test gives each row a memory stream
// of its own, lets the row's lambda write one value and compares the full contents with the
// expected bytes. The round-trip test rewinds and reads in the order of writing, because the
// stream holds no type tags to go by. The file tests work on one path in a temporary directory,
// and their steps build on each other: what one stream writes and closes, the next one opens and
// reads.
struct EncodingCase {
  const char* name;
  std::function<void(IBasicIOStream&)> write;
  std::string bytes;
};

TEST(BinaryStreamEncoding, ValuesAreWrittenBigEndian) {
  // 200 is 0x00C8, 0x12345 loses its top digit and leaves 0x2345, and -2 is 0xFFFE in two's
  // complement. 1.0 as a double has the exponent field 1023, or 0x3FF, hence 3F F0. A PString is
  // one length byte and then its characters.
  const EncodingCase cases[] = {
      {"Short 200", [](IBasicIOStream& s) { s.WriteShort(200); }, std::string("\x00\xC8", 2)},
      {"Short keeps the low 16 bits", [](IBasicIOStream& s) { s.WriteShort(0x12345); }, std::string("\x23\x45", 2)},
      {"Short -2", [](IBasicIOStream& s) { s.WriteShort(-2); }, std::string("\xFF\xFE", 2)},
      {"Long 1", [](IBasicIOStream& s) { s.WriteLong(1); }, std::string("\0\0\0\x01", 4)},
      {"Long -1", [](IBasicIOStream& s) { s.WriteLong(-1); }, std::string("\xFF\xFF\xFF\xFF", 4)},
      {"Double 1.0", [](IBasicIOStream& s) { s.WriteDouble(1.0); }, std::string("\x3F\xF0\0\0\0\0\0\0", 8)},
      {"Single 1.0", [](IBasicIOStream& s) { s.WriteSingle(1.0); }, std::string("\x3F\x80\0\0", 4)},
      {"Boolean True", [](IBasicIOStream& s) { s.WriteBoolean(true); }, std::string("\x01", 1)},
      {"Boolean False", [](IBasicIOStream& s) { s.WriteBoolean(false); }, std::string("\0", 1)},
      {"Byte keeps the low 8 bits", [](IBasicIOStream& s) { s.WriteByte(0x1FF); }, std::string("\xFF", 1)},
      {"PString RGB", [](IBasicIOStream& s) { s.WritePString("RGB"); }, std::string("\x03RGB", 4)},
      {"empty PString", [](IBasicIOStream& s) { s.WritePString(""); }, std::string("\0", 1)},
      {"raw bytes, no length", [](IBasicIOStream& s) { s.Write("abcde"); }, "abcde"},
  };
  for (const auto& c : cases) {
    auto stream = memoryStream();
    c.write(*stream);
    EXPECT_EQ(bytesOf(*stream), c.bytes) << c.name;
  }
}

TEST(BinaryStreamEncoding, ValuesReadBack) {
  auto stream = memoryStream();
  stream->WriteShort(200);
  // The lowest 16-bit value is stored as 0x8000 and must come back with its sign, not as 32768.
  stream->WriteShort(-32768);
  stream->WriteLong(INT32_MIN);
  stream->WriteDouble(-0.1);
  stream->WriteSingle(0.1);
  stream->WriteByte(200);
  stream->Write(std::string("\x02", 1));  // any byte other than 0 is True
  stream->WritePString("");
  stream->WritePString(std::string(255, 'x'));
  stream->Rewind();
  EXPECT_EQ(stream->ReadShort(), 200);
  EXPECT_EQ(stream->ReadShort(), -32768);
  EXPECT_EQ(stream->ReadLong(), INT32_MIN);
  EXPECT_EQ(stream->ReadDouble(), -0.1);
  // 0.1 has no exact float form, so the value read equals the float nearest to it, widened, and
  // not the double 0.1.
  EXPECT_EQ(stream->ReadSingle(), static_cast<double>(0.1f));
  EXPECT_EQ(stream->ReadByte(), 200);
  EXPECT_TRUE(stream->ReadBoolean());
  EXPECT_EQ(stream->ReadPString(), "");
  EXPECT_EQ(stream->ReadPString(), std::string(255, 'x'));
  EXPECT_THROW(stream->ReadByte(), rb::IOException);
}

TEST(BinaryStreamEncoding, ReadsNeverRunPastTheEnd) {
  const std::function<void(IBasicIOStream&)> reads[] = {
      [](IBasicIOStream& s) { s.ReadLong(); },      [](IBasicIOStream& s) { s.ReadDouble(); },
      [](IBasicIOStream& s) { s.ReadPString(); },   [](IBasicIOStream& s) { s.Read(4); },
      [](IBasicIOStream& s) { s.Read(INT32_MAX); }, [](IBasicIOStream& s) { s.Read(-1); },
  };
  for (const auto& read : reads) {
    // The literal is split because the letters a and b would otherwise count as hex digits of the
    // escape before them. Read as a PString, these three bytes promise five characters and hold
    // two.
    auto stream =
        memoryStream(std::string("\x05"
                                 "ab",
                                 3));
    EXPECT_THROW(read(*stream), rb::RuntimeException);
  }
  // 256 does not fit the length byte and would wrap to 0, so the write is refused.
  auto stream = memoryStream(std::string(300, 'x'));
  EXPECT_THROW(stream->WritePString(std::string(256, 'x')), rb::OutOfBoundsException);
}

TEST(CBinaryFileIOStreamLife, OpenCreateAndClose) {
  QTemporaryDir dir;
  const rb::FolderItem file(dir.filePath("data.bin").toStdString());

  CBinaryFileIOStream missing(file, false);
  EXPECT_FALSE(missing.IsValid());
  // A failed open does not throw by itself; the first use of the stream does.
  EXPECT_THROW(missing.ReadLong(), rb::NilObjectException);

  CBinaryFileIOStream created(file, "Preferences");
  ASSERT_TRUE(created.IsValid());
  try {
    // Create on a stream that is still open throws and leaves the open file in place, so the 42
    // below still reaches it.
    created.Create(file, "Preferences");
    ADD_FAILURE() << "no exception";
  } catch (const CProgramErrException& e) {
    EXPECT_EQ(e.Message(), "CBinaryFileIOStream::Create");
  }
  created.WriteLong(42);
  EXPECT_TRUE(created.Close());
  EXPECT_TRUE(created.Close());
  ASSERT_NE(created.GetFolderItem(), nullptr);
  EXPECT_EQ(created.GetFolderItem()->Path(), file.Path());
  EXPECT_THROW(created.WriteLong(1), rb::NilObjectException);

  CBinaryFileIOStream opened(file, false);
  ASSERT_TRUE(opened.IsValid());
  try {
    opened.Open(file, false);
    ADD_FAILURE() << "no exception";
  } catch (const CProgramErrException& e) {
    EXPECT_EQ(e.Message(), "CBinaryFileIOStream::Open");
  }
  EXPECT_EQ(opened.ReadLong(), 42);
  EXPECT_THROW(opened.WriteLong(1), rb::IOException);  // read-only
  opened.Close();
  opened.Open(file, true);  // a closed stream opens again
  ASSERT_TRUE(opened.IsValid());
  // Written at the start of the file, so the first long that reread finds is 7 and no longer 42.
  opened.WriteLong(7);
  EXPECT_TRUE(opened.Close());

  CBinaryFileIOStream reread(file, false);
  EXPECT_EQ(reread.ReadLong(), 7);
}

TEST(CBinaryFileIOStreamLife, PreferencesSaveAndLoadThroughAFile) {
  // The registry is shared by the whole process, so the test starts from an empty one and clears
  // it again at the end.
  ObjectManager_ResetRegistry();
  ObjectManager_RegisterClass(std::make_shared<CMultiObject>());
  QTemporaryDir dir;
  const rb::FolderItem file = rb::FolderItem(dir.path().toStdString()).Child("GRESHAVO.pref");
  auto root = metColorStore();
  {
    CBinaryFileIOStream out(file, "Preferences");
    ASSERT_TRUE(ObjectManager_BackupObject(out, root));
    ASSERT_TRUE(out.Close());
  }
  std::string bytes;
  ASSERT_TRUE(rb::ReadFileBytes(file, bytes));
  EXPECT_EQ(bytes, fixtureBytes("metcolor_store.pref"));

  CBinaryFileIOStream in(file, false);
  auto restored = std::dynamic_pointer_cast<CMultiObject>(ObjectManager_RestoreObject(in));
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->GetData("MetColor").ColorValue(), rb::RGB(238, 0, 255));
  ObjectManager_ResetRegistry();
}

}  // namespace
