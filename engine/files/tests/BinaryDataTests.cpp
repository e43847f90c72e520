/*
 * Pins down the byte layout that BinaryWriter produces and how BinaryReader behaves on good and
 * bad input. Most tests write values, compare bytes or sizes, and read them back in the same
 * order, since the data carries no field names or types. The refusal tests also check that a
 * failed read leaves the position where it was and that the message contains the label passed by
 * the caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // Offset 13 is 4 + 4 + 4 + 1, the start of the zero just written, so the patch fills in a
    // placeholder.
    writer.PatchInt32(13, 0x01020304);
    // The length 17 is given because the literal contains NUL bytes. 1.5f is 0x3FC00000, which is
    // 00 00 C0 3F from the low byte up.
    const std::string expected("\x02\0\0\0" "\xFE\xFF\xFF\xFF" "\0\0\xC0\x3F" "\x01" "\x04\x03\x02\x01", 17);
    EXPECT_EQ(writer.Bytes(), expected);
    // Four bytes from offset 14 would end at 18, one past the 17 written.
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
    // The failed read consumed none of the three bytes, so the first can still be read.
    EXPECT_EQ(reader.Position(), 0u);
    EXPECT_EQ(reader.ReadByte("a byte"), 1u);
}

TEST(BinaryDataTest, StringsCarryALeb128ByteCount) {
    BinaryWriter writer;
    writer.WriteString("PHRASE");
    writer.WriteInt64(-2);
    writer.WriteString("");
    writer.WriteString("h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x92\x80"); // é, €, a four-byte character
    writer.WriteString(std::string(127, 'a'));
    writer.WriteString(std::string(128, 'b'));
    writer.WriteString(std::string(300, 'c'));
    const std::string& bytes = writer.Bytes();
    // One length byte, six letters and eight bytes of the Int64 make 15; the empty string after
    // them is a single zero byte.
    EXPECT_EQ(bytes.substr(0, 15), std::string("\x06PHRASE\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 15));
    EXPECT_EQ(bytes[15], '\0');

    BinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadString("magic"), "PHRASE");
    EXPECT_EQ(reader.ReadInt64("created"), -2);
    EXPECT_EQ(reader.ReadString("empty"), "");
    // The length counts bytes, not characters: these 9 characters take 15 bytes.
    EXPECT_EQ(reader.ReadString("text"), "h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x92\x80");
    std::size_t at = reader.Position();
    EXPECT_EQ(reader.ReadString("127"), std::string(127, 'a'));
    EXPECT_EQ(reader.Position() - at, 1u + 127u); // one length byte
    at = reader.Position();
    EXPECT_EQ(reader.ReadString("128"), std::string(128, 'b'));
    // Each length byte carries seven bits, lowest first, with the top bit set when more follow.
    // 127 still fits in one; 128 leaves 0 in the low seven bits, giving 0x80, then 0x01.
    EXPECT_EQ(reader.Position() - at, 2u + 128u); // 0x80 0x01
    EXPECT_EQ(static_cast<uint8_t>(bytes[at]), 0x80u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[at + 1]), 0x01u);
    EXPECT_EQ(reader.ReadString("300"), std::string(300, 'c'));
    EXPECT_EQ(reader.Remaining(), 0u);

    EXPECT_THROW(writer.WriteString("\xC3"), ArgumentException); // cut inside a character
    EXPECT_THROW(writer.WriteString("\xED\xA0\x80"), ArgumentException); // a surrogate
    EXPECT_EQ(writer.Bytes().size(), bytes.size());
}

TEST(BinaryDataTest, RefusesABadStringAndStaysWhereItWas) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The second and fifth cases differ at the fifth length byte: four bytes carry 28 bits, so
    // 0x0F fills bits 28 to 31 and gives 0xFFFFFFFF, while 0x10 would set bit 32. In the UTF-8
    // cases, 0xC3 needs a continuation byte, which 0x28 is not, and C0 AF is a two-byte form of
    // "/".
    const std::vector<Case> cases = {
        {"a length larger than what is left", std::string("\x05" "abcd", 5)},
        {"a huge length", std::string("\xFF\xFF\xFF\xFF\x0F" "abc", 8)},
        {"a length cut short", std::string("\x80", 1)},
        {"a length of six bytes", std::string("\x80\x80\x80\x80\x80\x01", 6)},
        {"a fifth length byte past 32 bits", std::string("\xFF\xFF\xFF\xFF\x10", 5)},
        {"bytes that are not UTF-8", std::string("\x02\xC3\x28", 3)},
        {"an overlong form", std::string("\x02\xC0\xAF", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lead byte puts the string at position 1, so a reader that went back to 0 instead of
        // to the string's start would be caught.
        const std::string data = "\x07" + c.bytes;
        BinaryReader reader(data);
        EXPECT_EQ(reader.ReadByte("lead"), 7u);
        try {
            reader.ReadString("the phrase");
            ADD_FAILURE() << "read a bad string";
        } catch (const FormatException& e) {
            EXPECT_NE(std::string(e.what()).find("the phrase"), std::string::npos) << e.what();
        }
        EXPECT_EQ(reader.Position(), 1u);
        // Reads the first length byte again as plain data, which shows that the reader can go on
        // after a refusal.
        EXPECT_EQ(reader.ReadByte("after"), static_cast<uint8_t>(c.bytes[0]));
    }
}

TEST(BinaryDataTest, ArraysAndWideValuesRoundTripAndAnOversizedArrayIsRefused) {
    BinaryWriter writer;
    const std::vector<float> samples = {0.0f, -1.0f, 0.5f};
    writer.WriteSingles(samples);
    writer.WriteDouble(0.1);
    writer.WriteUInt64(0x0102030405060708u);
    writer.WriteBoolean(true);
    writer.Write7BitEncodedInt(0xFFFFFFFFu);
    // Three floats take 12 bytes, and 0xFFFFFFFF takes five because its 32 bits do not fit in four
    // groups of seven.
    EXPECT_EQ(writer.Size(), 12u + 8u + 8u + 1u + 5u);

    BinaryReader reader(writer.Bytes());
    std::vector<float> read(3);
    reader.ReadSingles(read, "samples");
    EXPECT_EQ(read, samples);
    EXPECT_EQ(reader.ReadDouble("d"), 0.1);
    EXPECT_EQ(reader.ReadUInt64("u"), 0x0102030405060708u);
    EXPECT_TRUE(reader.ReadBoolean("b"));
    EXPECT_EQ(reader.Read7BitEncodedInt("n"), 0xFFFFFFFFu);

    // A count is checked against what is left before anyone allocates for it.
    BinaryWriter counted;
    counted.WriteInt32(2);
    counted.WriteSingle(1.0f);
    counted.WriteSingle(2.0f);
    // The 4 is the size of one element: a count of 2 needs 8 bytes, exactly what follows it.
    EXPECT_EQ(BinaryReader(counted.Bytes()).ReadCount(4, "samples"), 2);
    // Cut to 11 bytes, only 7 remain after the count, one short of the 8 needed.
    BinaryReader tooShort(std::string_view(counted.Bytes()).substr(0, 11));
    EXPECT_THROW(tooShort.ReadCount(4, "samples"), FormatException);
    EXPECT_EQ(tooShort.Position(), 0u);
    BinaryWriter negative;
    negative.WriteInt32(-1);
    BinaryReader negativeReader(negative.Bytes());
    EXPECT_THROW(negativeReader.ReadCount(4, "samples"), FormatException);
    EXPECT_EQ(negativeReader.Position(), 0u);

    BinaryReader shortReader(writer.Bytes());
    // Ten floats need 40 bytes and the writer holds 34. The filler 9 shows that a refused read
    // leaves the output untouched.
    std::vector<float> tooMany(10, 9.0f);
    EXPECT_THROW(shortReader.ReadSingles(tooMany, "samples"), FormatException);
    EXPECT_EQ(shortReader.Position(), 0u);
    EXPECT_EQ(tooMany, std::vector<float>(10, 9.0f));
}

} // namespace BinaryDataTests
