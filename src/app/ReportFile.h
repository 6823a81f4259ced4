#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace hf {

// Where the run's report goes: "-" for standard output, or a file opened (created or
// emptied) as the run starts, so that a place that cannot be written is refused before
// the first frame rather than found out after the whole run.
class ReportFile {
public:
    explicit ReportFile(std::string path);
    // A run that ends without its report (a scene that cannot load) leaves no empty file behind.
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    bool isOpen() const { return m_Out != nullptr; }
    // Why the open or the write failed: "<path>: cannot write the report (<reason>)".
    const std::string& error() const { return m_Error; }

    // Writes `text` and closes the file (standard output stays open); false unless every
    // byte reached it.
    bool Write(std::string_view text);

private:
    void Fail();

    std::string m_Path;
    std::ofstream m_File;
    std::ostream* m_Out = nullptr; // the file or standard output; null once written
    std::string m_Error;
};

} // namespace hf
