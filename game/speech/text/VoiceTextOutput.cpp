/*
 * Passes finished spoken sentences to a RingOfVoiceTextManager that lives on a spawned container.
 * Two paths lead to CreateContainer, the timer started in OnEnable and the first sentence that
 * passes the checks; _containerCreated is the flag they share, so whichever comes second does
 * nothing. The prefab and the services have to be set before the component is enabled.
 */
#include "game/speech/text/VoiceTextOutput.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/speech/VoiceUserComponents.h"

namespace Verrin::WildWeave::Speech {

using Entities::Entity;
using Entities::Events::EntityEvents;
using Scavenger_Update::RingOfVoiceTextManager;

VoiceTextOutput::VoiceTextOutput() {
    static const bool registered = (Engine::ComponentTypes::Register<VoiceTextOutput>(&VoiceTextOutput::CopyFields), true);
    (void)registered;
}

void VoiceTextOutput::CopyFields(const VoiceTextOutput& from, VoiceTextOutput& to) {
    // _textManager and _containerCreated are left out, so a copy makes a container of its own
    // instead of writing into the source's.
    to._ringOfVoiceTextContainer = from._ringOfVoiceTextContainer;
    to._userInfo = from._userInfo;
    to._userEntities = from._userEntities;
    to._micSaveData = from._micSaveData;
}

void VoiceTextOutput::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userInfo);
    in.Optional(_userEntities);
    in.Optional(_micSaveData);
}

void VoiceTextOutput::OnEnable() {
    if (!_subscribed) {
        _subscribed = true;
        EntityEvents::SubscribeTo<&VoiceTextOutput::OnUserFinishedSpeaking>(this, 0);
    }
    // The action holds a handle and looks the component up again when the timer fires, since the
    // component may be gone by then. OnDisable does not cancel the timer, and each enabling starts
    // another; the flag test turns the surplus ones into no-ops.
    const Engine::Handle<VoiceTextOutput> self(this);
    Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this,
                                                                    [self] {
                                                                        VoiceTextOutput* output = self.Get();
                                                                        if (output != nullptr && !output->_containerCreated)
                                                                            output->CreateContainer();
                                                                    }),
                                         ContainerDelay);
}

void VoiceTextOutput::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    EntityEvents::UnsubscribeFrom<&VoiceTextOutput::OnUserFinishedSpeaking>(this);
}

void VoiceTextOutput::CreateContainer() {
    // Without a head this offset is itself the position, (0, 0, 0.5). With the head at (1, 1.7, 2)
    // the container is made at (1, 1.7, 2.5), whichever way the head is turned.
    Engine::Vector3 position = Engine::Vector3::forward() * ContainerDistance;
    Engine::Transform* parent = nullptr;
    if (_userInfo != nullptr) {
        if (Scene::User::IUserHead* head = _userInfo->Head()) position = head->Transform().position() + position;
        // The parent stays null when there is no user info or no rig object.
        if (Engine::SceneObject* rig = _userInfo->GameObject()) parent = &rig->transform();
    }
    const Entity container = Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_ringOfVoiceTextContainer)
                                 .WithPosition(position)
                                 .WithParent(parent)
                                 .WithLocalScale(1.0f)
                                 .SpawnedBy(Entity::Null);
    // Set before the manager is looked up, so a container without a manager is not spawned again
    // for each sentence.
    _containerCreated = true;
    if (Engine::SceneObject* object = Entities::Components::GetGameObject(container))
        _textManager = object->GetComponent<RingOfVoiceTextManager>();
}

void VoiceTextOutput::OnUserFinishedSpeaking(Verrin::Speech::UserFinishedSpeakingEvent& entityEvent) {
    // The checks come before CreateContainer, so a sentence that is not shown does not bring the
    // container into being early either.
    if (_micSaveData == nullptr || !_micSaveData->RingOfVoiceTextActive()) return;
    if (_userEntities != nullptr && _userEntities->User.Has<Verrin::Speech::MuteUserComponent>()) return;
    if (entityEvent.Type != Verrin::Speech::UserSpeakType::Voice) return;
    if (!_containerCreated) CreateContainer();
    // The handle gives null when the container has no manager or the manager is gone. The sentence
    // is then dropped, and no second container is made because the flag stays set.
    if (RingOfVoiceTextManager* manager = _textManager.Get()) manager->CreateSentence(entityEvent.Sentence);
}

} // namespace Verrin::WildWeave::Speech
