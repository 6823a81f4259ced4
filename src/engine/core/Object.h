#pragma once

#include <memory>
#include <string>

namespace hf {

class Lifecycle;

// Shared between an object and every reference to it, so references can tell when
// the object is gone without owning it.
struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref<T> can point at: scene objects, components and assets.
class Object {
public:
    Object() : m_Life(std::make_shared<LifeToken>()) {}
    virtual ~Object() { m_Life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once destruction has completed; the memory may still exist until the end of the frame.
    bool IsAlive() const noexcept { return m_Life->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const noexcept { return m_Life; }

    // Text used in error messages and logs.
    virtual std::string ToString() const { return "Object"; }

protected:
    void MarkDestroyed() noexcept { m_Life->alive = false; }

private:
    friend class Lifecycle;
    std::shared_ptr<LifeToken> m_Life;
};

} // namespace hf
