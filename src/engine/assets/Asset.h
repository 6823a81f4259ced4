#pragma once

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <string>

namespace hf {

// Designer data loaded once by path and shared read-only: configurations, libraries,
// materials, mixers. Assets live for the whole run.
class Asset : public Object {
public:
    const std::string& path() const { return m_Path; }
    virtual void Reflect(FieldVisitor&) {}
    // Called once every field has been read and every reference resolved.
    virtual void OnLoaded() {}
    std::string ToString() const override { return m_Path; }

private:
    friend class AssetDatabase;
    std::string m_Path;
};

} // namespace hf
