#pragma once
// Making tweens. Every call checks its duration (0 or more, finite; else ArgumentOutOfRangeException)
// and registers the new tween with the manager. The render and audio tweens below also refuse an end
// value that is not finite (ArgumentException) and check what they address when they are made.
#include <string>

#include "engine/base/Delegate.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;
class Material;
class SkinnedMeshRenderer;
class Light;
class AudioMixer;
class AudioSource;
class RectTransform;
class LayoutElement;
class RichText;

enum class RotateMode {
    Fast = 0,          // the shortest way to the end rotation
    FastBeyond360 = 1, // the Euler angles move to the end angles as given, so 720 turns twice
};

enum class Axis { X = 0, Y = 1, Z = 2 };

class Tweens {
public:
    // Getter/setter tweens (give SetTarget an object to stop them when it is destroyed).
    static Tween To(Delegate<float()> getter, Delegate<void(float)> setter, float end, float duration);
    static Tween To(Delegate<Vector2()> getter, Delegate<void(Vector2)> setter, Vector2 end, float duration);
    static Tween To(Delegate<Vector3()> getter, Delegate<void(Vector3)> setter, Vector3 end, float duration);
    static Tween To(Delegate<Color()> getter, Delegate<void(Color)> setter, Color end, float duration);

    // Transform tweens; the transform is the target.
    static Tween Scale(Transform& transform, Vector3 end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);
    static Tween Move(Transform& transform, Vector3 end, float duration);
    static Tween LocalMove(Transform& transform, Vector3 end, float duration);
    static Tween Move(Transform& transform, Axis axis, float end, float duration);
    static Tween LocalMove(Transform& transform, Axis axis, float end, float duration);
    // Local rotation towards Euler angles in degrees; relative adds them to the start rotation.
    static Tween LocalRotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    // Swings the local scale out by `punch` and back, `vibrato` swings a second (at least two in all),
    // each smaller than the last, ending exactly on the scale it started from. Swings against the punch
    // are `elasticity` (0..1) times as far as those with it. Eased linearly unless SetEase says
    // otherwise. ArgumentException for a punch that is not finite; ArgumentOutOfRangeException for a
    // negative vibrato or an elasticity outside 0..1.
    static Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    // Shakes the local rotation about where it started: `vibrato` shakes a second (at least two in all),
    // each an Euler offset of up to `strength` degrees per axis, swinging back across the start and
    // turned aside by a random angle of up to `randomness` degrees; with fadeOut every shake is smaller
    // than the last. It ends exactly on the rotation it started from. The shakes are drawn from the
    // engine's Random when the tween is made. Eased linearly unless SetEase says otherwise.
    // ArgumentException for a strength that is not finite; ArgumentOutOfRangeException for a negative
    // vibrato or a randomness outside 0..180.
    static Tween ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, float strength = 90.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);

    // UI: a rectangle's size, a layout element's preferred height, a label's colour and its alpha; the
    // component is the target.
    static Tween SizeDelta(RectTransform& rect, Vector2 end, float duration);
    static Tween PreferredHeight(LayoutElement& element, float end, float duration);
    static Tween TextColor(RichText& text, Color end, float duration);
    static Tween TextFade(RichText& text, float endAlpha, float duration);

    // Material colour (property "_Color") and its alpha; the material is the target.
    static Tween MaterialColor(Material& material, Color end, float duration);
    static Tween MaterialFade(Material& material, float endAlpha, float duration);
    // The same for any colour property ("_HighlightColor"); a property the material lacks reads as clear
    // (with the material's logged error) when the tween starts.
    static Tween MaterialColor(Material& material, Color end, ShaderPropertyId property, float duration);
    static Tween MaterialFade(Material& material, float endAlpha, ShaderPropertyId property, float duration);

    // One blend-shape weight (0..100); the renderer is the target. ArgumentOutOfRangeException for an
    // index its mesh does not have.
    static Tween BlendShapeWeight(SkinnedMeshRenderer& renderer, int shapeIndex, float end, float duration);
    // The light is the target.
    static Tween LightIntensity(Light& light, float end, float duration);

    // An exposed mixer parameter, from its current value; the mixer is the target. ArgumentException for
    // a name the mixer does not expose. The value overrides the snapshots, as AudioMixer::SetFloat does.
    static Tween MixerFloat(AudioMixer& mixer, std::string exposedName, float end, float duration);
    // A source's volume (0..1); the source is the target.
    static Tween AudioFade(AudioSource& source, float endVolume, float duration);
    // The listener's master volume (0..1). Fades that must run through a pause or a scene change take
    // SetUpdate(TweenTime::Unscaled).
    static Tween ListenerVolume(float end, float duration);

    static Sequence CreateSequence();
};

} // namespace Engine
