#pragma once
// The node that reads (Get) or writes (Set) an exposed parameter of its graph. Its one port has the
// parameter's value type: an output "output" for Get, an input "input" for Set. Subclasses may take
// over the processing (Process is virtual).
#include <string>

#include "engine/graphs/ExposedParameter.h"
#include "engine/graphs/Node.h"

namespace Engine::Graphs {

enum class ParameterAccessor : int32_t { Get = 0, Set = 1 };

class ParameterNode : public Node {
public:
    std::string parameterGUID;
    int32_t accessor = static_cast<int32_t>(ParameterAccessor::Get);

    ParameterAccessor access() const noexcept { return static_cast<ParameterAccessor>(accessor); }
    // The graph's parameter with parameterGUID; null when there is none.
    ExposedParameter* parameter() const;
    // The port value: what a Get node publishes, what a Set node received.
    void* value() const noexcept { return _box.get(); }

    static void DeclarePorts(PortTable& ports) {
        ports.Field("parameterGUID", &ParameterNode::parameterGUID);
        ports.Field("accessor", &ParameterNode::accessor);
    }

protected:
    void Process() override;
    void AddDynamicPorts(std::vector<PortInfo>& ports) override;

private:
    ValueBox _box;
};

} // namespace Engine::Graphs
