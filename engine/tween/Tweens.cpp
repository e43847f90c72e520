/*
 * Builds the ready-made tweens for transforms, UI, materials, lights and audio, and holds the
 * tween types that do the moving. Most builders wrap a getter and a setter into a ValueTween
 * through MakeValue; rotations, punches and shakes have types of their own. Start then stores
 * duration and target and registers the tween, after which the manager drives it: Startup reads
 * the start value at the first move, and Apply writes each eased step. Arguments are checked while
 * building, so a bad one throws at the caller instead of being logged during a pass.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/detail/TweenCore.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Engine {

// Gives the helpers below access to the manager's private Register and the handle's protected
// constructor. Registering stores a shared reference; the returned handle is only weak and would
// expire as soon as the builder returned without it.
struct Detail::TweenFactory {
    static Tween Make(const std::shared_ptr<Detail::TweenCore>& core) {
        TweenManager::Register(core);
        return Tween(core);
    }
};

namespace {

// Has no general body, so each value type to be tweened needs its own specialisation. The
// specialisations do not clamp t, which lets an ease overshoot: from 2 to 6 at t 1.25 gives 7.
template <class T>
T LerpOf(const T& a, const T& b, float t);
template <>
float LerpOf(const float& a, const float& b, float t) {
    return a + (b - a) * t;
}
template <>
Vector2 LerpOf(const Vector2& a, const Vector2& b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
template <>
Vector3 LerpOf(const Vector3& a, const Vector3& b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
template <>
Color LerpOf(const Color& a, const Color& b, float t) {
    return Color::LerpUnclamped(a, b, t);
}

// Moves one value through a getter and a setter. The value is read once, at Startup; afterwards
// each step is worked out from the stored ends, so rounding errors do not add up and outside
// changes are overwritten.
template <class T>
class ValueTween final : public Detail::TweenCore {
public:
    std::function<T()> get;
    std::function<void(const T&)> set;
    T end{};
    T from{};
    T to{};

    void Startup() override {
        from = get();
        // Decided at Startup, so SetRelative still counts when called after the tween was built. A
        // start of 3 and an end of 2 give 5 when relative, otherwise 2.
        to = relative ? from + end : end;
    }
    // At 1 the end itself: a + (b - a) is not always b in floating point.
    void Apply(float eased) override { set(eased == 1.0f ? to : LerpOf(from, to, eased)); }
};

// Fast blends between two rotations. The other modes blend the Euler angles one by one, so whole
// turns survive: from 0 to 720 about an axis really turns twice, which a pair of quaternions
// cannot express.
class RotationTween final : public Detail::TweenCore {
public:
    Handle<Transform> transform;
    RotateMode mode = RotateMode::Fast;
    Vector3 endEuler;
    Quaternion fromRotation, toRotation;
    Vector3 fromEuler, toEuler;

    void Startup() override {
        fromRotation = transform->localRotation();
        fromEuler = fromRotation.eulerAngles();
        if (mode == RotateMode::Fast) {
            // A relative end is composed onto the start rotation here, while the Euler branch adds
            // the angles instead.
            toRotation = relative ? fromRotation * Quaternion::Euler(endEuler) : Quaternion::Euler(endEuler);
        } else {
            toEuler = relative ? fromEuler + endEuler : endEuler;
        }
    }
    void Apply(float eased) override {
        if (mode == RotateMode::Fast)
            transform->SetLocalRotation(Quaternion::SlerpUnclamped(fromRotation, toRotation, eased));
        else
            transform->SetLocalRotation(Quaternion::Euler(Vector3::LerpUnclamped(fromEuler, toEuler, eased)));
    }
};

// Offsets from the start value at the end of each swing; the last is zero.
class SwingTween : public Detail::TweenCore {
public:
    std::vector<Vector3> keys;

    // Splits the eased time evenly among the keys and blends from the previous key to the current
    // one. With 4 keys, 0.6 becomes 2.4: swing 2, 0.4 of the way from key 1 to key 2. There must
    // be at least one key; the builders below add two or more.
    void Apply(float eased) override {
        const auto n = static_cast<int>(keys.size());
        // Clamped, unlike in ValueTween, because an overshooting ease would index outside the
        // keys.
        const float t = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(n);
        // At the very end t equals the number of keys. The limit keeps the last swing selected
        // with within at 1, which lands on the closing zero offset.
        const int swing = std::min(static_cast<int>(std::floor(t)), n - 1);
        const float within = t - static_cast<float>(swing);
        // The first swing has no key before it and sets out from the start value itself.
        const Vector3 a = swing == 0 ? Vector3() : keys[static_cast<std::size_t>(swing - 1)];
        const Vector3 b = keys[static_cast<std::size_t>(swing)];
        // Each swing slows into its turn, as a spring does.
        const float s = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * within);
        ApplyOffset(Vector3::LerpUnclamped(a, b, s));
    }
    virtual void ApplyOffset(Vector3 offset) = 0;
};

// Writes the start value plus the offset, not a change to the current value, so the closing zero
// offset restores the start value.
class PunchTween final : public SwingTween {
public:
    std::function<Vector3()> get;
    std::function<void(const Vector3&)> set;
    Vector3 from;

    void Startup() override { from = get(); }
    void ApplyOffset(Vector3 offset) override { set(from + offset); }
};

// Offsets in Euler degrees, turned onto the start rotation.
class ShakeRotationTween final : public SwingTween {
public:
    Transform* transform = nullptr; // the target: the tween stops once it is destroyed
    Quaternion from;

    void Startup() override { from = transform->localRotation(); }
    // The offset goes on the right of the product, so it turns about the axes of the start
    // rotation, and a zero offset gives that rotation back.
    void ApplyOffset(Vector3 offset) override { transform->SetLocalRotation(from * Quaternion::Euler(offset)); }
};

// Zero is allowed; such a tween reaches its end in its first pass after the delay.
void CheckDuration(float duration) {
    if (!std::isfinite(duration) || duration < 0.0f)
        throw ArgumentOutOfRangeException("duration", "A tween's duration must be a finite number of seconds, 0 or more.");
}

// Overloaded by type so that builders call one name. It refuses NaN and infinity before they can
// be blended into a value and handed to a setter.
void CheckEnd(float end) {
    if (!std::isfinite(end)) throw ArgumentException("A tween's end value must be a finite number.", "end");
}
void CheckEnd(Vector2 end) {
    if (!std::isfinite(end.x) || !std::isfinite(end.y)) throw ArgumentException("A tween's end value must be finite.", "end");
}
void CheckEnd(Engine::Color end) {
    if (!std::isfinite(end.r) || !std::isfinite(end.g) || !std::isfinite(end.b) || !std::isfinite(end.a))
        throw ArgumentException("A tween's end colour must have finite channels.", "end");
}

// The last step of the builders for single tweens. Without a target the tween runs until it
// completes or is killed; with one it also stops when that object is destroyed and can be found by
// TweenManager::Kill.
template <class Core>
Tween Start(std::shared_ptr<Core> core, float duration, const Object* target) {
    core->duration = duration;
    if (target != nullptr) {
        core->targetKey = target;
        core->target = Handle<Object>(const_cast<Object*>(target));
    }
    return Detail::TweenFactory::Make(core);
}

// Only stores the functions. The getter is first called at Startup, so the tween sets out from the
// value at that moment, not from the one at creation.
template <class T>
Tween MakeValue(std::function<T()> get, std::function<void(const T&)> set, T end, float duration, const Object* target) {
    CheckDuration(duration);
    auto core = std::make_shared<ValueTween<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->end = end;
    return Start(core, duration, target);
}

// Checks the delegates here, as an empty one would otherwise come to light only in a later pass.
// The lambdas adapt a setter taking its value by copy to the reference form ValueTween uses.
template <class T>
Tween FromDelegates(Delegate<T()> getter, Delegate<void(T)> setter, T end, float duration) {
    if (!getter) throw ArgumentNullException("getter");
    if (!setter) throw ArgumentNullException("setter");
    return MakeValue<T>([getter] { return getter(); }, [setter](const T& v) { setter(v); }, end, duration, nullptr);
}

float AxisValue(Vector3 v, Axis axis) { return axis == Axis::X ? v.x : (axis == Axis::Y ? v.y : v.z); }
// Works on its own copy of the vector and returns it with one component replaced.
Vector3 WithComponent(Vector3 v, Axis axis, float value) {
    (axis == Axis::X ? v.x : (axis == Axis::Y ? v.y : v.z)) = value;
    return v;
}

} // namespace

Tween Tweens::To(Delegate<float()> getter, Delegate<void(float)> setter, float end, float duration) {
    return FromDelegates<float>(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(Delegate<Vector2()> getter, Delegate<void(Vector2)> setter, Vector2 end, float duration) {
    return FromDelegates<Vector2>(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(Delegate<Vector3()> getter, Delegate<void(Vector3)> setter, Vector3 end, float duration) {
    return FromDelegates<Vector3>(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(Delegate<Engine::Color()> getter, Delegate<void(Engine::Color)> setter, Engine::Color end, float duration) {
    return FromDelegates<Engine::Color>(std::move(getter), std::move(setter), end, duration);
}

// The lambdas hold a plain pointer. Passing the same object as target is what keeps them from
// being called after it is destroyed, and the builders below rely on the same pairing.
Tween Tweens::Scale(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return MakeValue<Vector3>([t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, end, duration, t);
}
Tween Tweens::Scale(Transform& transform, float end, float duration) { return Scale(transform, Vector3(end, end, end), duration); }

Tween Tweens::Move(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return MakeValue<Vector3>([t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, end, duration, t);
}
Tween Tweens::LocalMove(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return MakeValue<Vector3>([t] { return t->localPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, end,
                              duration, t);
}
// Reads the position again at each step and replaces one component, so tweens on different axes
// can run together. A tween of the whole vector would overwrite the other two.
Tween Tweens::Move(Transform& transform, Axis axis, float end, float duration) {
    Transform* t = &transform;
    return MakeValue<float>([t, axis] { return AxisValue(t->position(), axis); },
                            [t, axis](const float& v) { t->SetPosition(WithComponent(t->position(), axis, v)); }, end,
                            duration, t);
}
Tween Tweens::LocalMove(Transform& transform, Axis axis, float end, float duration) {
    Transform* t = &transform;
    return MakeValue<float>([t, axis] { return AxisValue(t->localPosition(), axis); },
                            [t, axis](const float& v) { t->SetLocalPosition(WithComponent(t->localPosition(), axis, v)); },
                            end, duration, t);
}
// Keeps the angles as given and converts them at Startup, when both the start rotation and the
// relative setting are known.
Tween Tweens::LocalRotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode) {
    CheckDuration(duration);
    auto core = std::make_shared<RotationTween>();
    core->transform = Handle<Transform>(&transform);
    core->mode = mode;
    core->endEuler = endEuler;
    return Start(core, duration, &transform);
}

// Builds swings that alternate between the punch and its opposite, shrink step by step and end at
// zero offset. Elasticity scales the opposite swings only; at 0 the value never passes behind its
// start.
Tween Tweens::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    CheckDuration(duration);
    if (!IsFinite(punch))
        throw ArgumentException("A punch must be finite.", "punch");
    if (vibrato < 0) throw ArgumentOutOfRangeException("vibrato", "A punch's vibrato must be 0 or more.");
    if (!std::isfinite(elasticity) || elasticity < 0.0f || elasticity > 1.0f)
        throw ArgumentOutOfRangeException("elasticity", "A punch's elasticity must be from 0 to 1.");
    auto core = std::make_shared<PunchTween>();
    Transform* t = &transform;
    core->get = [t] { return t->localScale(); };
    core->set = [t](const Vector3& v) { t->SetLocalScale(v); };
    // The product is cut to a whole number, but at least 2: one swing out and one back. This also
    // keeps the divisor below from being 0. Vibrato 10 over 0.25 seconds gives 2, over 1 second
    // 10.
    const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    for (int i = 0; i < swings - 1; ++i) {
        // With 5 swings the strengths are 1, 0.75, 0.5 and 0.25. At elasticity 0.5 the keys become
        // 1, -0.375, 0.5 and -0.125 times the punch, then zero.
        const float left = 1.0f - static_cast<float>(i) / static_cast<float>(swings - 1);
        core->keys.push_back(i % 2 == 0 ? punch * left : punch * (-left * elasticity));
    }
    core->keys.emplace_back();
    // Each swing already eases itself. Left Unset, the tween would take the default ease, which
    // would make the swings uneven in length.
    core->ease = Ease::Linear;
    return Start(core, duration, t);
}

Tween Tweens::ShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    return ShakeRotation(transform, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

// Draws all random directions now and stores them as keys, so a looped or restarted shake repeats
// the same movement. Strength is the largest turn per axis in degrees.
Tween Tweens::ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    CheckDuration(duration);
    if (!IsFinite(strength)) throw ArgumentException("A shake's strength must be finite.", "strength");
    if (vibrato < 0) throw ArgumentOutOfRangeException("vibrato", "A shake's vibrato must be 0 or more.");
    if (!std::isfinite(randomness) || randomness < 0.0f || randomness > 180.0f)
        throw ArgumentOutOfRangeException("randomness", "A shake's randomness must be from 0 to 180 degrees.");
    auto core = std::make_shared<ShakeRotationTween>();
    core->transform = &transform;
    const int shakes = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    Vector3 direction = Random::onUnitSphere();
    for (int i = 0; i < shakes - 1; ++i) {
        // Each shake swings back across the start, turned aside by up to `randomness`.
        if (i > 0) direction = Quaternion::AngleAxis(Random::Range(-randomness, randomness), Random::onUnitSphere()) * -direction;
        // With 4 shakes and fading on, the strengths are 1, 2/3 and 1/3. Without fading they stay
        // at 1, and only the closing zero key brings the rotation back.
        const float left = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes - 1) : 1.0f;
        core->keys.push_back(Vector3::Scale(direction, strength) * left);
    }
    core->keys.emplace_back();
    // Linear for the same reason as in PunchScale: SwingTween eases each swing itself.
    core->ease = Ease::Linear;
    return Start(core, duration, &transform);
}

Tween Tweens::SizeDelta(RectTransform& rect, Vector2 end, float duration) {
    CheckEnd(end);
    RectTransform* r = &rect;
    return MakeValue<Vector2>([r] { return r->sizeDelta(); }, [r](const Vector2& v) { r->SetSizeDelta(v); }, end, duration, r);
}

Tween Tweens::PreferredHeight(LayoutElement& element, float end, float duration) {
    CheckEnd(end);
    LayoutElement* e = &element;
    return MakeValue<float>([e] { return e->preferredHeight(); }, [e](const float& v) { e->SetPreferredHeight(v); }, end,
                            duration, e);
}

Tween Tweens::TextColor(RichText& text, Engine::Color end, float duration) {
    CheckEnd(end);
    RichText* l = &text;
    return MakeValue<Engine::Color>([l] { return l->color(); }, [l](const Engine::Color& c) { l->SetColor(c); }, end,
                                    duration, l);
}

Tween Tweens::TextFade(RichText& text, float endAlpha, float duration) {
    CheckEnd(endAlpha);
    RichText* l = &text;
    return MakeValue<float>([l] { return l->alpha(); }, [l](const float& a) { l->SetAlpha(a); }, endAlpha, duration, l);
}

Tween Tweens::MaterialColor(Material& material, Engine::Color end, float duration) {
    Material* m = &material;
    return MakeValue<Engine::Color>([m] { return m->color(); }, [m](const Engine::Color& c) { m->SetColor(c); }, end,
                                    duration, m);
}
// Takes the current colour at each step and replaces its alpha only, so red, green and blue set by
// others in the meantime are kept.
Tween Tweens::MaterialFade(Material& material, float endAlpha, float duration) {
    Material* m = &material;
    return MakeValue<float>([m] { return m->color().a; },
                            [m](const float& a) {
                                Engine::Color c = m->color();
                                c.a = a;
                                m->SetColor(c);
                            },
                            endAlpha, duration, m);
}

Tween Tweens::MaterialColor(Material& material, Engine::Color end, ShaderPropertyId property, float duration) {
    CheckEnd(end);
    Material* m = &material;
    // The lambdas capture the plain number, so they do not depend on the property argument after
    // this call.
    const int id = property.id();
    return MakeValue<Engine::Color>([m, id] { return m->GetColor(id); },
                                    [m, id](const Engine::Color& c) { m->SetColor(id, c); }, end, duration, m);
}
// Keeps the other channels as the version for the main colour does, but on the named shader
// property.
Tween Tweens::MaterialFade(Material& material, float endAlpha, ShaderPropertyId property, float duration) {
    CheckEnd(endAlpha);
    Material* m = &material;
    const int id = property.id();
    return MakeValue<float>([m, id] { return m->GetColor(id).a; },
                            [m, id](const float& a) {
                                Engine::Color c = m->GetColor(id);
                                c.a = a;
                                m->SetColor(id, c);
                            },
                            endAlpha, duration, m);
}

Tween Tweens::BlendShapeWeight(SkinnedMeshRenderer& renderer, int shapeIndex, float end, float duration) {
    // The end and the index are both tried before the tween exists. A bad index found during a
    // pass would end up in the log, not with the caller.
    CheckEnd(end);
    (void)renderer.GetBlendShapeWeight(shapeIndex); // refuses an index the mesh does not have
    SkinnedMeshRenderer* r = &renderer;
    return MakeValue<float>([r, shapeIndex] { return r->GetBlendShapeWeight(shapeIndex); },
                            [r, shapeIndex](const float& w) { r->SetBlendShapeWeight(shapeIndex, w); }, end, duration, r);
}

Tween Tweens::LightIntensity(Light& light, float end, float duration) {
    CheckEnd(end);
    Light* l = &light;
    return MakeValue<float>([l] { return l->intensity(); }, [l](const float& v) { l->SetIntensity(v); }, end, duration, l);
}

// Looks the parameter up once while building, so a wrong name throws here. The value read is
// thrown away, because the real start value is read at Startup.
Tween Tweens::MixerFloat(AudioMixer& mixer, std::string exposedName, float end, float duration) {
    CheckEnd(end);
    float current = 0.0f;
    if (!mixer.GetFloat(exposedName, current))
        throw ArgumentException("The mixer '" + mixer.name() + "' exposes no parameter '" + exposedName + "'.",
                                "exposedName");
    // Both lambdas carry their own copy of the name, since the argument is gone by the first pass.
    AudioMixer* m = &mixer;
    return MakeValue<float>(
        [m, exposedName] {
            float value = 0.0f;
            m->GetFloat(exposedName, value);
            return value;
        },
        [m, exposedName](const float& v) { m->SetFloat(exposedName, v); }, end, duration, m);
}

Tween Tweens::AudioFade(AudioSource& source, float endVolume, float duration) {
    CheckEnd(endVolume);
    AudioSource* a = &source;
    return MakeValue<float>([a] { return a->volume(); }, [a](const float& v) { a->SetVolume(v); }, endVolume, duration, a);
}

// The listener volume belongs to no object, so there is no target. No destruction stops this
// tween, and Kill by target cannot find it unless SetTarget gives it one.
Tween Tweens::ListenerVolume(float end, float duration) {
    CheckEnd(end);
    return MakeValue<float>([] { return AudioListener::volume(); }, [](const float& v) { AudioListener::SetVolume(v); },
                            end, duration, nullptr);
}

// The sequence is registered while still empty and starts at its first pass after any delay.
// Entries have to be added before that, as adding to a started sequence throws.
Sequence Tweens::CreateSequence() {
    auto core = std::make_shared<Detail::SequenceCore>();
    TweenManager::Register(core);
    return Sequence(core);
}

} // namespace Engine
