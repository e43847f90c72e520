// The courtyard's garden gnomes as the runner plays them: while the player looks away they grow bold and
// hop over the navigation mesh, closing in on their places round the bird bath; a gnome stared at keeps
// still; one picked up or struck loses its nerve.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/agents/gnome/GardenGnome.h"
#include "game/agents/gnome/GnomeComponents.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/queries/GetEntities.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/scene/user/IUserInfo.h"

namespace GnomePlayTests {

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome::GardenGnome;
using Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome::GnomeTargetAssignedSlotComponent;
using Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome::GnomeTargetComponent;

class GnomePlayTest : public GameTest::GameBoot {
protected:
    static Verrin::Scene::User::IUserInfo& User() { return *Scene().Resolve<Verrin::Scene::User::IUserInfo>(); }
    static Engine::Transform& RigRoot() { return User().GameObject()->transform(); }
    // Turns the tracked head (at its standing height) so that it looks at the point.
    static void LookAt(Vector3 point) {
        const auto& head = User().Head()->Transform();
        const Quaternion parent = head.rotation() * Quaternion::Inverse(head.localRotation());
        const Quaternion local = Quaternion::Inverse(parent) * Quaternion::LookRotation(point - head.position());
        // The eyes place the camera; the head's own node gives the gaze.
        for (Engine::HeadsetNode node : {Engine::HeadsetNode::EyeCenter, Engine::HeadsetNode::Head})
            TrackNode(node, Runtime(Vector3(0.0f, 1.6f, 0.0f)), Runtime(local));
        Frames(2);
    }
    static Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
    // On the walkable ground: the navigation mesh is right below the gnome's feet.
    static bool OnTheMesh(Vector3 point) {
        Engine::NavMeshHit hit;
        if (!Engine::NavMesh::SamplePosition(point, hit, 0.5f, Engine::NavMesh::AllAreas)) return false;
        return std::hypot(hit.position.x - point.x, hit.position.z - point.z) < 0.1f;
    }
    static Entity EntityOf(const GardenGnome& gnome) {
        Entity entity;
        Verrin::Entities::TryGetEntity(gnome.transform(), entity);
        return entity;
    }
};

} // namespace

