/*
 * Turns health-change events into missing or regrown fingers on both hand meshes. Awake builds the
 * finger table, OnEnable subscribes to the entity and creates the weight buffer, and
 * OnHealthChanged compares the finger count that health calls for with the attached list, then
 * moves fingers between the two lists. Each state change runs through FingerMesh::Modify back into
 * ShowFinger, which tweens the blend shapes and writes the bone weights. Injection has to come
 * before Awake, because Awake decides from the injected hands whether the component works at all.
 */
#include "game/damage/fingers/FingerHealthDismemberment.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/BlendShapeTweenExtensions.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace Verrin::WildWeave::Damage {

using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {

const Engine::ShaderPropertyId& BlendWeightsId() {
    static const Engine::ShaderPropertyId id("_BlendWeights");
    return id;
}

} // namespace

// ---- FingerMesh

bool FingerHealthDismemberment::FingerMesh::Modify(bool remove) {
    // Only a real change reaches ShowFinger, so a repeated call restarts no tween and uploads
    // nothing.
    if (_isDismembered != remove) {
        _isDismembered = remove;
        Modify(remove ? 1.0f : 0.0f);
    }
    return true;
}

// The argument type picks the overload: a bool sets the state, a float only shows an amount. An
// int argument would be ambiguous. A default-constructed finger has no parent and shows nothing.
void FingerHealthDismemberment::FingerMesh::Modify(float dismemberAmount) {
    if (FingerHealthDismemberment* parent = _parent.Get()) parent->ShowFinger(*this, dismemberAmount);
}

// ---- FingerHealthDismemberment

FingerHealthDismemberment::FingerHealthDismemberment(const FingerHealthDismemberment& other)
    : Engine::SceneComponent(other), Engine::IInjectableComponent(other), _tweenDuration(other._tweenDuration) {}

// A hand that is not bound leaves its pointer empty and its handle null, which Awake tests. The
// shared pointers are local, so the component keeps no ownership of the renderers.
void FingerHealthDismemberment::InjectMembers(Engine::DI::Injector& in) {
    std::shared_ptr<Engine::SkinnedMeshRenderer> left;
    std::shared_ptr<Engine::SkinnedMeshRenderer> right;
    in.Optional(left, Engine::DI::BindingId(Common::Hand::Left));
    in.Optional(right, Engine::DI::BindingId(Common::Hand::Right));
    _leftHand = left.get();
    _rightHand = right.get();
    in(_userEntity);
}

void FingerHealthDismemberment::Awake() {
    // Decided once. OnEnable and OnDisable test this flag, so enabling the component later without
    // both hands still does nothing.
    _handsPresent = _leftHand.Get() != nullptr && _rightHand.Get() != nullptr;
    if (!_handsPresent) {
        SetEnabled(false);
        return;
    }
    _propertyBlock = Engine::MaterialPropertyBlock();
    _attachedFingers.clear();
    _dismemberedFingers.clear();
    _overrideHealingFingers.clear();
    // Per finger: two bones skipped, then the finger's own (two for the thumb, three for the others).
    int bone = 0;
    // Resulting bone ranges: thumb 2-3, index 6-8, middle 11-13, ring 16-18, little 21-23.
    for (int i = 0; i < FingerCount; ++i) {
        bone += 2;
        const int count = i == static_cast<int>(Common::Finger::Thumb) ? 2 : 3;
        _fingers[static_cast<std::size_t>(i)] = FingerMesh(i, bone, count, *this);
        bone += count;
        _attachedFingers.push_back(&_fingers[static_cast<std::size_t>(i)]);
    }
}

