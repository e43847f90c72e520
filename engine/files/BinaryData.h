#pragma once
// Little-endian binary records built in memory and read back: fixed-size integers and IEEE 754 single
// floats, no padding. The writer appends to a byte string and can overwrite what it wrote (a count
// known only at the end); the reader walks a byte view and throws FormatException, naming what it was
// reading, rather than run past the end.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/base/Exceptions.h"

namespace Engine {

class BinaryWriter {
public:
    void WriteByte(uint8_t value) { _bytes.push_back(static_cast<char>(value)); }
    void WriteUInt32(uint32_t value) { Put(value, _bytes.size()); }
    void WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
    void WriteSingle(float value) { WriteUInt32(std::bit_cast<uint32_t>(value)); }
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

    std::size_t Position() const noexcept { return _position; }
    std::size_t Remaining() const noexcept { return _bytes.size() - _position; }

private:
    void Need(std::size_t count, const char* what) const {
        if (Remaining() < count)
            throw FormatException(std::string("The data ends inside ") + what + " (at byte " + std::to_string(_position) + ").");
    }
    std::string_view _bytes;
    std::size_t _position = 0;
};

} // namespace Engine
