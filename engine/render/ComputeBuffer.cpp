/*
 * Checks a buffer's shape and the range of its typed uploads. The constructor fixes the byte size
 * for good, and the SetData templates run the range check before they copy, so a refused upload
 * leaves the bytes and the upload record as they were.
 */
#include "engine/render/ComputeBuffer.h"

namespace Engine {

ComputeBuffer::ComputeBuffer(int count, int stride, ComputeBufferType type)
    : Object("ComputeBuffer"), _count(count), _stride(stride), _type(type) {
    if (count < 1) throw ArgumentOutOfRangeException("count", "A buffer needs at least one element.");
    if (stride < 4 || stride > kMaxStride || stride % 4 != 0)
        throw ArgumentOutOfRangeException("stride", "A buffer's stride must be a multiple of 4 bytes, from 4 to 2048.");
    // Widened before multiplying, since an int product could overflow: 2,000,000 elements of 2048
    // bytes are 4,096,000,000 bytes.
    const int64_t size = static_cast<int64_t>(count) * stride;
    if (type == ComputeBufferType::IndirectArguments && size < kIndirectArgumentsSize)
        throw ArgumentOutOfRangeException("count", "An indirect-arguments buffer must hold at least 20 bytes.");
    _bytes.assign(static_cast<std::size_t>(size), std::byte{0});
}

void ComputeBuffer::CheckRange(std::size_t dataLength, int managedStart, int bufferStart, int count,
                               std::size_t elementSize) const {
    if (managedStart < 0 || bufferStart < 0 || count < 0)
        throw ArgumentOutOfRangeException("count", "Buffer upload indices and counts must not be negative.");
    if (static_cast<std::size_t>(managedStart) + static_cast<std::size_t>(count) > dataLength)
        throw ArgumentOutOfRangeException("count", "The upload reads past the end of the data.");
    // Counts in elements of the uploaded type, not of the stride: 4-byte values from element 12
    // fill a 64-byte buffer after four, as (12 + 4) * 4 = 64.
    if ((static_cast<std::size_t>(bufferStart) + static_cast<std::size_t>(count)) * elementSize > _bytes.size())
        throw ArgumentOutOfRangeException("count", "The upload writes past the end of the buffer.");
}

void ComputeBuffer::Release() { Object::DestroyImmediate(this); }

} // namespace Engine
