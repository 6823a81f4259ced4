#pragma once

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "framework/Pool.h"

namespace hf {

namespace detail {
inline SceneObject& ObjectOf(const Ref<SceneObject>& e) {
    return *e;
}
template <class T> SceneObject& ObjectOf(const Ref<T>& e) {
    return e->sceneObject();
}
} // namespace detail

// A pool of scene things whose objects are active only while handed out: handing out
// activates (after the reset has run), returning deactivates, and a new element is
// deactivated at once.
template <class E> class ActivatingPool : public Pool<E> {
public:
    using typename Pool<E>::Factory;
    using typename Pool<E>::Action;

    ActivatingPool(Factory factory, Action reset = nullptr, int initialCapacity = 0)
        : Pool<E>(std::move(factory), std::move(reset), 0) {
        // Grown here, not by the base, so the new elements are deactivated too.
        if (initialCapacity >= 1)
            this->Grow(initialCapacity);
    }
    ActivatingPool(Factory factory, int initialCapacity)
        : ActivatingPool(std::move(factory), nullptr, initialCapacity) {}

    using Pool<E>::Get;
    E Get(const Action& resetOverride) override {
        E element = Pool<E>::Get(resetOverride);
        detail::ObjectOf(element).SetActive(true);
        return element;
    }

protected:
    void ReturnToPoolInternal(E element) override {
        detail::ObjectOf(element).SetActive(false);
        Pool<E>::ReturnToPoolInternal(std::move(element));
    }

    E AddNewElement() override {
        E element = Pool<E>::AddNewElement();
        if (element)
            detail::ObjectOf(element).SetActive(false);
        return element;
    }
};

template <class T> using ComponentPool = ActivatingPool<Ref<T>>;
using SceneObjectPool = ActivatingPool<Ref<SceneObject>>;

// A pool that fills itself with copies of a template, running `initialize` on each new copy.
template <class Base, class Template> class PrefabPool : public Base {
public:
    using Element = decltype(std::declval<Base&>().Get());
    using typename Base::Action;

    PrefabPool(Ref<Template> prefab, Action initialize = nullptr, Action reset = nullptr,
               int initialCapacity = 0)
        : Base(&Base::DummyFactory, std::move(reset), 0), m_Prefab(std::move(prefab)),
          m_Initialize(std::move(initialize)) {
        this->m_Factory = [this] { return MakeCopy(); };
        if (initialCapacity >= 1)
            this->Grow(initialCapacity);
    }
    PrefabPool(Ref<Template> prefab, int initialCapacity)
        : PrefabPool(std::move(prefab), nullptr, nullptr, initialCapacity) {}

    const Ref<Template>& prefab() const { return m_Prefab; }

private:
    Element MakeCopy() {
        if (!m_Prefab)
            return Element{};
        Element copy(&Instantiate(*m_Prefab));
        if (m_Initialize)
            m_Initialize(copy);
        return copy;
    }

    const Ref<Template> m_Prefab;
    const Action m_Initialize;
};

template <class T> using AutoComponentPrefabPool = PrefabPool<ComponentPool<T>, T>;
using AutoSceneObjectPrefabPool = PrefabPool<SceneObjectPool, SceneObject>;

} // namespace hf
