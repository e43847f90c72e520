#pragma once
// A GPU buffer of `count` elements of `stride` bytes, kept as bytes in memory: nothing runs on a GPU, so
// uploads are stored and tests read them back. Made with `new` and owned by nobody; Release() ends it at
// once, so whoever keeps it keeps a Handle, and a property block that binds a released buffer reads null.
//
// Uploads are typed: element i of a SetData call lands at byte (bufferStart + i) * sizeof(T). An upload
// that would run past either end throws ArgumentOutOfRangeException and writes nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"

namespace Engine {

enum class ComputeBufferType { Default = 0, IndirectArguments = 256 };

class ComputeBuffer : public Object {
public:
    // An indirect draw reads five 32-bit values: index count per instance, instance count, start index,
    // base vertex, start instance.
    static constexpr int kIndirectArgumentsSize = 20;
    static constexpr int kMaxStride = 2048;

    // ArgumentOutOfRangeException for a count below 1, a stride that is not a multiple of 4 in 4..2048,
    // or an indirect-arguments buffer smaller than one set of arguments.
    ComputeBuffer(int count, int stride, ComputeBufferType type = ComputeBufferType::Default);
    ComputeBuffer(const ComputeBuffer&) = delete;
    ComputeBuffer& operator=(const ComputeBuffer&) = delete;

    int count() const noexcept { return _count; }
    int stride() const noexcept { return _stride; }
    ComputeBufferType type() const noexcept { return _type; }
    std::size_t sizeInBytes() const noexcept { return _bytes.size(); }

    // The whole array from element 0.
    template <class T>
    void SetData(std::span<const T> data) {
        SetData(data, 0, 0, static_cast<int>(data.size()));
    }
    template <class T>
    void SetData(const std::vector<T>& data) {
        SetData(std::span<const T>(data));
    }
    // `count` elements of `data` from `managedStart`, to the buffer from element `bufferStart` (in
    // elements of T).
    template <class T>
    void SetData(std::span<const T> data, int managedStart, int bufferStart, int count) {
        static_assert(std::is_trivially_copyable_v<T>, "Buffer data must be plain values.");
        CheckRange(data.size(), managedStart, bufferStart, count, sizeof(T));
        const std::size_t offset = static_cast<std::size_t>(bufferStart) * sizeof(T);
        const std::size_t size = static_cast<std::size_t>(count) * sizeof(T);
        if (size != 0) std::memcpy(_bytes.data() + offset, data.data() + managedStart, size);
        NoteUpload(offset, size);
    }
    template <class T>
    void SetData(const std::vector<T>& data, int managedStart, int bufferStart, int count) {
        SetData(std::span<const T>(data), managedStart, bufferStart, count);
    }

    // Reads back as many whole elements of T as fit in `out` from the buffer's start; throws
    // ArgumentOutOfRangeException when `out` is larger than the buffer.
    template <class T>
    void GetData(std::span<T> out) const {
        static_assert(std::is_trivially_copyable_v<T>, "Buffer data must be plain values.");
        if (out.size() * sizeof(T) > _bytes.size())
            throw ArgumentOutOfRangeException("data", "More data asked for than the buffer holds.");
        if (!out.empty()) std::memcpy(out.data(), _bytes.data(), out.size() * sizeof(T));
    }
    template <class T>
    std::vector<T> GetData() const {
        std::vector<T> out(_bytes.size() / sizeof(T));
        GetData(std::span<T>(out));
        return out;
    }
    std::span<const std::byte> bytes() const noexcept { return _bytes; }

    // What the latest upload wrote, in bytes, and how many uploads there were.
    struct Upload {
        std::size_t offset = 0;
        std::size_t size = 0;
    };
    Upload lastUpload() const noexcept { return _lastUpload; }
    int64_t uploadCount() const noexcept { return _uploads; }

    // Frees the buffer now (DestroyImmediate): handles to it read null from here on.
    void Release();

private:
    void CheckRange(std::size_t dataLength, int managedStart, int bufferStart, int count, std::size_t elementSize) const;
    void NoteUpload(std::size_t offset, std::size_t size) noexcept {
        _lastUpload = {offset, size};
        ++_uploads;
    }

    int _count;
    int _stride;
    ComputeBufferType _type;
    std::vector<std::byte> _bytes;
    Upload _lastUpload;
    int64_t _uploads = 0;
};

} // namespace Engine
