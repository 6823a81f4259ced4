#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace hf {

// Where the run's report goes: "-" for standard output, or a file opened (created or
// emptied) as the run starts, so that a place that cannot be written is refused before
// the first frame rather than found out after the whole run.
class ReportFile {
public:
    explicit ReportFile(std::string path);

    bool isOpen() const { return m_File != nullptr; }
    // Why the open or the write failed: "<path>: cannot write the report (<reason>)".
    const std::string& error() const { return m_Error; }

    // Writes `text` and closes the file (standard output stays open); false unless every
    // byte reached it.
    bool Write(std::string_view text);

private:
    void Fail();

    struct Closer {
        void operator()(std::FILE* file) const;
    };
    std::string m_Path;
    std::unique_ptr<std::FILE, Closer> m_File;
    std::string m_Error;
};

} // namespace hf
