/*
 * Maps names to factories and types to names, so objects can be created from a name and named
 * again from their type. The registration templates pass a factory and type to AddComponent() or
 * AddAsset(), which fill the maps that the Create and NameOf lookups read.
 */
#include "engine/scene/TypeRegistry.h"

#include "engine/assets/Asset.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"

#include <typeinfo>

namespace hf {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::AddComponent(std::string name, std::type_index type, ComponentFactory factory) {
    // A repeated key replaces the earlier entry. The name is copied into the first two maps and
    // moved only into the last, after its final use.
    m_Names.insert_or_assign(type, name);
    m_TypeOfName.insert_or_assign(name, type);
    m_Components.insert_or_assign(std::move(name), std::move(factory));
}

void TypeRegistry::AddAsset(std::string name, std::type_index type, AssetFactory factory) {
    m_Names.insert_or_assign(type, name);
    m_TypeOfName.insert_or_assign(name, type);
    m_Assets.insert_or_assign(std::move(name), std::move(factory));
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) const {
    auto it = m_Components.find(std::string(name));
    return it == m_Components.end() ? nullptr : it->second();
}

std::unique_ptr<Asset> TypeRegistry::CreateAsset(std::string_view name) const {
    auto it = m_Assets.find(std::string(name));
    return it == m_Assets.end() ? nullptr : it->second();
}

bool TypeRegistry::HasComponent(std::string_view name) const {
    return m_Components.contains(std::string(name));
}

std::string TypeRegistry::NameOf(const Object& object) const {
    return NameOf(typeid(object));
}

std::string TypeRegistry::NameOf(const std::type_info& type) const {
    auto it = m_Names.find(type);
    if (it != m_Names.end())
        return it->second;
    // Unregistered types still get a name, but CreateComponent() and CreateAsset() need not know
    // it.
    return ReadableTypeName(type);
}

} // namespace hf
