/*
 * Drives the blend shapes of one eye mesh, partly from Update and partly from coroutines that move
 * a weight a little per frame. The creature starts Blink, RecoverTimer and RecoverAfterHit and
 * keeps the blink and after-hit handles in this object's public slots, while SetDead starts Close
 * itself. An empty BlinkRoutine slot is the signal that a new blink may begin, so Blink empties
 * its own slot as its last act. Eyelids are addressed from the front of the shape list, the pulse
 * and hit shapes from its end.
 */
#include "game/courtyard/wall-eye/EyeBlinking.h"

#include <algorithm>
#include <utility>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/RandomUtil.h"

namespace WildWeave {

EyeBlinking::EyeBlinking() {
    // The static's initialiser runs on the first construction alone, so the type is registered
    // once however many blinkers are made.
    static const bool registered = (Engine::ComponentTypes::Register<EyeBlinking>(), true);
    (void)registered;
}

void EyeBlinking::Awake() {
    // The slot count fixes how many eyelids the creature blinks; a negative eyeCount gives no
    // slots instead of a huge unsigned size.
    BlinkRoutine.assign(static_cast<std::size_t>(std::max(eyeCount, 0)), Engine::RoutineHandle());
    if (const Engine::LookAtAnimator* anim = _anim.Get())
        if (const Engine::Transform* head = anim->head()) _oldPos.push_back(head->rotation());
}

void EyeBlinking::Update() {
    if (_dead) return;
    // The second noise coordinate stays 0 and the first is game time, so blinkers with equal
    // _force pulse in step.
    SetShapeFromEnd(2, Engine::Mathf::PerlinNoise(Engine::Time::time(), 0.0f) * _force);
}

void EyeBlinking::SetDead(bool dead) {
    _dead = dead;
    if (!dead) return;
    // Close runs beside whatever else moves the lids, so the creature stops the blinks before it
    // calls this.
    for (int k = 0; k < eyeCount; ++k) StartRoutine(Close(k));
}

void EyeBlinking::FindAndSetEyes(float value, Engine::SkinnedMeshRenderer* mesh, int countOfEye) const {
    if (mesh == nullptr || countOfEye < 0 || countOfEye >= mesh->blendShapeCount()) return;
    mesh->SetBlendShapeWeight(countOfEye, value);
}

void EyeBlinking::SetShapeFromEnd(int fromEnd, float weight) const {
    // Counts back from the end: with 3 shapes, fromEnd 2 is index 1 and fromEnd 1 is index 2. A
    // mesh with fewer shapes than fromEnd is left alone, which keeps the index from going
    // negative.
    Engine::SkinnedMeshRenderer* mesh = _skinnedMeshRenderer.Get();
    if (mesh == nullptr || mesh->blendShapeCount() < fromEnd) return;
    mesh->SetBlendShapeWeight(mesh->blendShapeCount() - fromEnd, weight);
}

float EyeBlinking::ShapeFromEnd(int fromEnd) const {
    const Engine::SkinnedMeshRenderer* mesh = _skinnedMeshRenderer.Get();
    if (mesh == nullptr || mesh->blendShapeCount() < fromEnd) return 0.0f;
    return mesh->GetBlendShapeWeight(mesh->blendShapeCount() - fromEnd);
}

Engine::Routine EyeBlinking::Close(int countOfEye) {
    const Engine::Handle<EyeBlinking> self(this);
    co_yield Engine::WaitForSeconds{0.0f};
    if (self.Get() == nullptr) co_return;
    const Engine::SkinnedMeshRenderer* mesh = _skinnedMeshRenderer.Get();
    // Starts from the lid's present weight, so a lid caught halfway through a blink goes on
    // shutting from there.
    float weight = mesh != nullptr && countOfEye < mesh->blendShapeCount() ? mesh->GetBlendShapeWeight(countOfEye) : 0.0f;
    while (weight <= Engine::SkinnedMeshRenderer::MaxBlendShapeWeight) {
        // From 0 with 0.02 s frames this adds 18 a frame: 18, 36, 54, 72, 90, 108, and the loop
        // ends after six.
        weight += 900.0f * Engine::Time::deltaTime();
        FindAndSetEyes(weight, _skinnedMeshRenderer.Get(), countOfEye);
        co_yield nullptr;
        if (self.Get() == nullptr) co_return;
    }
}

Engine::Routine EyeBlinking::Blink(float blinkSpeedDown, float blinkSpeedUp, float blinkDelayMiddle, float blinkDelayEnd,
                                   float randomTopValue, float randomMinValue, float downAmount, int countOfEye) {
    const Engine::Handle<EyeBlinking> self(this);
    // Sorting the two limits lets callers pass them in either order. When both are 0 the wait is
    // skipped and the lid starts down at once, as the squint after a hit needs.
    const float low = std::min(randomMinValue, randomTopValue), high = std::max(randomMinValue, randomTopValue);
    if (high > 0.0f) {
        co_yield Engine::WaitForSeconds{Engine::Random::Range(low, high)};
        if (self.Get() == nullptr) co_return;
    }
    float weight = 0.0f;
    // The weight is counted here and not read back from the mesh, so it can step past downAmount,
    // and later below 0, and end both loops. At 1000 per second, 0 to 100 takes about 0.1 s.
    while (weight <= downAmount) {
        weight += Engine::Time::deltaTime() * blinkSpeedDown;
        FindAndSetEyes(weight, _skinnedMeshRenderer.Get(), countOfEye);
        co_yield nullptr;
        if (self.Get() == nullptr) co_return;
    }
    if (Verrin::Audio::AudioAsset* sound = Verrin::Common::RandomUtil::GetBetterRandom(eyeMovementSounds).Get())
        AudioClipComponentExtensions::EmitSound(_entity, *sound).Play();
    co_yield Engine::WaitForSeconds{blinkDelayMiddle};
    if (self.Get() == nullptr) co_return;
    while (weight >= 0.0f) {
        weight -= Engine::Time::deltaTime() * blinkSpeedUp;
        FindAndSetEyes(weight, _skinnedMeshRenderer.Get(), countOfEye);
        co_yield nullptr;
        if (self.Get() == nullptr) co_return;
    }
    co_yield Engine::WaitForSeconds{blinkDelayEnd};
    if (self.Get() == nullptr) co_return;
    // Until this line the slot counts as busy, through the opening wait and the end delay too. The
    // range check covers a BlinkRoutine resized meanwhile, as it is public.
    if (countOfEye >= 0 && countOfEye < static_cast<int>(BlinkRoutine.size()))
        BlinkRoutine[static_cast<std::size_t>(countOfEye)] = nullptr;
}

Engine::Routine EyeBlinking::RecoverTimer(float timer) {
    const Engine::Handle<EyeBlinking> self(this);
    _recovering = true;
    co_yield Engine::WaitForSeconds{timer};
    if (self.Get() == nullptr) co_return;
    _recovering = false;
}

Engine::Routine EyeBlinking::RecoverAfterHit(float timer) {
    const Engine::Handle<EyeBlinking> self(this);
    _recovering = true;
    if (Engine::LookAtAnimator* anim = _anim.Get()) {
        anim->SetRandomizingSpeed(1.5f);
        anim->SetRandomAxisScale(Engine::Vector2(5.0f, 5.0f));
        anim->SetRandomMovementAmount(1.0f);
    }
    // The time argument is doubled, so this shape wanders twice as fast as the idle pulse.
    for (float elapsed = 0.0f; elapsed < timer; elapsed += Engine::Time::deltaTime()) {
        SetShapeFromEnd(1, Engine::Mathf::PerlinNoise(2.0f * Engine::Time::time(), 0.0f) * 100.0f);
        co_yield nullptr;
        if (self.Get() == nullptr) co_return;
    }
    // Fetched again, since the animator may have gone during the frames waited above.
    if (Engine::LookAtAnimator* anim = _anim.Get()) {
        anim->SetRandomizingSpeed(0.5f);
        anim->SetRandomAxisScale(Engine::Vector2(1.0f, 1.0f));
        anim->SetRandomMovementAmount(0.5f);
    }
    // Fades from wherever the noise left the shape, at 10 per second: a weight of 50 takes 5 s, so
    // RecoverRoutine stays set well after the shaking ends.
    for (float weight = ShapeFromEnd(1); weight > 0.0f;) {
        weight -= 10.0f * Engine::Time::deltaTime();
        SetShapeFromEnd(1, std::max(weight, 0.0f));
        co_yield nullptr;
        if (self.Get() == nullptr) co_return;
    }
    RecoverRoutine = nullptr;
}

} // namespace WildWeave
