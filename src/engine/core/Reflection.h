#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace hf {

class FieldVisitor;
class EventListBase;

// Type-erased views of the generic field kinds, so one visitor serves every type.
class IRefField {
public:
    virtual ~IRefField() = default;
    // The target, or null when unset or destroyed.
    virtual Object* target() const = 0;
    // False (and nothing changes) when the object is not of the field's type.
    virtual bool SetTarget(Object* object) = 0;
    // A setter that stays valid after this view is gone (for references resolved later).
    virtual std::function<bool(Object*)> Binder() = 0;
    virtual const std::type_info& targetType() const = 0;
};

class IListField {
public:
    virtual ~IListField() = default;
    virtual size_t size() const = 0;
    virtual void Resize(size_t count) = 0;
    virtual void VisitElement(size_t index, FieldVisitor& visitor) = 0;
    // A list that may be absent altogether (std::optional<std::vector<T>>) reads as empty
    // while absent; Resize makes it present.
    virtual bool absent() const { return false; }
};

class IRecordField {
public:
    virtual ~IRecordField() = default;
    virtual void Reflect(FieldVisitor& visitor) = 0;
};

struct EnumName {
    int value;
    const char* name;
};

class IEnumField {
public:
    virtual ~IEnumField() = default;
    virtual int Get() const = 0;
    virtual void Set(int value) = 0;
    virtual std::span<const EnumName> names() const = 0;
};

// Names of an enumeration's values, for data files and the inspector. Declare with HF_ENUM_NAMES.
template <class E> struct EnumTraits {
    static std::span<const EnumName> Names() { return {}; }
};

#define HF_ENUM_NAMES(Type, ...)                                                                             \
    template <> struct hf::EnumTraits<Type> {                                                                \
        static std::span<const hf::EnumName> Names() {                                                       \
            static const hf::EnumName names[] = {__VA_ARGS__};                                               \
            return names;                                                                                    \
        }                                                                                                    \
    }

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptionalVector : std::false_type {};
template <class T, class A> struct IsOptionalVector<std::optional<std::vector<T, A>>> : std::true_type {};

template <class T>
concept ReflectableRecord = requires(T& t, FieldVisitor& v) {
    t.Reflect(v);
};

// The values a designer number may take, both ends included. A type states it once,
// where it lists the field: `v.Field("radius", radius, {0.0, 100.0})`. Loading rejects
// numbers outside it; for vectors and lists it holds for every component.
struct FieldRange {
    double min;
    double max;

    constexpr bool Contains(double value) const { return value >= min && value <= max; }
};

// Ranges many designer numbers share.
inline constexpr FieldRange k_FractionRange{0.0, 1.0};    // alphas, fill amounts, blends
inline constexpr FieldRange k_SecondsRange{0.0, 86400.0}; // durations and delays, up to a day
inline constexpr FieldRange k_LengthRange{0.0, 1.0e5};    // sizes, radii and distances in metres
inline constexpr FieldRange k_SpeedRange{0.0, 1.0e4};     // metres (or units) per second

template <class T>
concept RangedNumber = std::same_as<T, std::int32_t> || std::same_as<T, std::uint32_t> ||
    std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Vector4>;

// Walks the designer fields of a component, asset or record. Each type lists its fields
// once, in declaration order, with `visitor.Field("name", member)`; loading from data
// files, copying templates and the inspector all go through that one list.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(std::string_view name, bool& value) = 0;
    virtual void Visit(std::string_view name, std::int32_t& value) = 0;
    virtual void Visit(std::string_view name, std::uint32_t& value) = 0;
    virtual void Visit(std::string_view name, float& value) = 0;
    virtual void Visit(std::string_view name, double& value) = 0;
    virtual void Visit(std::string_view name, std::string& value) = 0;
    virtual void Visit(std::string_view name, Vector2& value) = 0;
    virtual void Visit(std::string_view name, Vector3& value) = 0;
    virtual void Visit(std::string_view name, Vector4& value) = 0;
    virtual void Visit(std::string_view name, Quaternion& value) = 0;
    virtual void Visit(std::string_view name, Color& value) = 0;
    virtual void Visit(std::string_view name, IEnumField& value) = 0;
    virtual void Visit(std::string_view name, IRefField& value) = 0;
    virtual void Visit(std::string_view name, IListField& value) = 0;
    virtual void Visit(std::string_view name, IRecordField& value) = 0;
    virtual void Visit(std::string_view name, EventListBase& value) = 0;

    // Numbers with a valid range. A visitor that has no use for the range sees a plain field.
    virtual void VisitInRange(std::string_view name, std::int32_t& value, const FieldRange&) {
        Visit(name, value);
    }
    virtual void VisitInRange(std::string_view name, std::uint32_t& value, const FieldRange&) {
        Visit(name, value);
    }
    virtual void VisitInRange(std::string_view name, float& value, const FieldRange&) { Visit(name, value); }
    virtual void VisitInRange(std::string_view name, double& value, const FieldRange&) { Visit(name, value); }
    virtual void VisitInRange(std::string_view name, Vector2& value, const FieldRange&) {
        Visit(name, value);
    }
    virtual void VisitInRange(std::string_view name, Vector3& value, const FieldRange&) {
        Visit(name, value);
    }
    virtual void VisitInRange(std::string_view name, Vector4& value, const FieldRange&) {
        Visit(name, value);
    }

    template <class T> void Field(std::string_view name, T& value);
    // A number, vector of numbers or list of either, each component within `range`.
    template <class T> void Field(std::string_view name, T& value, const FieldRange& range);
};