TEST_F(GnomePlayTest, UnseenGnomesHopTowardsTheBirdBathAStaredAtGnomeKeepsStillAndAGrabOrAHitTakesItsNerve) {
    Boot(true);
    ASSERT_TRUE(EnterCourtyard()) << "the courtyard loads";
    std::vector<GardenGnome*> gnomes = Engine::SceneManager::FindObjectsOfType<GardenGnome>();
    ASSERT_EQ(gnomes.size(), 3u) << "the courtyard places three gnomes";
    std::vector<Entity> targets;
    for (Entity target : Verrin::Entities::Query::GetEntities::WithComponent<GnomeTargetComponent>()) targets.push_back(target);
    ASSERT_EQ(targets.size(), 1u) << "and the bird bath they creep to";
    const Entity bath = targets.front();
    Engine::SceneObject* bathObject = Engine::SceneObject::Find("Bird Bath", true);
    ASSERT_NE(bathObject, nullptr);
    const Vector3 bathAt = bathObject->transform().position();

    // The player looks away from them all (back towards the courtyard's gate): unseen, they grow bold
    // and hop, each hop landing on the mesh and nearer the bath, until they stand in their places.
    const Vector3 head = User().Head()->Transform().position();
    LookAt(head + Vector3(0.0f, 0.0f, -5.0f));
    for (const GardenGnome* gnome : gnomes) EXPECT_FALSE(gnome->IsVisible()) << "behind the player";
    const float nerve = gnomes[0]->Confidence();
    For(1.0f);
    EXPECT_GT(gnomes[0]->Confidence(), nerve) << "unseen, it grows bold";
    // The places round the bath lie on a ring: its largest half-size plus half a metre.
    const float ring = 0.4f + 0.5f;
    const auto FromRing = [&](Vector3 at) { return std::abs(Vector3::Distance(Flat(at), Flat(bathAt)) - ring); };
    std::vector<Vector3> last;
    std::vector<int> hops(gnomes.size(), 0);
    for (const GardenGnome* gnome : gnomes) last.push_back(gnome->transform().position());
    int inSlot = 0;
    for (int i = 0; i < 60 * 60 && inSlot < 2; ++i) {
        Frame();
        inSlot = 0;
        for (std::size_t g = 0; g < gnomes.size(); ++g) {
            const Vector3 at = gnomes[g]->transform().position();
            if (Vector3::Distance(Flat(at), Flat(last[g])) > 0.3f) {
                ++hops[g];
                EXPECT_TRUE(OnTheMesh(at)) << "gnome " << g << " hop " << hops[g];
                EXPECT_LT(FromRing(at), FromRing(last[g]) + 0.3f) << "gnome " << g << " hop " << hops[g] << " closes in on the ring round the bath";
            }
            last[g] = at;
            if (gnomes[g]->IsInAssignedSlot()) ++inSlot;
        }
    }
    for (std::size_t g = 0; g < gnomes.size(); ++g) EXPECT_GT(hops[g], 0) << "gnome " << g << " hopped";
    // Each hop strikes a pose: one of the mesh's pose shapes shows in full.
    for (const GardenGnome* gnome : gnomes) {
        const auto* skin = gnome->sceneObject().GetComponent<Engine::SkinnedMeshRenderer>();
        ASSERT_NE(skin, nullptr);
        ASSERT_EQ(skin->blendShapeCount(), 13);
        EXPECT_EQ(skin->GetBlendShapeWeight(gnome->RandomPose()), 100.0f);
    }
    ASSERT_GE(inSlot, 2) << "two gnomes reached their places round the bath";
    std::vector<Vector3> places;
    for (const GardenGnome* gnome : gnomes) {
        if (!gnome->IsInAssignedSlot()) continue;
        GnomeTargetAssignedSlotComponent slot;
        ASSERT_TRUE(bath.TryGet<GnomeTargetAssignedSlotComponent>(EntityOf(*gnome), slot)) << "the bath holds its place";
        const Vector3 place = bathAt + Vector3(slot.Offset.x, 0.0f, slot.Offset.y);
        EXPECT_LT(Vector3::Distance(Flat(gnome->transform().position()), Flat(place)), 0.3f) << "and it stands there";
        places.push_back(place);
    }
    EXPECT_GT(Vector3::Distance(places[0], places[1]), 0.4f) << "two places apart";

    // Stared at, a gnome keeps still however long, and its nerve drains away.
    GardenGnome& stared = *gnomes[0];
    const Vector3 staredAt = stared.transform().position();
    LookAt(staredAt + Vector3(0.0f, 0.2f, 0.0f));
    EXPECT_TRUE(stared.IsVisible());
    For(15.0f);
    EXPECT_LT(Vector3::Distance(Flat(stared.transform().position()), Flat(staredAt)), 0.05f) << "it never moved while watched";
    EXPECT_EQ(stared.Confidence(), 0.0f);

    // Looking away again, the others are bold; the right hand picks one up: it loses its nerve at once.
    LookAt(head + Vector3(0.0f, 0.0f, -5.0f));
    For(2.0f);
    GardenGnome& held = *gnomes[1];
    EXPECT_GT(held.Confidence(), 0.0f);
    RigRoot().SetPosition(held.transform().position() + Vector3(0.0f, 0.0f, -0.5f));
    Frames(3);
    const auto grip = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
    Vector3 hand(0.2f, 1.2f, 0.3f);
    hand += held.transform().position() + Vector3(0.0f, 0.2f, 0.0f) - grip->Transform().position();
    Move(InputSource::RightHand, hand);
    Frames(3);
    Close(InputSource::RightHand, true);
    Frames(3);
    ASSERT_TRUE(EntityOf(held).Has<Verrin::Entities::Components::Interaction::IsGrabbedComponent>()) << "the hand holds it";
    EXPECT_EQ(held.Confidence(), 0.0f);
    Close(InputSource::RightHand, false);
    Frames(3);

    // Struck, the third loses its nerve too.
    GardenGnome& struck = *gnomes[2];
    LookAt(head + Vector3(0.0f, 0.0f, -5.0f));
    For(1.0f);
    ASSERT_GT(struck.Confidence(), 0.0f);
    WildWeave::EntityDamageExtensions::DirectDamage(Entity::Null, struck.sceneObject(), 5.0f, WildWeave::DamageType::Generic);
    EXPECT_EQ(struck.Confidence(), 0.0f);
}

} // namespace GnomePlayTests
