/*
 * Supplies a fallback greeting for the skull. Awake finds the manager and the entity on the same
 * object, enabling and disabling make and withdraw the offer, and the trigger filters the lines by
 * platform and speaks one of them. Awake has to run first, since the other methods work from what
 * it stored.
 */
#include "game/skull/welcome/DefaultBonewickWelcomeBehavior.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/skull/answers/SpokenAnswer.h"
#include "game/skull/welcome/BonewickWelcomeManager.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"
#include "packages/speech/VoiceUserComponents.h"

namespace WildWeave {

DefaultBonewickWelcomeBehavior::DefaultBonewickWelcomeBehavior() {
    static const bool registered =
        (Engine::ComponentTypes::Register<DefaultBonewickWelcomeBehavior>(&DefaultBonewickWelcomeBehavior::CopyFields), true);
    (void)registered;
}

void DefaultBonewickWelcomeBehavior::CopyFields(const DefaultBonewickWelcomeBehavior& from, DefaultBonewickWelcomeBehavior& to) {
    to._bonewickWelcomes = from._bonewickWelcomes;
}

void DefaultBonewickWelcomeBehavior::Awake() {
    _bonewickWelcomeManager = sceneObject().GetComponent<BonewickWelcomeManager>();
    if (!_bonewickWelcomeManager)
        Engine::Log::Error("The default welcome on '" + sceneObject().name() + "' has no BonewickWelcomeManager on its object.");
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error("The default welcome on '" + sceneObject().name() + "' has no entity proxy on its object.");
}

void DefaultBonewickWelcomeBehavior::OnEnable() {
    if (BonewickWelcomeManager* manager = _bonewickWelcomeManager.Get()) {
        // Priority 0 places this behind an offer of 100 and ahead of one of -1.
        manager->EnableWelcomeBehavior(*this, 0);
        _offered = true;
    }
}

void DefaultBonewickWelcomeBehavior::OnDisable() {
    // The flag is set only after an offer was made, so disabling without a manager withdraws
    // nothing.
    if (!_offered) return;
    _offered = false;
    if (BonewickWelcomeManager* manager = _bonewickWelcomeManager.Get()) manager->DisableWelcomeBehavior(*this);
}

void DefaultBonewickWelcomeBehavior::TriggerWelcomeBehavior() {
    // The speaking component may be present but disabled, so it counts only when both checks hold.
    if (_entity.IsNull() || (_entity.Has<Verrin::Speech::IsSpeakingComponent>() && _entity.IsComponentEnabled<Verrin::Speech::IsSpeakingComponent>())) return;
    const Verrin::WildWeave::Platform platform = Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform();
    std::vector<const BonewickWelcomes*>* fitting = nullptr;
    // The list is borrowed from a pool, so scope has to live until the last use of fitting. Its
    // pointers refer to elements of _bonewickWelcomes, which must not change meanwhile.
    auto scope = Verrin::Common::ListPool<const BonewickWelcomes*>::Get(fitting);
    for (const BonewickWelcomes& welcome : _bonewickWelcomes)
        if (welcome.PlatformMask.Includes(platform)) fitting->push_back(&welcome);
    // The random pick below needs at least one element.
    if (fitting->empty()) return;
    SayAsLineOf(_entity, Verrin::Common::RandomUtil::GetRandom(*fitting)->WelcomeAudioAsset.Get());
}

} // namespace WildWeave
