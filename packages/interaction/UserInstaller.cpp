/*
 * Sets up the bindings for the player's two hands and the shared UserEntities. InstallBindings
 * only records how to make a hand; the template is copied when that hand's Entity is first
 * resolved. InstallHandContext then copies, parents, installs, injects and finally wakes the hand,
 * in that order, and destroys the copy if a step after the copying throws.
 */
#include "packages/interaction/UserInstaller.h"

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/entities/core/Entity.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/interaction/UserHandInstaller.h"
#include "packages/scene/PrefabPool.h"
#include "packages/scene/SceneObjectInjector.h"

namespace Verrin::Interaction {

namespace {

using Common::Hand;

// Fills a hand's sub-container from its template: the copy is made switched off, so that nothing of it
// wakes before its installers have bound and its components have been injected.
void InstallHandContext(Engine::DI::DiContainer& container, const Engine::Handle<Engine::ObjectTemplate>& handPrefab,
                        const Engine::Handle<Engine::Transform>& parent, Hand hand) {
    // Checked at resolve time, so a missing template fails when the hand is first asked for, not
    // when the bindings are installed.
    const Engine::ObjectTemplate* prefab = handPrefab.Get();
    if (prefab == nullptr)
        throw Engine::NullReferenceException(std::string("The ") + (hand == Hand::Left ? "left" : "right") +
                                             " hand template of the UserInstaller is not set or was destroyed.");
    // Both hands come through here, so the second finds the type already registered.
    if (!Engine::ComponentTypes::IsRegistered<UserHandInstaller>())
        Engine::ComponentTypes::Register<UserHandInstaller>(&UserHandInstaller::CopyFields);

    Engine::SceneObject& holder = Scene::PrefabPool::GetOrCreateInactivePrefabParent();
    Engine::SceneObject* made = Engine::Instantiate(*prefab, &holder.transform(), false);
    // The handle tells whether the copy still exists, which the raw pointer cannot.
    const Engine::Handle<Engine::SceneObject> copy(made);
    if (!copy) return;
    // The template's own active flag is kept for the end: a template saved switched off stays off.
    // Switching the copy off itself is needed because the next step takes it out from under the
    // inactive holder, where it would otherwise wake.
    const bool activeSelf = made->activeSelf();
    made->SetActive(false);
    try {
        made->transform().SetParent(parent.Get(), false);
        if (parent.Get() == nullptr) made->MoveToActiveScene();
        std::vector<Engine::DI::Installer*>* installers = nullptr;
        // The list is borrowed from a pool and is only valid while this guard lives.
        auto scoped = Common::ListPool<Engine::DI::Installer*>::Get(installers);
        made->GetComponentsInChildren(*installers, true);
        // Installers go first, because the injection below may need what they bind.
        for (Engine::DI::Installer* installer : *installers) container.Install(*installer);
        Scene::SceneObjectInjector::InjectHierarchy(container, *made);
    } catch (...) {
        // An installer may have destroyed the copy before the exception, hence the check on the
        // handle.
        if (copy) Engine::Object::DestroyImmediate(copy.Get());
        throw;
    }
    if (activeSelf) made->SetActive(true);
}

} // namespace

void UserInstaller::InstallBindings() {
    Engine::DI::DiContainer& container = Container();
    // Captured by value, like the template and the hand, because the lambda runs after this method
    // has returned. Templates or a rig transform set after this point do not reach the bindings.
    const Engine::Handle<Engine::Transform> parent = _parentRigTransform;
    const auto bindHand = [&](Hand hand, Engine::Handle<Engine::ObjectTemplate> prefab) {
        container.Bind<Entities::Entity>()
            .WithId(hand)
            .FromSubContainerResolve([prefab, parent, hand](Engine::DI::DiContainer& sub) {
                InstallHandContext(sub, prefab, parent, hand);
            })
            .AsCached();
    };
    bindHand(Hand::Left, _handPrefabs.LeftHand);
    bindHand(Hand::Right, _handPrefabs.RightHand);
    container.Bind<Entities::UserEntities>().AsSingle();
}

} // namespace Verrin::Interaction
