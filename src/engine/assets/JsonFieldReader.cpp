#include "engine/assets/JsonFieldReader.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/EventList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace hf {
namespace {

using json = nlohmann::json;

float Number(const json& j, LoadContext& ctx) {
    if (!j.is_number())
        ctx.Fail("expected a number, found " + j.dump());
    return j.get<float>();
}

template <int N> glm::vec<N, float> Vec(const json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N)
        ctx.Fail("expected an array of " + std::to_string(N) + " numbers, found " + j.dump());
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i)
        v[i] = Number(j[static_cast<size_t>(i)], ctx);
    return v;
}

float HexByte(const std::string& s, size_t at, LoadContext& ctx) {
    try {
        return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
    } catch (const std::exception&) {
        ctx.Fail("bad colour '" + s + "'");
    }
}

ArgValue ReadArgument(const json& j, LoadContext& ctx) {
    if (j.is_boolean())
        return j.get<bool>();
    if (j.is_number_integer())
        return j.get<int>();
    if (j.is_number())
        return j.get<float>();
    if (j.is_string())
        return j.get<std::string>();
    if (j.is_null())
        return {};
    ctx.Fail("an argument must be a boolean, number or string, found " + j.dump());
}

} // namespace

JsonFieldReader::JsonFieldReader(const json& source, LoadContext& context, bool singleValue)
    : m_Source(source), m_Context(context), m_SingleValue(singleValue) {
    if (!singleValue && !source.is_object())
        context.Fail("expected an object, found " + source.dump());
}

const json* JsonFieldReader::Find(std::string_view name) {
    if (m_SingleValue)
        return &m_Source;
    auto it = m_Source.find(std::string(name));
    if (it == m_Source.end())
        return nullptr;
    m_Used.emplace(name);
    return &*it;
}

template <class F> void JsonFieldReader::WithField(std::string_view name, F&& read) {
    const json* j = Find(name);
    if (!j)
        return;
    if (!m_SingleValue)
        m_Context.fieldPath.emplace_back(name);
    read(*j);
    if (!m_SingleValue)
        m_Context.fieldPath.pop_back();
}

void JsonFieldReader::CheckUnknownKeys(std::initializer_list<const char*> reserved) const {
    for (const auto& [key, value] : m_Source.items()) {
        if (m_Used.contains(key))
            continue;
        bool isReserved = false;
        for (const char* r : reserved)
            isReserved = isReserved || key == r;
        if (!isReserved)
            m_Context.Fail("unknown field '" + key + "'");
    }
}

void JsonFieldReader::Visit(std::string_view name, bool& value) {
    WithField(name, [&](const json& j) {
        if (!j.is_boolean())
            m_Context.Fail("expected true or false, found " + j.dump());
        value = j.get<bool>();
    });
}

void JsonFieldReader::Visit(std::string_view name, std::int32_t& value) {
    WithField(name, [&](const json& j) {
        if (!j.is_number_integer())
            m_Context.Fail("expected a whole number, found " + j.dump());
        value = j.get<std::int32_t>();
    });
}

void JsonFieldReader::Visit(std::string_view name, std::uint32_t& value) {
    // A layer mask may be written as a number or as a list of layer names.
    WithField(name, [&](const json& j) {
        if (j.is_number_unsigned()) {
            value = j.get<std::uint32_t>();
            return;
        }
        if (!j.is_array())
            m_Context.Fail("expected a non-negative whole number or a list of layer names, found " +
                           j.dump());
        std::uint32_t mask = 0;
        for (const json& layer : j) {
            const int index =
                layer.is_string() ? m_Context.assets.project().NameToLayer(layer.get<std::string>()) : -1;
            if (index < 0)
                m_Context.Fail("unknown layer " + layer.dump());
            mask |= 1u << index;
        }
        value = mask;
    });
}

void JsonFieldReader::Visit(std::string_view name, float& value) {
    WithField(name, [&](const json& j) { value = Number(j, m_Context); });
}

void JsonFieldReader::Visit(std::string_view name, double& value) {
    WithField(name, [&](const json& j) {
        Number(j, m_Context);
        value = j.get<double>();
    });
}

void JsonFieldReader::Visit(std::string_view name, std::string& value) {
    WithField(name, [&](const json& j) {
        if (!j.is_string())
            m_Context.Fail("expected a string, found " + j.dump());
        value = j.get<std::string>();
    });
}

void JsonFieldReader::Visit(std::string_view name, Vector2& value) {
    WithField(name, [&](const json& j) { value = Vec<2>(j, m_Context); });
}
void JsonFieldReader::Visit(std::string_view name, Vector3& value) {
    WithField(name, [&](const json& j) { value = Vec<3>(j, m_Context); });
}
void JsonFieldReader::Visit(std::string_view name, Vector4& value) {
    WithField(name, [&](const json& j) { value = Vec<4>(j, m_Context); });
}

void JsonFieldReader::Visit(std::string_view name, Quaternion& value) {
    // Euler angles in degrees [x, y, z], or a quaternion [x, y, z, w].
    WithField(name, [&](const json& j) {
        if (j.is_array() && j.size() == 4) {
            Vector4 q = Vec<4>(j, m_Context);
            value = glm::normalize(Quaternion(q.w, q.x, q.y, q.z));
        } else {
            value = EulerToQuaternion(Vec<3>(j, m_Context));
        }
    });
}

