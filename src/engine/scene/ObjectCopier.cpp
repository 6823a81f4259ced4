/*
 * Copies an object tree in two passes. The first recreates the objects and components under an
 * inactive root, filling a map from each original to its copy and a list of component pairs. The
 * second takes the pairs in turn, flattens the original's reflected fields into slots and replays
 * them onto the copy, sending references through the map. The map must be complete before the
 * second pass, since a field may refer to an object further down the tree. Activating the root
 * comes last.
 */
#include "engine/scene/ObjectCopier.h"

#include "engine/core/EventList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

#include <unordered_map>
#include <vector>

namespace hf {
namespace {

using ObjectMap = std::unordered_map<const Object*, Object*>;

// One visited field of the original, in visiting order.
struct Slot {
    // Borrowed, not owned: the value is read only when the applier reaches this slot, so the
    // original must stay unchanged until then.
    const void* value = nullptr; // primitives: the original's member
    size_t count = 0;            // lists: number of elements
    int enumValue = 0;           // enums
    Object* target = nullptr;    // references
    const EventListBase* events = nullptr;
};

// Records the original's fields; the applier then walks the copy's fields in the same
// order, which holds because both are instances of the same type.
class FieldCollector final : public FieldVisitor {
public:
    explicit FieldCollector(std::vector<Slot>& slots) : m_Slots(slots) {}
    void Visit(std::string_view, bool& v) override { Put(&v); }
    void Visit(std::string_view, std::int32_t& v) override { Put(&v); }
    void Visit(std::string_view, std::uint32_t& v) override { Put(&v); }
    void Visit(std::string_view, float& v) override { Put(&v); }
    void Visit(std::string_view, double& v) override { Put(&v); }
    void Visit(std::string_view, std::string& v) override { Put(&v); }
    void Visit(std::string_view, Vector2& v) override { Put(&v); }
    void Visit(std::string_view, Vector3& v) override { Put(&v); }
    void Visit(std::string_view, Vector4& v) override { Put(&v); }
    void Visit(std::string_view, Quaternion& v) override { Put(&v); }
    void Visit(std::string_view, Color& v) override { Put(&v); }
    void Visit(std::string_view, IEnumField& f) override { m_Slots.push_back({.enumValue = f.Get()}); }
    void Visit(std::string_view, IRefField& f) override { m_Slots.push_back({.target = f.target()}); }
    // The size goes in before the elements because the applier has to resize the copy's list
    // before it can visit them. A list of three floats takes four slots: the count 3, then one for
    // each value.
    void Visit(std::string_view, IListField& f) override {
        m_Slots.push_back({.count = f.size()});
        for (size_t i = 0; i < f.size(); ++i)
            f.VisitElement(i, *this);
    }
    void Visit(std::string_view, IRecordField& f) override { f.Reflect(*this); }
    void Visit(std::string_view, EventListBase& e) override { m_Slots.push_back({.events = &e}); }

private:
    void Put(const void* value) { m_Slots.push_back({.value = value}); }
    std::vector<Slot>& m_Slots;
};

// Reads the slots back with a single cursor that moves forward by one per Next. Slots carry no
// type or name, so a Reflect that visits different fields on the two instances would pair values
// with the wrong members; at() throws only when the slots run out.
class FieldApplier final : public FieldVisitor {
public:
    FieldApplier(const std::vector<Slot>& slots, const ObjectMap& map) : m_Slots(slots), m_Map(map) {}
    void Visit(std::string_view, bool& v) override { Get(v); }
    void Visit(std::string_view, std::int32_t& v) override { Get(v); }
    void Visit(std::string_view, std::uint32_t& v) override { Get(v); }
    void Visit(std::string_view, float& v) override { Get(v); }
    void Visit(std::string_view, double& v) override { Get(v); }
    void Visit(std::string_view, std::string& v) override { Get(v); }
    void Visit(std::string_view, Vector2& v) override { Get(v); }
    void Visit(std::string_view, Vector3& v) override { Get(v); }
    void Visit(std::string_view, Vector4& v) override { Get(v); }
    void Visit(std::string_view, Quaternion& v) override { Get(v); }
    void Visit(std::string_view, Color& v) override { Get(v); }
    void Visit(std::string_view, IEnumField& f) override { f.Set(Next().enumValue); }
    void Visit(std::string_view, IRefField& f) override { f.SetTarget(Remap(Next().target)); }
    void Visit(std::string_view, IListField& f) override {
        const size_t count = Next().count;
        f.Resize(count);
        for (size_t i = 0; i < count; ++i)
            f.VisitElement(i, *this);
    }
    void Visit(std::string_view, IRecordField& f) override { f.Reflect(*this); }
    // The calls are copied first and their targets corrected in the copy, so the original's list
    // keeps its own targets.
    void Visit(std::string_view, EventListBase& e) override {
        e.persistentCalls = Next().events->persistentCalls;
        for (PersistentCall& call : e.persistentCalls)
            call.target.Reset(Remap(call.target.Get()));
    }

private:
    const Slot& Next() { return m_Slots.at(m_Index++); }
    template <class T> void Get(T& v) { v = *static_cast<const T*>(Next().value); }
    // A target outside the copied tree is not in the map and is returned as it is. Null is never a
    // key, so an empty reference stays empty.
    Object* Remap(Object* target) const {
        auto it = m_Map.find(target);
        return it == m_Map.end() ? target : it->second;
    }

