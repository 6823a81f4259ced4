#pragma once

#include "engine/core/Errors.h"

#include <string>

namespace hf {

// A data file that cannot be used. The message names the file, and where it can, the
// object and the field: "scenes/Level1.json: object 'Wave 1': field
// 'spawnInstructions[2].agentConfiguration': ...".
class LoadError : public EngineError {
public:
    LoadError(std::string file, std::string problem)
        : EngineError(file + ": " + problem), m_File(std::move(file)), m_Problem(std::move(problem)) {}
    const char* KindName() const noexcept override { return "LoadError"; }
    const std::string& file() const { return m_File; }
    const std::string& problem() const { return m_Problem; }

private:
    std::string m_File;
    std::string m_Problem;
};

} // namespace hf
