/*
 * Bridges a node's single port and an exposed parameter through a box of the parameter's value
 * type. The port's address is the box, so edges read or write the box and Process moves the value
 * between it and the parameter.
 */
#include "engine/graphs/ParameterNode.h"

#include "engine/graphs/GraphAsset.h"

namespace Engine::Graphs {

ExposedParameter* ParameterNode::parameter() const {
    return graph() == nullptr ? nullptr : graph()->FindParameter(parameterGUID);
}

void ParameterNode::AddDynamicPorts(std::vector<PortInfo>& ports) {
    ExposedParameter* p = parameter();
    if (p == nullptr) return; // the graph reports the missing parameter
    // A box of the right type is kept, along with its value; it is replaced only when the
    // parameter's type has changed.
    if (!_box || _box.ops()->type != p->GetValueType()) _box = ValueBox(p->valueOps());
    PortInfo port;
    const bool get = access() == ParameterAccessor::Get;
    port.fieldName = get ? "output" : "input";
    port.displayName = p->name;
    port.direction = get ? PortDirection::Output : PortDirection::Input;
    port.ops = &p->valueOps();
    port.address = _box.get();
    port.multiple = get;
    ports.push_back(std::move(port));
}

void ParameterNode::Process() {
    ExposedParameter* p = parameter();
    if (p == nullptr || !_box) return;
    // Get fills the box before later nodes read it; Set runs after the incoming edge has filled
    // it.
    if (access() == ParameterAccessor::Get)
        p->CopyValueTo(_box.get());
    else
        p->SetValue(_box.get(), _box.ops()->type);
}

} // namespace Engine::Graphs
