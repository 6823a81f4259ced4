#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

namespace hf {

// A component of which one instance is registered at a time, reached through the static
// `instance`. A duplicate created while one is registered destroys its own object.
template <class T> class Singleton : public Component {
public:
    // The registered instance; dereferencing it once destroyed raises an error.
    static const Ref<T>& instance() { return s_Instance; }
    // Set and not destroyed.
    static bool instanceExists() { return static_cast<bool>(s_Instance); }

protected:
    // Subclasses that extend these call the base first (Awake) or as part of their own
    // clean-up (OnDestroy), so the registration rules always hold.
    void Awake() override {
        if (instanceExists()) {
            Destroy(sceneObject());
            return;
        }
        s_Instance.Reset(static_cast<T*>(this));
    }

    void OnDestroy() override {
        if (s_Instance.Raw() == static_cast<T*>(this))
            s_Instance.Reset();
    }

private:
    static inline Ref<T> s_Instance;
};

// A single-instance component whose object survives scene loads.
template <class T> class PersistentSingleton : public Singleton<T> {
protected:
    void Awake() override {
        Singleton<T>::Awake();
        // Marked even when the base step has just asked for this duplicate's destruction.
        DontDestroyOnLoad(this->sceneObject());
    }
};

} // namespace hf
