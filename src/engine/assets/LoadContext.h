#pragma once

#include "engine/assets/LoadError.h"

#include <functional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace hf {

class AssetDatabase;
class EventListBase;
class SceneObject;
class Object;

// What one file's loading needs to remember: where it is (for error messages), the
// objects it has built by id, and the in-file references still to resolve.
struct LoadContext {
    LoadContext(AssetDatabase& database, std::string fileName)
        : assets(database), file(std::move(fileName)) {}

    AssetDatabase& assets;
    std::string file;
    std::string objectName;
    std::string component; // the component whose fields are being read
    std::vector<std::string> fieldPath;

    struct PendingRef {
        std::function<bool(Object*)> bind;
        const std::type_info* type;
        std::string id;
        std::string component; // empty: the object itself, or its first component the field accepts
        std::string where;     // "object 'x': field 'y'"
    };
    std::unordered_map<std::string, SceneObject*> ids;
    size_t objectCount = 0; // objects built so far, template copies included
    std::vector<PendingRef> pending;
    struct PendingEvents {
        EventListBase* events;
        std::string where;
    };
    std::vector<PendingEvents> eventLists;

    // "object 'X': component Y: field 'a.b[2]': ", as far as it is known.
    std::string Where() const;
    [[noreturn]] void Fail(const std::string& problem) const { throw LoadError(file, Where() + problem); }
    // Runs a load of another file; its failure is reported from where this file named it.
    template <class F> decltype(auto) Nested(F&& load) const {
        try {
            return load();
        } catch (const LoadError& error) {
            Fail(error.what());
        }
    }

    // Binds every pending reference to the objects of this file, then checks the
    // methods wired in event lists.
    void ResolvePending();
};

} // namespace hf
