#include <gtest/gtest.h>

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/files/BinaryData.h"

namespace BinaryDataTests {

using namespace Engine;

TEST(BinaryDataTest, WritesLittleEndianWithoutPaddingAndReadsItBack) {
    BinaryWriter writer;
    writer.WriteUInt32(2);
    writer.WriteInt32(-2);
    writer.WriteSingle(1.5f);
    writer.WriteByte(1);
    writer.WriteInt32(0);
    writer.PatchInt32(13, 0x01020304);
    const std::string expected("\x02\0\0\0" "\xFE\xFF\xFF\xFF" "\0\0\xC0\x3F" "\x01" "\x04\x03\x02\x01", 17);
    EXPECT_EQ(writer.Bytes(), expected);
    EXPECT_THROW(writer.PatchInt32(14, 1), ArgumentOutOfRangeException);

    BinaryReader reader(expected);
    EXPECT_EQ(reader.ReadUInt32("version"), 2u);
    EXPECT_EQ(reader.ReadInt32("flag"), -2);
    EXPECT_EQ(reader.ReadSingle("height"), 1.5f);
    EXPECT_EQ(reader.ReadByte("byte"), 1u);
    EXPECT_EQ(reader.ReadInt32("count"), 0x01020304);
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(BinaryDataTest, ReadingPastTheEndNamesWhatWasBeingRead) {
    BinaryReader reader(std::string_view("\x01\x02\x03", 3));
    try {
        reader.ReadUInt32("the frame count");
        FAIL() << "read past the end";
    } catch (const FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("the frame count"), std::string::npos) << e.what();
    }
    EXPECT_EQ(reader.Position(), 0u);
    EXPECT_EQ(reader.ReadByte("a byte"), 1u);
}

} // namespace BinaryDataTests
