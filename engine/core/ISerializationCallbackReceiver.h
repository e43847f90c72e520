#pragma once
// Implemented by values that prepare their stored fields before they are saved and rebuild run-time
// state after they are loaded. The JSON layer (engine/core/Json.h) calls both around every
// (de)serialisation of such a value, also when it is nested inside another value.
namespace Engine {

class ISerializationCallbackReceiver {
public:
    virtual ~ISerializationCallbackReceiver() = default;
    // Called on the object itself just before its fields are written.
    virtual void OnBeforeSerialize() = 0;
    // Called once all its fields have been read.
    virtual void OnAfterDeserialize() = 0;

protected:
    ISerializationCallbackReceiver() = default;
    ISerializationCallbackReceiver(const ISerializationCallbackReceiver&) = default;
    ISerializationCallbackReceiver& operator=(const ISerializationCallbackReceiver&) = default;
};

} // namespace Engine
