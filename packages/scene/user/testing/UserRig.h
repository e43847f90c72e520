#pragma once
// A user's rig as a scene holds it: height container, play space and user root, the head 1.6 m above
// the root and two hand objects. Free of the test framework (the benchmarks use it too).
#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/input/actions/InputSource.h"
#include "packages/scene/user/UserInfo.h"

namespace Verrin::Scene::User::Testing {

struct UserRig {
    // Makes the objects and points the user's root transform at the rig's root.
    static UserRig Make(UserInfo& user) {
        UserRig rig;
        rig.height = Engine::SceneObject::Create("Height");
        rig.playSpace = Engine::SceneObject::Create("Play Space", &rig.height->transform());
        rig.root = Engine::SceneObject::Create("User Root", &rig.playSpace->transform());
        rig.head = Engine::SceneObject::Create("Head", &rig.root->transform());
        rig.head->transform().SetLocalPosition({0, 1.6f, 0});
        rig.left = Engine::SceneObject::Create("Left", &rig.root->transform());
        rig.right = Engine::SceneObject::Create("Right", &rig.root->transform());
        user.SetRootTransform(&rig.root->transform());
        return rig;
    }

    // Hands the head and the hands to the user, as a rig that has loaded does; each hand object stands
    // for all of its anchors.
    void Load(UserInfo& user) const {
        Engine::Transform& l = left->transform();
        Engine::Transform& r = right->transform();
        user.SetReferences(std::make_unique<UserInfo::UserHead>(user, *head, nullptr),
                           std::make_unique<UserInfo::UserHand>(user, Input::InputSource::LeftHand, *left, l, l, l, l,
                                                                nullptr),
                           std::make_unique<UserInfo::UserHand>(user, Input::InputSource::RightHand, *right, r, r, r, r,
                                                                nullptr));
    }

    Engine::SceneObject* height = nullptr;
    Engine::SceneObject* playSpace = nullptr;
    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* head = nullptr;
    Engine::SceneObject* left = nullptr;
    Engine::SceneObject* right = nullptr;
};

} // namespace Verrin::Scene::User::Testing
