#pragma once
// The hook through which containers make objects from templates. The scene layer implements it for
// its template type and binds it (usually in the project context); IInstantiator::InstantiateTemplate
// calls it with the container that asked, so what is made is injected from that container.
//
//     using ObjectTemplateInstantiator = ITemplateInstantiator<ObjectTemplate, SceneObjectHandle, const Placement&>;
//     container.InstantiateTemplate<ObjectTemplateInstantiator>(objectTemplate, placement);
namespace Engine::DI {

class DiContainer;

template <class TTemplate, class TResult, class... TArgs>
class ITemplateInstantiator {
public:
    using Template = TTemplate;
    using Result = TResult;

    virtual ~ITemplateInstantiator() = default;
    virtual TResult Instantiate(DiContainer& container, const TTemplate& objectTemplate, TArgs... args) = 0;
};

} // namespace Engine::DI
