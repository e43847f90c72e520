/*
 * Moves sources between enabled and disabled by their distance to one cached listener. OnEnable
 * and OnDisable add and remove entries in the shared list, while UpdateSources walks that list and
 * keeps the playback time in each entry. The per-limiter _added list records which entries a
 * limiter must take back. OnInitialize has to run for the pass to be called from the frame hook.
 */
#include "game/environment-audio/DisableAudioSourceByDistance.h"

#include <algorithm>

#include "engine/base/Delegate.h"
#include "engine/core/EngineState.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"

namespace WildWeave {

namespace {
struct DisableAudioSourceByDistanceStaticState {
    Engine::Handle<Engine::AudioListener> audioListener;
};

DisableAudioSourceByDistanceStaticState& DisableAudioSourceByDistanceStatics() {
    return Engine::EngineState::Get<DisableAudioSourceByDistanceStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

// Instantiated copies keep their settings.
DisableAudioSourceByDistance::DisableAudioSourceByDistance() {
    static const bool registered = (Engine::ComponentTypes::Register<DisableAudioSourceByDistance>(), true);
    (void)registered;
}

std::vector<DisableAudioSourceByDistance::AudioSourceTimeContainer>& DisableAudioSourceByDistance::Containers() {
    // Never freed: limiters freed at the end of the program still remove their entries from it.
    static auto* containers = [] {
        auto* list = new std::vector<AudioSourceTimeContainer>();
        // Room for 512 entries up front; the vector still grows beyond that, so references into it
        // must not be kept across an add.
        list->reserve(InitialCapacity);
        return list;
    }();
    return *containers;
}

// After an ordinary disable _added is already empty, so this second call removes nothing.
DisableAudioSourceByDistance::~DisableAudioSourceByDistance() { OnDisable(); }

void DisableAudioSourceByDistance::OnEnable() {
    _audioSourcesTemp.clear();
    GetComponents(_audioSourcesTemp);
    for (Engine::AudioSource* source : _audioSourcesTemp) {
        Containers().push_back({Engine::Handle<Engine::AudioSource>(source), 0.0f});
        // Remembered so that OnDisable can find its entries even if the object's sources have
        // changed or gone since.
        _added.emplace_back(source);
    }
    // The raw pointers are dropped at once; only handles outlive this call.
    _audioSourcesTemp.clear();
}

void DisableAudioSourceByDistance::OnDisable() {
    // By identity, not handle equality: every dead handle compares equal, so a gone source must take
    // its own entry and no other.
    std::vector<AudioSourceTimeContainer>& containers = Containers();
    for (const Engine::Handle<Engine::AudioSource>& source : _added) {
        const auto entry = std::find_if(containers.begin(), containers.end(), [&](const AudioSourceTimeContainer& c) {
            return c.AudioSource.IdentityKey() == source.IdentityKey();
        });
        // One entry goes for each one added, so a source listed by two limiters stays listed once
        // when the first is disabled.
        if (entry != containers.end()) containers.erase(entry);
    }
    _added.clear();
}

void DisableAudioSourceByDistance::OnInitialize() {
    const Engine::Action update = Engine::Action::From(&DisableAudioSourceByDistance::UpdateSources);
    // Removing before adding leaves a single subscription when this is called again; a second one
    // would run the pass twice.
    Verrin::Common::CustomPhysicsUpdate::NonFixedUpdate() -= update;
    Verrin::Common::CustomPhysicsUpdate::NonFixedUpdate() += update;
}

bool DisableAudioSourceByDistance::FindListener() {
    const Engine::AudioListener* current = DisableAudioSourceByDistanceStatics().audioListener.Get();
    if (current != nullptr && current->isActiveAndEnabled()) return true;
    DisableAudioSourceByDistanceStatics().audioListener = nullptr;
    // The search runs only when the cached listener is gone or inactive. The loop does not stop at
    // a match, so the last active one found is kept.
    for (Engine::AudioListener* listener : Engine::SceneManager::FindObjectsOfType<Engine::AudioListener>())
        if (listener->isActiveAndEnabled()) DisableAudioSourceByDistanceStatics().audioListener = listener;
    return DisableAudioSourceByDistanceStatics().audioListener.Get() != nullptr;
}

void DisableAudioSourceByDistance::UpdateSources() {
    if (!FindListener()) return;
    const Engine::Vector3 listenerPosition =
        DisableAudioSourceByDistanceStatics().audioListener.Get()->transform().position();
    for (AudioSourceTimeContainer& entry : Containers()) {
        Engine::AudioSource* source = entry.AudioSource.Get();
        if (source == nullptr) continue;
        const float maxDistance = source->maxDistance();
        // With a maximum of 20, a source 15 away gives 225 < 400 and is inside; at 20 the test 400
        // < 400 fails.
        const bool inside = (source->transform().position() - listenerPosition).sqrMagnitude() < maxDistance * maxDistance;
        // The source's own enabled flag serves as the remembered state, so work is done only on a
        // crossing, and a change made to the flag elsewhere is overridden by the next pass.
        if (source->enabled() == inside) continue;
        if (!inside) {
            // Read while the source is still enabled, so the stored time is the one it had
            // reached.
            entry.Time = source->time();
            source->SetEnabled(false);
        } else {
            source->SetEnabled(true);
            source->SetTime(entry.Time);
            if (source->isVirtual()) source->Play();
        }
    }
}

} // namespace WildWeave
