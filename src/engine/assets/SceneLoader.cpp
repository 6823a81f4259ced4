/*
 * Turns JSON object descriptions into a tree of scene objects, either created empty or copied from
 * a template, with the entry's own values laid on top. BuildObject does one entry and calls itself
 * for the children, passing its transform as their parent. The shared LoadContext carries the
 * current position for error messages, the ids, the object count and the references left open.
 * BuildScene runs the phases in order: build everything, resolve references, then validate
 * components. A direct caller of BuildObject has to see to the last two itself.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataFile.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/scene/ObjectCopier.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace hf {

using json = nlohmann::json;

namespace {

const char* const k_ObjectKeys[] = {"id",       "name",  "layer",      "active",   "position",
                                    "rotation", "scale", "components", "children", "prefab"};

// JSON keys are checked here for the whole object, because ReadTransform reads the same JSON and
// knows only three of its keys.
void CheckObjectKeys(const json& j, LoadContext& ctx) {
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : k_ObjectKeys)
            known = known || key == k;
        if (!known)
            ctx.Fail("unknown key '" + key + "'");
    }
}

// The returned reference points into the JSON, so it lasts only as long as that document. The key
// must be present, since at() throws nlohmann's own exception otherwise.
const std::string& StringKey(const json& j, const char* key, LoadContext& ctx) {
    const json& value = j.at(key);
    if (!value.is_string())
        ctx.Fail(fmt::format("'{}' must be a string, found ", key) + DataFile::Describe(value));
    return value.get_ref<const std::string&>();
}

size_t SubtreeSize(SceneObject& root) {
    size_t count = 0;
    root.ForEachInSubtree([&](SceneObject&) { ++count; });
    return count;
}

} // namespace

void SceneLoader::ReadTransform(const json& j, SceneObject& object) {
    // The transform's fields read like any other designer fields.
    struct TransformFields {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        void Reflect(FieldVisitor& v) {
            v.Field("position", position);
            v.Field("rotation", rotation);
            v.Field("scale", scale);
        }
    };
    Transform& t = object.transform();
    // Starting from the current values lets an omitted key keep what the template, or a new
    // object, already has.
    TransformFields fields{t.localPosition(), t.localRotation(), t.localScale()};
    JsonFieldReader reader(j, m_Context);
    fields.Reflect(reader);
    t.SetLocalPosition(fields.position);
    t.SetLocalRotation(fields.rotation);
    t.SetLocalScale(fields.scale);
}

void SceneLoader::ReadComponents(const json& list, SceneObject& object) {
    if (!list.is_array())
        m_Context.Fail("'components' must be a list");
    for (const json& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry.at("type").is_string())
            m_Context.Fail("every component needs a \"type\"");
        const std::string& type = entry.at("type").get_ref<const std::string&>();
        // A component already on the object (from a template) takes the entry as overrides.
        Component* component = nullptr;
        // The first component of the type is taken, so a second entry of the same type in one list
        // changes that component instead of adding another.
        for (const auto& c : object.components())
            if (!component && c->typeName() == type)
                component = c.get();
        if (!component) {
            std::unique_ptr<Component> created = TypeRegistry::Get().CreateComponent(type);
            if (!created)
                m_Context.Fail("unknown component type '" + type + "'");
            component = &object.AddComponent(std::move(created));
        }
        // Set while the entry is read so that errors name the component, and cleared afterwards so
        // that later errors about the object do not.
        m_Context.component = type;
        if (entry.contains("enabled")) {
            if (!entry.at("enabled").is_boolean())
                m_Context.Fail("'enabled' must be true or false");
            component->SetEnabled(entry.at("enabled").get<bool>());
        }
        JsonFieldReader reader(entry, m_Context);
        component->Reflect(reader);
        // These two keys are read directly from the entry, so the reader has not marked them as
        // used.
        reader.CheckUnknownKeys({"type", "enabled"});
        m_Context.component.clear();
    }
}

SceneObject& SceneLoader::BuildObject(const json& j, Scene& scene, Transform* parent) {
    if (!j.is_object())
        m_Context.Fail("an object must be a JSON object, found " + DataFile::Describe(j));
    // Children overwrite the context's object name; putting the old one back at the end keeps the
    // parent's later errors under its own name.
    const std::string savedName = m_Context.objectName;
    const std::string name = j.contains("name") ? StringKey(j, "name", m_Context)
                             : j.contains("id") ? StringKey(j, "id", m_Context)
                                                : std::string("Object");
    m_Context.objectName = name;
    CheckObjectKeys(j, m_Context);

    SceneObject* object = nullptr;
    if (j.contains("prefab")) {
        const std::string& path = StringKey(j, "prefab", m_Context);
        // Nested reports a broken template from the place in this file that named it, keeping the
        // template's own message inside.
        SceneObject& original =
            m_Context.Nested([&]() -> SceneObject& { return m_Context.assets.LoadTemplate(path); });
        // Counted before copying, so an oversized template is refused without being duplicated
        // here: 60,000 objects so far plus 50,000 more fails against the limit of 100,000.
        CountObjects(SubtreeSize(original));
        object = &ObjectCopier::Copy(original, scene, parent);
        // Only an explicit "name" renames the copy. An id standing in for the name serves error
        // messages alone.
        if (j.contains("name"))
            object->SetName(name);
    } else {
        CountObjects(1);
        object = &scene.CreateObject(name, parent);
    }
    if (j.contains("active")) {
        if (!j.at("active").is_boolean())
            m_Context.Fail("'active' must be true or false");
        object->SetActive(j.at("active").get<bool>());
    }
    if (j.contains("layer")) {
        const json& layer = j.at("layer");
        int index = -1;
        if (layer.is_string())
            index = m_Context.assets.project().NameToLayer(layer.get<std::string>());
        // Compared as JSON numbers, so that one past 32 bits cannot wrap into a valid layer.
        else if (layer.is_number_integer() && layer >= 0 && layer < ProjectSettings::k_LayerCount)
            index = layer.get<int>();
        // Still -1 for an unknown name, a number outside 0 to 31, a fraction or any other JSON
        // type.
        if (index < 0)
            m_Context.Fail("unknown layer " + DataFile::Describe(layer));
        object->SetLayer(index);
    }
    if (j.contains("id")) {
        const std::string& id = StringKey(j, "id", m_Context);
        // emplace keeps the first entry and returns false for a repeat, so an id cannot silently
        // move to another object.
        if (!m_Context.ids.emplace(id, object).second)
            m_Context.Fail("the id '" + id + "' is used twice");
    }
    ReadTransform(j, *object);
    if (j.contains("components"))
        ReadComponents(j.at("components"), *object);
    if (j.contains("children")) {
        if (!j.at("children").is_array())
            m_Context.Fail("'children' must be a list");
        // For a prefab entry these are built in addition to whatever the copy brought along.
        for (const json& child : j.at("children"))
            BuildObject(child, scene, &object->transform());
    }
    m_Context.objectName = savedName;
    return *object;
}

void SceneLoader::BuildScene(const json& file, Scene& scene) {
    if (!file.is_object() || !file.contains("objects") || !file.at("objects").is_array())
        m_Context.Fail("a scene file needs an \"objects\" list");
    for (const json& entry : file.at("objects"))
        BuildObject(entry, scene, nullptr);
    // A reference may name an object further down the file, so binding waits until all are built.
    // Validation comes last so that components are checked with their references bound.
    m_Context.ResolvePending();
    std::vector<Component*> components;
    scene.FindObjectsOfType(components, true);
    Validate(components);
}

void SceneLoader::Validate(const std::vector<Component*>& components) const {
    // Stops at the first problem text that is not empty. The error is worded from the component
    // itself, because the context no longer points at the object being checked.
    for (const Component* component : components)
        if (const std::string problem = component->ValidateLoaded(); !problem.empty())
            throw LoadError(m_Context.file, "object '" + component->sceneObject().name() + "': component " +
                                                component->typeName() + ": " + problem);
}

// Exactly k_MaxObjects is still accepted; the total runs across all entries built with this
// context.
void SceneLoader::CountObjects(size_t added) {
    m_Context.objectCount += added;
    if (m_Context.objectCount > k_MaxObjects)
        m_Context.Fail(fmt::format("the file makes more than {} objects", k_MaxObjects));
}

} // namespace hf