void FingerHealthDismemberment::OnEnable() {
    if (!_handsPresent) return;
    const ::Verrin::Entities::Entity user = _userEntity;
    // The entity is remembered so that OnDisable unsubscribes from the same one. With a null user
    // the buffer is still made and bound, but no health is heard.
    if (!_listening && !user.IsNull()) {
        EntityEventListenerDelegateExtensions::SubscribeTo<&FingerHealthDismemberment::OnHealthChanged>(user, this, 0);
        _listening = true;
        _listenedEntity = user;
    }
    Engine::SkinnedMeshRenderer* left = _leftHand.Get();
    Engine::Mesh* mesh = left != nullptr ? left->sharedMesh() : nullptr;
    // Both hands share one buffer, sized from the left mesh: 26 bind poses give 36 weights, and no
    // mesh gives 10.
    const int count = (mesh != nullptr ? mesh->bindposeCount() : 0) + ExtraBlendWeights;
    _blendWeightsArray.assign(static_cast<std::size_t>(count), 0.0f);
    // Fingers lost before a disable stay lost: their bones keep their weight.
    for (const FingerMesh* finger : _dismemberedFingers)
        for (int b = 0; b < finger->BoneCount(); ++b) {
            const int index = finger->BoneStartIndex() + b;
            if (index < count) _blendWeightsArray[static_cast<std::size_t>(index)] = 1.0f;
        }
    // OnDisable releases the buffer, so each enable makes a new one and has to bind it to both
    // hands again.
    auto* buffer = new Engine::ComputeBuffer(count, static_cast<int>(sizeof(float)));
    buffer->SetData(_blendWeightsArray);
    _blendWeightsBuffer = buffer;
    if (Engine::SkinnedMeshRenderer* hand = _leftHand.Get()) BindBuffer(*hand);
    if (Engine::SkinnedMeshRenderer* hand = _rightHand.Get()) BindBuffer(*hand);
}

void FingerHealthDismemberment::OnDisable() {
    if (!_handsPresent) return;
    if (_listening) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&FingerHealthDismemberment::OnHealthChanged>(_listenedEntity, this);
        _listening = false;
    }
    // With the handle cleared, ShowFinger still updates the array but skips the upload.
    if (Engine::ComputeBuffer* buffer = _blendWeightsBuffer.Get()) buffer->Release();
    _blendWeightsBuffer = nullptr;
}

void FingerHealthDismemberment::BindBuffer(Engine::SkinnedMeshRenderer& hand) {
    // Reading the renderer's block first keeps the other properties set on it; setting a block
    // replaces the whole of it.
    hand.GetPropertyBlock(_propertyBlock);
    _propertyBlock.SetBuffer(BlendWeightsId(), _blendWeightsBuffer.Get());
    hand.SetPropertyBlock(_propertyBlock);
}

bool FingerHealthDismemberment::AnyDismemberedHealingFingers() const {
    return std::any_of(_overrideHealingFingers.begin(), _overrideHealingFingers.end(),
                       [](const FingerMesh* finger) { return finger->IsDismembered(); });
}

FingerHealthDismemberment::FingerMesh* FingerHealthDismemberment::GetFingerMesh(Common::Finger finger) {
    const int index = static_cast<int>(finger);
    // Searching the lists instead of indexing _fingers gives null while they are empty, as before
    // Awake or without hands, and for a value that names no finger.
    for (const std::vector<FingerMesh*>* list : {&_attachedFingers, &_dismemberedFingers})
        for (FingerMesh* mesh : *list)
            if (mesh->FingerIndex == index) return mesh;
    return nullptr;
}

void FingerHealthDismemberment::AddHealingFinger(Common::Finger finger) {
    FingerMesh* mesh = GetFingerMesh(finger);
    if (mesh == nullptr) return;
    if (std::find(_overrideHealingFingers.begin(), _overrideHealingFingers.end(), mesh) == _overrideHealingFingers.end())
        _overrideHealingFingers.push_back(mesh);
}

void FingerHealthDismemberment::RemoveHealingFinger(Common::Finger finger) {
    FingerMesh* mesh = GetFingerMesh(finger);
    if (mesh == nullptr) return;
    std::erase(_overrideHealingFingers, mesh);
}

// Erasing before appending keeps a finger in one list at a time, and the destination stays in the
// order of arrival.
void FingerHealthDismemberment::MoveFinger(FingerMesh* finger, std::vector<FingerMesh*>& from, std::vector<FingerMesh*>& to) {
    std::erase(from, finger);
    to.push_back(finger);
}

