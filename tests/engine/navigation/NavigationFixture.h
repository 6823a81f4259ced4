/*
 * Builds a small level in code for each navigation test. A test places ground and walls first,
 * then calls the build step, which bakes the sources in the scene into the mesh held by the shared
 * navigation system. Agents and obstacles can be added afterwards, and the returned references let
 * a test adjust each component.
 */
#pragma once

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <string>

namespace hf {

// An engine with navigation, and builders for small levels made in code.
class NavigationFixture : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the system below is added to its engine.
        EngineTest::SetUp();
        RegisterNavigationTypes();
        nav = &engine->AddSystem<NavigationSystem>();
    }

    // A flat walkable rectangle with its centre at `center`, `sx` by `sz` units.
    NavMeshSource& Ground(const Vector3& center, float sx, float sz, const std::string& area = "Walkable") {
        SceneObject& o = scene().CreateObject("Ground");
        o.transform().SetPosition(center);
        auto& s = o.AddComponent<NavMeshSource>();
        s.size = Vector3(sx, 0.0f, sz);
        s.area = area;
        return s;
    }
    // An unwalkable block standing on the ground.
    NavMeshSource& Wall(const Vector3& center, const Vector3& size) {
        SceneObject& o = scene().CreateObject("Wall");
        o.transform().SetPosition(center);
        auto& s = o.AddComponent<NavMeshSource>();
        s.shape = NavMeshSourceShape::Box;
        s.size = size;
        s.walkable = false;
        return s;
    }
    NavMeshAgent& Agent(const Vector3& position, float speed = 3.5f) {
        SceneObject& o = scene().CreateObject("Agent");
        // Placed before the agent is added, so the component never exists at the object's initial
        // position.
        o.transform().SetPosition(position);
        auto& a = o.AddComponent<NavMeshAgent>();
        a.speed = speed;
        return a;
    }
    NavMeshObstacle& Obstacle(const Vector3& center, const Vector3& size) {
        SceneObject& o = scene().CreateObject("Obstacle");
        o.transform().SetPosition(center);
        auto& ob = o.AddComponent<NavMeshObstacle>();
        ob.size = size;
        return ob;
    }
    void Build() {
        nav->Build(scene());
        // A failure here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(nav->hasMesh());
    }
    // Distance on the ground plane, ignoring height: (0, 5, 0) to (3, 1, 4) gives 5.
    static float Flat(const Vector3& a, const Vector3& b) {
        return glm::length(Vector2(a.x - b.x, a.z - b.z));
    }

    // Belongs to the current engine, so a test that starts another must assign it again.
    NavigationSystem* nav = nullptr;
};

} // namespace hf
