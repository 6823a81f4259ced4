#pragma once

#include "engine/core/MethodRegistry.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace hf {

class Asset;

// Names of the component and asset types that data files may create, and the
// methods designers may wire to event lists. Each module registers its own types once
// at start-up (see RegisterEngineTypes and the modules' Register functions).
class TypeRegistry {
public:
    static TypeRegistry& Get();

    template <class T> void RegisterComponent(std::string name) {
        AddComponent(std::move(name), typeid(T),
                     [] { return std::unique_ptr<Component>(Component::Create<T>()); });
    }
    template <class T> void RegisterAsset(std::string name) {
        AddAsset(std::move(name), typeid(T), [] { return std::unique_ptr<Asset>(std::make_unique<T>()); });
    }
    template <class M> void RegisterMethod(std::string name, M method) {
        MethodRegistry::Get().Register(std::move(name), method);
    }

    // Null when no type of that name is registered.
    std::unique_ptr<Component> CreateComponent(std::string_view name) const;
    std::unique_ptr<Asset> CreateAsset(std::string_view name) const;
    bool HasComponent(std::string_view name) const;
    // The registered name of an object's dynamic type, or its compiler name.
    std::string NameOf(const Object& object) const;
    // The registered name of a type, or its readable compiler name.
    std::string NameOf(const std::type_info& type) const;

private:
    using ComponentFactory = std::function<std::unique_ptr<Component>()>;
    using AssetFactory = std::function<std::unique_ptr<Asset>()>;
    void AddComponent(std::string name, std::type_index type, ComponentFactory factory);
    void AddAsset(std::string name, std::type_index type, AssetFactory factory);

    std::unordered_map<std::string, ComponentFactory> m_Components;
    std::unordered_map<std::string, AssetFactory> m_Assets;
    std::unordered_map<std::string, std::type_index> m_TypeOfName;
    std::unordered_map<std::type_index, std::string> m_Names;
};

} // namespace hf
