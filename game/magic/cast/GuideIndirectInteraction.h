#pragma once
// Flat-screen steering of the last cluster the right hand cast, offered to the indirect-interaction
// handler as a custom interaction. It has a target ("Guide", the cluster's entity) while that cluster
// lives with particles and its follower lies within the cast's steering angle of the view, measured
// from half a metre behind the head (an angle of 0 when either direction is degenerate). Starting it
// steers for as long as the input is held; stopping it ends the steering. Reach selection is not
// supported (NotSupportedException). Main thread only.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/interaction-indirect/IIndirectInteraction.h"

namespace WildWeave {

class WildWeaveEffectCast;

class GuideIndirectInteraction final : public Verrin::Interaction::Indirect::IIndirectInteraction {
public:
    static constexpr const char* Label = "Guide";
    // Metres behind the head from which the angle to the cluster is measured.
    static constexpr float ViewPointBehindHead = 0.5f;

    // The head is read from the rig at each query.
    GuideIndirectInteraction(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo, WildWeaveEffectCast& effectCast,
                             std::shared_ptr<Verrin::Input::IInputAction_Boolean> inputAction);

    Verrin::Input::IInputAction_Boolean* InputAction() const override { return _inputAction.get(); }
    Verrin::Interaction::Indirect::IndirectInteractionSelectionType InteractionSelectionType() const override {
        return Verrin::Interaction::Indirect::IndirectInteractionSelectionType::Custom;
    }
    bool TryGetCustomSelectedEntity(Verrin::Interaction::Indirect::IIndirectInteractionHandler& handler,
                                    Verrin::Entities::Entity& targetEntity, std::string& label) override;
    bool IsValidForReachSelection(Verrin::Entities::Entity targetEntity,
                                  Verrin::Interaction::Indirect::IIndirectInteractionHandler& handler, Engine::Ray ray,
                                  std::string& label) override;
    void StartInteraction(Verrin::Entities::Entity targetEntity,
                          Verrin::Interaction::Indirect::IIndirectInteractionHandler& handler,
                          Verrin::Interaction::Indirect::InteractionInputStartType startType,
                          Verrin::Interaction::Indirect::InteractionInputType& inputType) override;
    void StopInteraction(Verrin::Entities::Entity targetEntity,
                         Verrin::Interaction::Indirect::IIndirectInteractionHandler& handler,
                         Verrin::Interaction::Indirect::InteractionStopReason& reason) override;

private:
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Engine::Handle<WildWeaveEffectCast> _effectCast;
    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _inputAction;
};

} // namespace WildWeave
