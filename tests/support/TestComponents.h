#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/EventList.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace hf {

enum class TestMode { Calm = 0, Angry = 1, Asleep = 2 };

struct TestSettings {
    float weight = 1.0f;
    std::vector<std::int32_t> values;
    void Reflect(FieldVisitor& v) {
        v.Field("weight", weight);
        v.Field("values", values, {0, 100});
    }
};

// A record an event passes on to the methods wired to it.
struct TestRecord {
    std::int32_t value = 0;
};

class TestData : public Asset {
public:
    std::string title = "untitled";
    std::int32_t level = 0;
    void Reflect(FieldVisitor& v) override {
        v.Field("title", title);
        v.Field("level", level);
    }
};

// A component with one field of every kind the loader and the copier handle.
class Holder : public Component {
public:
    std::int32_t count = 3;
    float speed = 1.5f;
    std::string label = "default";
    std::uint32_t mask = 0;
    Color tint = Color::White();
    Vector3 offset{0.0f};
    TestMode mode = TestMode::Calm;
    TestSettings settings;
    Ref<SceneObject> target;
    Ref<Holder> other;
    std::vector<Ref<Holder>> others;
    Ref<TestData> data;
    EventList<> onFire;
    EventList<TestRecord> onRecord;
    std::int32_t runtimeOnly = 0; // not reflected: a copy starts from the default

    void Reflect(FieldVisitor& v) override {
        v.Field("count", count, {0, 1000});
        v.Field("speed", speed, {0, 10});
        v.Field("label", label);
        v.Field("mask", mask);
        v.Field("tint", tint);
        v.Field("offset", offset, {-5, 5});
        v.Field("mode", mode);
        v.Field("settings", settings);
        v.Field("target", target);
        v.Field("other", other);
        v.Field("others", others);
        v.Field("data", data);
        v.Field("onFire", onFire);
        v.Field("onRecord", onRecord);
    }
};

class Counter : public Component {
public:
    std::int32_t hits = 0;
    float lastAmount = 0.0f;
    void Increment() { ++hits; }
    void Add(float amount) {
        lastAmount = amount;
        ++hits;
    }
    void Record(const TestRecord& record) {
        lastAmount = static_cast<float>(record.value);
        ++hits;
    }
};

// Registers the types above under the names the fixture files use.
void RegisterTestTypes();

} // namespace hf

HF_ENUM_NAMES(hf::TestMode, {0, "Calm"}, {1, "Angry"}, {2, "Asleep"});