namespace detail {

template <class T> class RefField final : public IRefField {
public:
    explicit RefField(Ref<T>& ref) : m_Ref(&ref) {}
    Object* target() const override {
        T* p = m_Ref->Get();
        return p ? const_cast<Object*>(AsObject(p)) : nullptr;
    }
    bool SetTarget(Object* object) override { return Assign(m_Ref, object); }
    std::function<bool(Object*)> Binder() override {
        return [ref = m_Ref](Object* object) { return Assign(ref, object); };
    }
    const std::type_info& targetType() const override { return typeid(T); }

private:
    static bool Assign(Ref<T>* ref, Object* object) {
        if (!object) {
            ref->Reset();
            return true;
        }
        T* typed = dynamic_cast<T*>(object);
        if (!typed)
            return false;
        ref->Reset(typed);
        return true;
    }
    Ref<T>* m_Ref;
};

template <class T> class ListField final : public IListField {
public:
    explicit ListField(std::vector<T>& list, const FieldRange* range = nullptr)
        : m_List(&list), m_Range(range) {}
    size_t size() const override { return m_List->size(); }
    void Resize(size_t count) override { m_List->resize(count); }
    void VisitElement(size_t index, FieldVisitor& visitor) override {
        if constexpr (RangedNumber<T>) {
            if (m_Range) {
                visitor.Field("", (*m_List)[index], *m_Range);
                return;
            }
        }
        visitor.Field("", (*m_List)[index]);
    }

private:
    std::vector<T>* m_List;
    const FieldRange* m_Range; // every element's, when the list has one
};

template <class T> class OptionalListField final : public IListField {
public:
    explicit OptionalListField(std::optional<std::vector<T>>& list) : m_List(&list) {}
    size_t size() const override { return *m_List ? (*m_List)->size() : 0; }
    void Resize(size_t count) override {
        if (!*m_List)
            m_List->emplace();
        (*m_List)->resize(count);
    }
    void VisitElement(size_t index, FieldVisitor& visitor) override { visitor.Field("", (**m_List)[index]); }
    bool absent() const override { return !m_List->has_value(); }

private:
    std::optional<std::vector<T>>* m_List;
};

template <class T> class RecordField final : public IRecordField {
public:
    explicit RecordField(T& record) : m_Record(&record) {}
    void Reflect(FieldVisitor& visitor) override { m_Record->Reflect(visitor); }

private:
    T* m_Record;
};

template <class E> class EnumField final : public IEnumField {
public:
    explicit EnumField(E& value) : m_Value(&value) {}
    int Get() const override { return static_cast<int>(*m_Value); }
    void Set(int value) override { *m_Value = static_cast<E>(value); }
    std::span<const EnumName> names() const override { return EnumTraits<E>::Names(); }

private:
    E* m_Value;
};

} // namespace detail

template <class T> void FieldVisitor::Field(std::string_view name, T& value) {
    static_assert(!std::is_same_v<T, std::vector<bool>>, "std::vector<bool> cannot be reflected");
    if constexpr (IsRef<T>::value) {
        detail::RefField field(value);
        Visit(name, static_cast<IRefField&>(field));
    } else if constexpr (IsVector<T>::value) {
        detail::ListField field(value);
        Visit(name, static_cast<IListField&>(field));
    } else if constexpr (IsOptionalVector<T>::value) {
        detail::OptionalListField field(value);
        Visit(name, static_cast<IListField&>(field));
    } else if constexpr (std::is_enum_v<T>) {
        detail::EnumField field(value);
        Visit(name, static_cast<IEnumField&>(field));
    } else if constexpr (std::derived_from<T, EventListBase>) {
        Visit(name, static_cast<EventListBase&>(value));
    } else if constexpr (ReflectableRecord<T>) {
        detail::RecordField field(value);
        Visit(name, static_cast<IRecordField&>(field));
    } else {
        Visit(name, value);
    }
}

template <class T> void FieldVisitor::Field(std::string_view name, T& value, const FieldRange& range) {
    if constexpr (IsVector<T>::value) {
        static_assert(RangedNumber<typename T::value_type>, "only lists of numbers or vectors take a range");
        detail::ListField field(value, &range);
        Visit(name, static_cast<IListField&>(field));
    } else {
        static_assert(RangedNumber<T>, "only numbers and vectors of numbers take a range");
        VisitInRange(name, value, range);
    }
}

} // namespace hf