void FingerHealthDismemberment::OnHealthChanged(HealthChangedEvent& entityEvent) {
    const float health = entityEvent.Component.Current();
    // Converting NaN to int is undefined, so it must be stopped before the cast below. Infinities
    // are dropped here too rather than clamped.
    if (!std::isfinite(health)) return;
    // Rounding up keeps one finger for any health above zero: 0.5 gives 2.5, so 3 fingers; 0.01
    // gives 0.05, so 1.
    const int target = static_cast<int>(std::ceil(std::clamp(health, 0.0f, 1.0f) * static_cast<float>(FingerCount)));
    const int attached = static_cast<int>(_attachedFingers.size());
    if (target == attached) return;
    if (target < attached) {
        // The count is taken before the loop because the list shrinks inside it: from 5 to 1 takes
        // four passes. Each pass draws from those still attached, so no finger is drawn twice.
        for (int i = 0; i < attached - target && !_attachedFingers.empty(); ++i) {
            FingerMesh* finger = _attachedFingers[static_cast<std::size_t>(Common::RandomUtil::GetRandomIndex(_attachedFingers))];
            finger->Modify(true);
            MoveFinger(finger, _attachedFingers, _dismemberedFingers);
        }
        return;
    }
    for (int i = 0; i < target - attached && !_dismemberedFingers.empty(); ++i) {
        // Searched afresh on each pass: Modify(false) clears the flag of the finger just regrown,
        // so the next pass finds the next held one that is missing, or falls back to a random
        // draw.
        const auto healing = std::find_if(_overrideHealingFingers.begin(), _overrideHealingFingers.end(),
                                          [](const FingerMesh* finger) { return finger->IsDismembered(); });
        FingerMesh* finger = healing != _overrideHealingFingers.end()
                                 ? *healing
                                 : _dismemberedFingers[static_cast<std::size_t>(Common::RandomUtil::GetRandomIndex(_dismemberedFingers))];
        finger->Modify(false);
        MoveFinger(finger, _dismemberedFingers, _attachedFingers);
    }
}

void FingerHealthDismemberment::ShowFinger(const FingerMesh& finger, float amount) {
    TweenShape(_leftHand.Get(), finger.FingerIndex, amount * Engine::SkinnedMeshRenderer::MaxBlendShapeWeight);
    TweenShape(_rightHand.Get(), finger.FingerIndex, amount * Engine::SkinnedMeshRenderer::MaxBlendShapeWeight);

    const int size = static_cast<int>(_blendWeightsArray.size());
    const int start = finger.BoneStartIndex();
    // Clips the range to the buffer. With 10 weights the middle finger (11-13) gets end 10, which
    // is not past its start, so nothing is written.
    const int end = std::min(start + finger.BoneCount(), size);
    if (end < start + finger.BoneCount())
        Engine::Log::Error("The hands' weight buffer holds " + std::to_string(size) + " bones: finger " +
                               std::to_string(finger.FingerIndex) + " needs bones up to " +
                               std::to_string(start + finger.BoneCount() - 1) + ".",
                           &sceneObject());
    if (end <= start) return;
    // The weights jump to the amount at once, while the blend shape takes the tween duration to
    // get there.
    for (int i = start; i < end; ++i) _blendWeightsArray[static_cast<std::size_t>(i)] = amount;
    if (Engine::ComputeBuffer* buffer = _blendWeightsBuffer.Get())
        buffer->SetData(std::span<const float>(_blendWeightsArray), start, start, end - start);
}

void FingerHealthDismemberment::TweenShape(Engine::SkinnedMeshRenderer* hand, int shapeIndex, float weight) {
    if (hand == nullptr) return;
    // Checked for each hand separately, so one mesh without the shape does not stop the other hand
    // from showing it.
    if (shapeIndex >= hand->blendShapeCount()) {
        Engine::Log::Error("The hand mesh of '" + hand->sceneObject().name() + "' has no blend shape " +
                               std::to_string(shapeIndex) + " for its finger.",
                           &sceneObject());
        return;
    }
    ::WildWeave::BlendShapeTweenExtensions::TweenBlendShapeWeight(*hand, shapeIndex, weight, _tweenDuration);
}

} // namespace Verrin::WildWeave::Damage
