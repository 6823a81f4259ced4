#include "engine/core/EventList.h"

namespace hf {

std::string EventListBase::Validate() const {
    for (const PersistentCall& call : persistentCalls) {
        if (!call.target)
            return "the target of '" + call.method + "' is not set";
        if (!MethodRegistry::Get().Find(*call.target, call.method))
            return "no method '" + call.method + "' on " + call.target->ToString();
    }
    return {};
}

void EventListBase::InvokePersistent(const ArgValue& dynamicArgument) const {
    for (const PersistentCall& call : persistentCalls) {
        Object* target = call.target.Get();
        if (!target)
            continue; // a wired target that has since been destroyed is skipped
        const MethodBinding* binding = MethodRegistry::Get().Find(*target, call.method);
        if (!binding)
            continue;
        const bool hasStatic = !std::holds_alternative<std::monostate>(call.argument);
        try {
            binding->invoke(*target, hasStatic ? call.argument : dynamicArgument);
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
}

} // namespace hf
