#pragma once
// Vectors in binary records: x, y, z as three float32, read back in the same order.
#include "engine/files/BinaryData.h"
#include "engine/math/Vector3.h"

namespace Verrin::PrefabLighting {

struct BinarySerializationExtensions {
    static void Write(Engine::BinaryWriter& writer, Engine::Vector3 vector) {
        writer.WriteSingle(vector.x);
        writer.WriteSingle(vector.y);
        writer.WriteSingle(vector.z);
    }
    // FormatException, naming `what`, when fewer than 12 bytes are left.
    static Engine::Vector3 ReadVector3(Engine::BinaryReader& reader, const char* what) {
        const float x = reader.ReadSingle(what);
        const float y = reader.ReadSingle(what);
        const float z = reader.ReadSingle(what);
        return {x, y, z};
    }
};

} // namespace Verrin::PrefabLighting
