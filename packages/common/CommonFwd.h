#pragma once
// Forward declarations of the core utilities' main types, grouped by theme folder, for headers that
// only name them. Include the defining header to use one.

namespace Verrin::Common {

// collections
template <class T>
class ObjectPool;
template <class T>
struct WeightedItem;
class MovingAverageFloat;
class RollingWindowFloat;

// math
struct Range;
struct RemapRange;
class CurvedRange;
struct Gradient;
struct LineSegment;
struct VerrinMath;

// transforms
class ITransform;
class TransformWrapper;
struct TransformStruct;
struct PoseData;
struct Position;
struct Direction;
struct RayData;
class PoseHistoryBuffer;

// physics
class PhysicsBody;
class VerrinPhysics;
class PhysicMaterialOverride;

// timing
class VerrinTime;
class CoroutineStarter;
class DelayedInvoke;
class IMainThreadDispatcher;
class MainThreadDispatcher;

// wiring
class ComponentWiring;
class IGetComponentAttributeContainer;

// scene objects
class IVanticComponentWrapper;
template <class T>
class SceneObjectBehaviour;
template <class T>
class Singleton;

// assets
class AssetRegistry;
template <class T>
struct AssetReference;
struct Prefab;
class ScriptableVariable;

// types and text
template <class T>
struct TypeReference;
template <class TEnum>
class EnumClass;
class WordCollection;

} // namespace Verrin::Common
