#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace hf {

// A component that writes "<tag>.<Hook>" to a shared journal for every hook it receives.
// `onUpdate` lets a test act inside an update.
class Probe : public Component {
public:
    // Copies made from a template write to the shared journal, since pointers are not copied.
    static inline std::vector<std::string>* s_SharedJournal = nullptr;
    std::vector<std::string>* journal = s_SharedJournal;
    std::string tag;
    std::function<void()> onUpdate;
    bool journalUpdates = true;

    void Reflect(FieldVisitor& v) override { v.Field("tag", tag); }

    static Probe& Add(SceneObject& object, std::vector<std::string>& journal, std::string tag,
                      bool enabled = true);

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (journalUpdates)
            Note("FixedUpdate");
    }
    void Update() override {
        if (journalUpdates)
            Note("Update");
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override {
        if (journalUpdates)
            Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (journal)
            journal->push_back(tag + "." + hook);
    }
};

inline Probe& Probe::Add(SceneObject& object, std::vector<std::string>& journal, std::string tag,
                         bool enabled) {
    auto probe = std::make_unique<Probe>();
    probe->journal = &journal;
    probe->tag = std::move(tag);
    probe->SetEnabled(enabled);
    return static_cast<Probe&>(object.AddComponent(std::move(probe)));
}

} // namespace hf
