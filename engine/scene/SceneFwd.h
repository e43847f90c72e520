#pragma once
// Forward declarations of the scene layer's main types.

namespace Engine {

class SceneObject;
class Component;
class Behaviour;
class SceneComponent;
class Transform;
class Scene;
class SceneManager;
class ObjectTemplate;
class FrameLoop;
class Time;
class Routine;
class RoutineHandle;
class CustomYieldInstruction;
class Application;
struct LayerMask;

} // namespace Engine
