#pragma once
// Little-endian binary records built in memory and read back: fixed-size two's-complement integers,
// IEEE 754 floats, and strings as an unsigned LEB128 byte count (at most five bytes) followed by that
// many bytes of UTF-8, with no terminator. No padding.
//
// The writer appends to a byte string and can overwrite what it wrote (a count known only at the end);
// it refuses a string that is not valid UTF-8 (ArgumentException) and writes nothing then.
// The reader walks a byte view and throws FormatException, naming what it was reading, rather than run
// past the end; a refused read leaves the reader where it was. A string whose length prefix is
// malformed or announces more bytes than are left, or whose bytes are not valid UTF-8, is refused
// before anything is allocated, and so is an array or a count longer than what is left.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Exceptions.h"

namespace Engine {

namespace Detail {
// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
inline bool IsValidUtf8(std::string_view bytes) noexcept {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto b0 = static_cast<uint8_t>(bytes[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        uint8_t low = 0x80, high = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) length = 2;
        else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            if (b0 == 0xE0) low = 0xA0;
            if (b0 == 0xED) high = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            if (b0 == 0xF0) low = 0x90;
            if (b0 == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (n - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<uint8_t>(bytes[i + k]);
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}
} // namespace Detail

class BinaryWriter {
public:
    void WriteByte(uint8_t value) { _bytes.push_back(static_cast<char>(value)); }
    void WriteUInt32(uint32_t value) { Put(value, _bytes.size()); }
    void WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
    void WriteSingle(float value) { WriteUInt32(std::bit_cast<uint32_t>(value)); }
    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    void WriteUInt64(uint64_t value) {
        WriteUInt32(static_cast<uint32_t>(value & 0xFFFFFFFFu));
        WriteUInt32(static_cast<uint32_t>(value >> 32));
    }
    void WriteInt64(int64_t value) { WriteUInt64(static_cast<uint64_t>(value)); }
    void WriteDouble(double value) { WriteUInt64(std::bit_cast<uint64_t>(value)); }
    // The values one after another, no count.
    void WriteSingles(std::span<const float> values) {
        _bytes.reserve(_bytes.size() + values.size() * 4);
        for (float value : values) WriteSingle(value);
    }
    // A LEB128 byte count, then the bytes. ArgumentException for text that is not valid UTF-8 or
    // longer than a 32-bit count holds.
    void WriteString(std::string_view text) {
        if (text.size() > UINT32_MAX) throw ArgumentException("The string is too long to write.", "text");
        if (!Detail::IsValidUtf8(text)) throw ArgumentException("The string is not valid UTF-8.", "text");
        Write7BitEncodedInt(static_cast<uint32_t>(text.size()));
        _bytes.append(text);
    }
    // An unsigned LEB128 number: seven bits a byte, least significant group first, the high bit set on
    // every byte but the last; one to five bytes.
    void Write7BitEncodedInt(uint32_t value) {
        while (value >= 0x80u) {
            WriteByte(static_cast<uint8_t>(value | 0x80u));
            value >>= 7;
        }
        WriteByte(static_cast<uint8_t>(value));
    }
    // Overwrites four bytes already written at `offset`; ArgumentOutOfRangeException past the end.
    void PatchInt32(std::size_t offset, int32_t value) {
        if (offset > _bytes.size() || _bytes.size() - offset < 4)
            throw ArgumentOutOfRangeException("offset", "Nothing was written there yet.");
        Put(static_cast<uint32_t>(value), offset);
    }
    void Reserve(std::size_t bytes) { _bytes.reserve(bytes); }

    std::size_t Size() const noexcept { return _bytes.size(); }
    const std::string& Bytes() const noexcept { return _bytes; }
    std::string Take() noexcept { return std::move(_bytes); }

private:
    void Put(uint32_t value, std::size_t at) {
        if (at == _bytes.size()) _bytes.resize(at + 4);
        for (int i = 0; i < 4; ++i) _bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    }
    std::string _bytes;
};

class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : _bytes(bytes) {}

    uint8_t ReadByte(const char* what) {
        Need(1, what);
        return static_cast<uint8_t>(_bytes[_position++]);
    }
    uint32_t ReadUInt32(const char* what) {
        Need(4, what);
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(static_cast<uint8_t>(_bytes[_position + static_cast<std::size_t>(i)])) << (8 * i);
        _position += 4;
        return value;
    }
    int32_t ReadInt32(const char* what) { return static_cast<int32_t>(ReadUInt32(what)); }
    float ReadSingle(const char* what) { return std::bit_cast<float>(ReadUInt32(what)); }
    // Any byte but 0 is true.
    bool ReadBoolean(const char* what) { return ReadByte(what) != 0; }
    uint64_t ReadUInt64(const char* what) {
        Need(8, what);
        const uint64_t low = ReadUInt32(what);
        const uint64_t high = ReadUInt32(what);
        return low | (high << 32);
    }
    int64_t ReadInt64(const char* what) { return static_cast<int64_t>(ReadUInt64(what)); }
    double ReadDouble(const char* what) { return std::bit_cast<double>(ReadUInt64(what)); }
    // A signed 32-bit count of elements of `elementSize` bytes that follow it. FormatException, with the
    // reader where it was, for a negative count or one whose elements would run past the end.
    int32_t ReadCount(std::size_t elementSize, const char* what) {
        Need(4, what);
        const std::size_t at = _position;
        const int32_t count = ReadInt32(what);
        if (count < 0 || (elementSize > 0 && Remaining() / elementSize < static_cast<std::size_t>(count))) {
            _position = at;
            throw FormatException(std::string(what) + " announces " + std::to_string(count) + " elements of " +
                                  std::to_string(elementSize) + " bytes, but only " + std::to_string(Remaining() - 4) +
                                  " bytes are left (at byte " + std::to_string(at) + ").");
        }
        return count;
    }
    // Fills `values` one after another; refused whole when fewer than values.size() floats are left.
    void ReadSingles(std::span<float> values, const char* what) {
        if (Remaining() / 4 < values.size())
            throw FormatException(std::string(what) + " announces " + std::to_string(values.size()) +
                                  " values, but only " + std::to_string(Remaining()) + " bytes are left (at byte " +
                                  std::to_string(_position) + ").");
        for (float& value : values) value = ReadSingle(what);
    }
    // See BinaryWriter::Write7BitEncodedInt. FormatException for a number that runs past the end,
    // takes more than five bytes or does not fit 32 bits.
    uint32_t Read7BitEncodedInt(const char* what) {
        std::size_t at = _position;
        const uint32_t value = Peek7BitEncodedInt(at, what);
        _position = at;
        return value;
    }
    // A LEB128 byte count and that many bytes of UTF-8.
    std::string ReadString(const char* what) {
        std::size_t at = _position;
        const uint32_t length = Peek7BitEncodedInt(at, what);
        if (_bytes.size() - at < length)
            throw FormatException(std::string(what) + " announces " + std::to_string(length) + " bytes, but only " +
                                  std::to_string(_bytes.size() - at) + " are left (at byte " + std::to_string(_position) +
                                  ").");
        const std::string_view text = _bytes.substr(at, length);
        if (!Detail::IsValidUtf8(text))
            throw FormatException(std::string(what) + " is not valid UTF-8 (at byte " + std::to_string(_position) + ").");
        _position = at + length;
        return std::string(text);
    }

    std::size_t Position() const noexcept { return _position; }
    std::size_t Remaining() const noexcept { return _bytes.size() - _position; }

private:
    uint32_t Peek7BitEncodedInt(std::size_t& at, const char* what) const {
        uint32_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (at >= _bytes.size())
                throw FormatException(std::string("The data ends inside the length of ") + what + " (at byte " +
                                      std::to_string(_position) + ").");
            const auto b = static_cast<uint8_t>(_bytes[at++]);
            // The fifth byte holds the top four bits of 32.
            if (shift == 28 && b > 0x0Fu) break;
            value |= static_cast<uint32_t>(b & 0x7Fu) << shift;
            if ((b & 0x80u) == 0) return value;
        }
        throw FormatException(std::string("The length of ") + what + " is malformed (at byte " +
                              std::to_string(_position) + ").");
    }
    void Need(std::size_t count, const char* what) const {
        if (Remaining() < count)
            throw FormatException(std::string("The data ends inside ") + what + " (at byte " + std::to_string(_position) + ").");
    }
    std::string_view _bytes;
    std::size_t _position = 0;
};

} // namespace Engine
