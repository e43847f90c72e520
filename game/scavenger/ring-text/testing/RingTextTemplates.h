#pragma once
// The voice text ring as its scene data makes it, for the tests of several targets: a row template
// (entity proxy, layout element of preferred height 40), a pooled word template (entity proxy, label,
// text animation typing everything at once, word handler with a filter of "idiot" and "stupid"), and a
// container template holding the text manager (row limit 3, lifetime 15 s, clamp effect
// "<mark>{0}</mark>").
#include <memory>

#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnimation.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/scavenger/ring-text/RingOfVoiceTextHandler.h"
#include "game/scavenger/ring-text/RingOfVoiceTextManager.h"
#include "packages/common/text/WordCollection.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities-spawning/SpawnComponents.h"

namespace Scavenger_Update::Testing {

struct RingTextTemplates {
    static constexpr float RowHeight = 40.0f;

    Engine::ObjectTemplate* row = nullptr;
    Engine::ObjectTemplate* word = nullptr;
    std::shared_ptr<Verrin::Common::WordCollection> filter = std::make_shared<Verrin::Common::WordCollection>(
        Verrin::Common::WordCollection::FromDictionary({{"idiot", 0}, {"stupid", 0}}));

    static RingTextTemplates Make() {
        RingTextTemplates made;
        made.row = Engine::ObjectTemplate::Create("Row");
        made.row->root().AddComponent<Verrin::Entities::EntityBehavior>();
        made.row->root().AddComponent<Engine::LayoutElement>()->SetPreferredHeight(RowHeight);

        made.word = Engine::ObjectTemplate::Create("Word");
        std::vector<Verrin::Entities::BoxedValue> pooled;
        pooled.push_back(Verrin::Entities::BoxedValue::Of(Verrin::Entities::Spawning::PoolableComponent{}));
        made.word->root().AddComponent<Verrin::Entities::EntityBehavior>(std::move(pooled));
        made.word->root().AddComponent<Engine::RichText>();
        made.word->root().AddComponent<Engine::TextAnimation>()->SetWaitPerCharacter(0.0f);
        made.word->root().AddComponent<RingOfVoiceTextHandler>()->SetWordFilter(made.filter);
        return made;
    }

    // Row limit 3, lifetime 15 s, the clamp effect in a mark.
    void Configure(RingOfVoiceTextManager& manager) const {
        manager.SetDefaultTextContainer(row);
        manager.SetRingOfVoiceText(word);
        manager.SetClampStringEffect("<mark>{0}</mark>");
        manager.SetLerpSpeedModifier(3.0f);
    }

    // A container template with the manager, configured as above.
    Engine::ObjectTemplate* Container() const {
        Engine::ObjectTemplate* container = Engine::ObjectTemplate::Create("Ring Text Container");
        container->root().AddComponent<Verrin::Entities::EntityBehavior>();
        container->root().AddComponent<Engine::VerticalLayoutGroup>();
        Configure(*container->root().AddComponent<RingOfVoiceTextManager>());
        return container;
    }
};

} // namespace Scavenger_Update::Testing