    const std::vector<Slot>& m_Slots;
    const ObjectMap& m_Map;
    size_t m_Index = 0;
};

struct CopiedPair {
    Component* original;
    Component* copy;
};

SceneObject& CopyHierarchy(const SceneObject& original, Scene& scene, Transform* parent, bool active,
                           ObjectMap& map, std::vector<CopiedPair>& pairs) {
    SceneObject& copy = scene.CreateObject(original.name(), parent, active);
    copy.SetLayer(original.layer());
    const Transform& from = original.transform();
    copy.transform().SetLocalPosition(from.localPosition());
    copy.transform().SetLocalRotation(from.localRotation());
    copy.transform().SetLocalScale(from.localScale());
    map[&original] = &copy;
    for (const auto& component : original.components()) {
        const std::string type = component->typeName();
        std::unique_ptr<Component> fresh = TypeRegistry::Get().CreateComponent(type);
        if (!fresh)
            throw InvalidOperationError("Cannot copy '" + original.name() + "': component type " + type +
                                        " is not registered.");
        // Set before AddComponent, which reports the component to the lifecycle at once.
        fresh->SetEnabled(component->enabled());
        Component& added = copy.AddComponent(std::move(fresh));
        map[component.get()] = &added;
        pairs.push_back({component.get(), &added});
    }
    // Children keep their own active flag; the inactive root above them is enough to hold the
    // whole copy back.
    for (const Transform* child : from.children()) {
        const SceneObject& c = child->sceneObject();
        CopyHierarchy(c, scene, &copy.transform(), c.activeSelf(), map, pairs);
    }
    return copy;
}

} // namespace

SceneObject& ObjectCopier::Copy(const SceneObject& original, Scene& scene, Transform* parent) {
    ObjectMap map;
    std::vector<CopiedPair> pairs;
    // The root stays inactive until every field is in place, so no hook sees a half copy.
    SceneObject& root = CopyHierarchy(original, scene, parent, false, map, pairs);
    std::vector<Slot> slots;
    for (const CopiedPair& pair : pairs) {
        // The applier starts at slot 0 for each pair, so nothing of the previous component may
        // remain.
        slots.clear();
        FieldCollector collect(slots);
        pair.original->Reflect(collect);
        FieldApplier apply(slots, map);
        pair.copy->Reflect(apply);
    }
    // Does nothing when the original is inactive, as the root already is; otherwise this call
    // starts the activation of the finished copy.
    root.SetActive(original.activeSelf());
    return root;
}

} // namespace hf
