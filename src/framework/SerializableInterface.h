#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Reflection.h"
#include "framework/IAlignmentProvider.h"

namespace hf {

// A designer reference to any asset or component, used through one of its interfaces.
class SerializableInterface {
public:
    virtual ~SerializableInterface() = default;

    Ref<Object> orlinObjectReference;

    void Reflect(FieldVisitor& v) { v.Field("orlinObjectReference", orlinObjectReference); }
};

template <class T> class SerializableInterfaceOf : public SerializableInterface {
public:
    // The referenced object viewed as T (cached), or none when nothing is referenced.
    T* GetInterface() {
        if (T* cached = m_InterfaceReference.Get())
            return cached;
        Object* object = orlinObjectReference.Get();
        if (!object)
            return nullptr;
        auto* serializable = dynamic_cast<ISerializableInterface*>(object);
        if (!serializable)
            throw InvalidCastError("Unable to cast object of type '" + object->ToString() +
                                   "' to type 'ISerializableInterface'.");
        T* typed = dynamic_cast<T*>(serializable);
        if (!typed)
            throw InvalidCastError("Unable to cast object of type '" + object->ToString() +
                                   "' to the interface.");
        m_InterfaceReference.Reset(typed);
        return typed;
    }

private:
    Ref<T> m_InterfaceReference;
};

class SerializableIAlignmentProvider : public SerializableInterfaceOf<IAlignmentProvider> {};

} // namespace hf
