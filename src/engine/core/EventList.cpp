/*
 * Checks and runs the calls a designer wired to an event. Both methods walk the calls in order and
 * look each one up by name in MethodRegistry, keeping no binding between raises. Validate returns
 * a message for the first problem it meets, while InvokePersistent passes over a call it cannot
 * resolve and goes on.
 */
#include "engine/core/EventList.h"

namespace hf {

std::string EventListBase::Validate() const {
    for (const PersistentCall& call : persistentCalls) {
        if (!call.target)
            return "the target of '" + call.method + "' is not set";
        const MethodBinding* binding = MethodRegistry::Get().Find(*call.target, call.method);
        if (!binding)
            return "no method '" + call.method + "' on " + call.target->ToString();
        // A record comes only from the raising event; a file cannot write one.
        const std::type_info* record = binding->recordType;
        // The types are compared by value, since one type's type_info may sit at more than one
        // address.
        if (record && (!m_PassedRecord || *m_PassedRecord != *record))
            return "'" + call.method + "' takes a " + ReadableTypeName(*record) + ", which this event " +
                   (m_PassedRecord ? "does not pass (it passes a " + ReadableTypeName(*m_PassedRecord) + ")"
                                   : "does not pass");
        if (record && !std::holds_alternative<std::monostate>(call.argument))
            return "'" + call.method + "' takes the event's " + ReadableTypeName(*record) +
                   ": the call cannot give an argument of its own";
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
        // Caught for each call, so that one throwing method stops neither the wired calls after it
        // nor the listeners EventList raises next.
        try {
            binding->invoke(*target, hasStatic ? call.argument : dynamicArgument);
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
}

} // namespace hf
