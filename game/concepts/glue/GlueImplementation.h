#pragma once
// Turns the links of the attached-entity sets (HashSetComponent<AttachedEntity>) into physics joints.
// Whatever glues only adds or removes set items; while enabled this component listens on every entity
// (After band, order 0) to those items and to IsGrabbedComponent.
//
// Gluing A to B (B added to A's set) mirrors the link into B's set; the mirrored event finds the link
// there already, so each link gets one joint, on the side whose set changed first: a configurable
// joint on A's object connected to B's rigid or articulated body (linear motion limited to 0.1 and
// driven back, rotation locked), kept as A's JointComponent under the key B. Both entities are asked to
// be IsBeingUsedComponent (keyed by this component) while linked, and the glue effect and sound play at
// A's centre of mass (spawned by nobody, the effect gone after 10 s of real time). Links with the user
// are ignored; without a transform on A or a body on B the link stays in the sets without a joint.
//
// Ungluing removes both set items, the joint and the requests, and plays the unglue effect and sound
// at both objects. While one side is grabbed, the joint's mass scale makes it drive the other (which
// counts as no longer held: its IsGrabbedComponent goes); on release the scale returns to 1.
#include "engine/core/Handle.h"
#include "engine/physics/Joint.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/glue/AttachedEntity.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/components/EntityCollectionItemEvents.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class GlueImplementation : public Engine::SceneComponent {
public:
    static constexpr float MassScaleWhenGrabbed = 100000.0f;
    static constexpr float EffectLifetime = 10.0f;

    struct JointComponent {
        Engine::Handle<Engine::Joint> Joint;
    };

    ~GlueImplementation() override;

    // Editor data.
    void SetGlueOn(Verrin::Audio::AudioAsset* audio, const Verrin::Common::Prefab& effect);
    void SetGlueOff(Verrin::Audio::AudioAsset* audio, const Verrin::Common::Prefab& effect);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using Grabbed = Verrin::Entities::Components::Interaction::IsGrabbedComponent;
    using ItemAdded = Verrin::Entities::Events::EntityHashSetItemAddedEvent<AttachedEntity>;
    using ItemRemoved = Verrin::Entities::Events::EntityHashSetItemRemovedEvent<AttachedEntity>;
    using GrabbedAdded = Verrin::Entities::Events::EntityComponentAddedEvent<Grabbed>;
    using GrabbedRemoved = Verrin::Entities::Events::EntityComponentRemovedEvent<Grabbed>;

    void OnItemAdded(ItemAdded& added, Verrin::Entities::Entity entity);
    void OnItemRemoved(ItemRemoved& removed, Verrin::Entities::Entity entity);
    void OnGrabbed(GrabbedAdded&, Verrin::Entities::Entity entity);
    void OnReleased(GrabbedRemoved&, Verrin::Entities::Entity entity);
    void Play(Verrin::Entities::Entity at, Verrin::Audio::AudioAsset* audio, const Verrin::Common::Prefab& effect) const;

    Verrin::Common::Prefab _glueOnPrefab;
    Engine::Handle<Verrin::Audio::AudioAsset> _glueOnAudio;
    Verrin::Common::Prefab _glueOffPrefab;
    Engine::Handle<Verrin::Audio::AudioAsset> _glueOffAudio;
    bool _listening = false;
};

} // namespace WildWeave