void JsonFieldReader::Visit(std::string_view name, Color& value) {
    // [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    WithField(name, [&](const json& j) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            if (s.size() != 7 && s.size() != 9)
                m_Context.Fail("bad colour '" + s + "'");
            value = {HexByte(s, 1, m_Context), HexByte(s, 3, m_Context), HexByte(s, 5, m_Context),
                     s.size() == 9 ? HexByte(s, 7, m_Context) : 1.0f};
            return;
        }
        if (!j.is_array() || (j.size() != 3 && j.size() != 4))
            m_Context.Fail("expected a colour, found " + j.dump());
        value = {Number(j[0], m_Context), Number(j[1], m_Context), Number(j[2], m_Context),
                 j.size() == 4 ? Number(j[3], m_Context) : 1.0f};
    });
}

void JsonFieldReader::Visit(std::string_view name, IEnumField& value) {
    WithField(name, [&](const json& j) {
        if (j.is_number_integer()) {
            value.Set(j.get<int>());
            return;
        }
        if (j.is_string())
            for (const EnumName& entry : value.names())
                if (j.get<std::string>() == entry.name) {
                    value.Set(entry.value);
                    return;
                }
        std::string known;
        for (const EnumName& entry : value.names())
            known += (known.empty() ? "" : ", ") + std::string(entry.name);
        m_Context.Fail("unknown value " + j.dump() +
                       (known.empty() ? "" : " (expected one of " + known + ")"));
    });
}

void JsonFieldReader::Visit(std::string_view name, IRefField& value) {
    WithField(name, [&](const json& j) { ReadReference(j, value, m_Context); });
}

void JsonFieldReader::Visit(std::string_view name, IListField& value) {
    WithField(name, [&](const json& j) {
        if (!j.is_array())
            m_Context.Fail("expected a list, found " + j.dump());
        value.Resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            m_Context.fieldPath.push_back(fmt::format("[{}]", i));
            JsonFieldReader element(j[i], m_Context, true);
            value.VisitElement(i, element);
            m_Context.fieldPath.pop_back();
        }
    });
}

void JsonFieldReader::Visit(std::string_view name, IRecordField& value) {
    WithField(name, [&](const json& j) {
        JsonFieldReader record(j, m_Context);
        value.Reflect(record);
        record.CheckUnknownKeys();
    });
}

void JsonFieldReader::Visit(std::string_view name, EventListBase& value) {
    // [{"target": {"ref": "id/Component"}, "method": "Name", "argument": 1.5}, ...]
    WithField(name, [&](const json& j) {
        if (!j.is_array())
            m_Context.Fail("expected a list of calls, found " + j.dump());
        value.persistentCalls.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            const json& call = j[i];
            PersistentCall& target = value.persistentCalls[i];
            if (!call.is_object() || !call.contains("target") || !call.contains("method") ||
                !call.at("method").is_string())
                m_Context.Fail("call " + std::to_string(i) + " needs a target and a method name");
            target.method = call.at("method").get<std::string>();
            if (call.contains("argument"))
                target.argument = ReadArgument(call.at("argument"), m_Context);
            detail::RefField<Object> ref(target.target);
            ReadReference(call.at("target"), ref, m_Context);
        }
        m_Context.eventLists.push_back({&value, m_Context.Where()});
    });
}

void ReadReference(const json& j, IRefField& field, LoadContext& ctx) {
    if (j.is_null()) {
        field.SetTarget(nullptr);
        return;
    }
    if (!j.is_object())
        ctx.Fail("expected a reference such as {\"ref\": \"id\"}, found " + j.dump());
    // A file that fails to load is reported from the field that named it.
    auto load = [&ctx](auto&& loader) -> decltype(auto) {
        try {
            return loader();
        } catch (const LoadError& error) {
            ctx.Fail(error.what());
        }
    };
    Object* target = nullptr;
    if (j.contains("asset")) {
        target = &load([&]() -> Asset& { return ctx.assets.LoadAsset(j.at("asset").get<std::string>()); });
    } else if (j.contains("prefab")) {
        SceneObject& root = load(
            [&]() -> SceneObject& { return ctx.assets.LoadTemplate(j.at("prefab").get<std::string>()); });
        target = &root;
        if (j.contains("component")) {
            const std::string component = j.at("component").get<std::string>();
            target = nullptr;
            for (const auto& c : root.components())
                if (c->typeName() == component)
                    target = c.get();
            if (!target)
                ctx.Fail("template '" + j.at("prefab").get<std::string>() + "' has no " + component);
        } else if (!field.SetTarget(target)) {
            // A component field given just the template: use its first fitting component.
            for (const auto& c : root.components())
                if (field.SetTarget(c.get()))
                    return;
        }
    } else if (j.contains("ref")) {
        const std::string text = j.at("ref").get<std::string>();
        const size_t slash = text.find('/');
        ctx.pending.push_back({field.Binder(), &field.targetType(), text.substr(0, slash),
                               slash == std::string::npos ? std::string() : text.substr(slash + 1),
                               ctx.Where()});
        return;
    } else {
        ctx.Fail("expected \"ref\", \"asset\" or \"prefab\" in " + j.dump());
    }
    if (!field.SetTarget(target))
        ctx.Fail(target->ToString() + " is not a " + TypeRegistry::Get().NameOf(field.targetType()));
}

} // namespace hf
