#pragma once
// Forward declarations of the engine core's main types (and those of engine/base).

namespace Engine {

template <class Signature>
class Delegate;
template <class Signature>
class CallbackList;
template <class T>
class Handle;
class Object;
class Log;
class JobHandle;
class JobSystem;
class Random;
class TypeInfo;
class TypeRegistry;

} // namespace Engine
