/*
 * Words the position part of load errors and, once a file's objects exist, settles the references
 * and event calls queued while it was read. ResolvePending binds references first, so a call
 * target set by one is in place when the event pass reads it. Each queue is emptied after it
 * succeeds, while the id table stays.
 */
#include "engine/assets/LoadContext.h"

#include "engine/core/EventList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace hf {

std::string LoadContext::Where() const {
    std::string where;
    if (!objectName.empty())
        where = "object '" + objectName + "': ";
    if (!component.empty())
        where += "component " + component + ": ";
    if (!fieldPath.empty()) {
        std::string path;
        // A list index such as "[2]" joins without a dot, so the parts a, b, [2] give "a.b[2]".
        // Later parts must not be empty, because front() reads their first character.
        for (const std::string& part : fieldPath)
            path += (path.empty() || part.front() == '[') ? part : "." + part;
        where += "field '" + path + "': ";
    }
    return where;
}

void LoadContext::ResolvePending() {
    for (const PendingRef& ref : pending) {
        // The position saved with the reference is used, since the context has moved on by now.
        auto fail = [&](const std::string& problem) { throw LoadError(file, ref.where + problem); };
        auto it = ids.find(ref.id);
        if (it == ids.end())
            fail("no object with id '" + ref.id + "' in this file");
        SceneObject& object = *it->second;
        if (!ref.component.empty()) {
            Component* match = nullptr;
            for (const auto& c : object.components())
                if (!match && c->typeName() == ref.component)
                    match = c.get();
            if (!match)
                fail("object '" + ref.id + "' has no " + ref.component);
            if (!ref.bind(match))
                fail(ref.component + " is not a " + TypeRegistry::Get().NameOf(*ref.type));
            continue;
        }
        // The object itself is offered first; a false result means the field does not take it, and
        // its components are tried next.
        if (ref.bind(&object))
            continue;
        // A component field given just an object id: its first component of a fitting type.
        bool bound = false;
        for (const auto& c : object.components())
            if (!bound && ref.bind(c.get()))
                bound = true;
        if (!bound)
            fail("object '" + ref.id + "' has no " + TypeRegistry::Get().NameOf(*ref.type));
    }
    pending.clear();
    for (const PendingEvents& list : eventLists) {
        // A call aimed at an object means the first of its components that has the method.
        for (PersistentCall& call : list.events->persistentCalls) {
            auto* object = dynamic_cast<SceneObject*>(call.target.Get());
            if (!object || MethodRegistry::Get().Find(*object, call.method))
                continue;
            for (const auto& c : object->components())
                if (MethodRegistry::Get().Find(*c, call.method)) {
                    // Without a matching component the target stays the object, and Validate
                    // judges the call as written.
                    call.target.Reset(c.get());
                    break;
                }
        }
        const std::string problem = list.events->Validate();
        if (!problem.empty())
            throw LoadError(file, list.where + problem);
    }
    eventLists.clear();
}

} // namespace hf
