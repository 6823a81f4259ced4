#include "app/ReportFile.h"

#include <cerrno>
#include <cstring>

namespace hf {

void ReportFile::Closer::operator()(std::FILE* file) const {
    if (file != stdout)
        std::fclose(file);
}

ReportFile::ReportFile(std::string path) : m_Path(std::move(path)) {
    m_File.reset(m_Path == "-" ? stdout : std::fopen(m_Path.c_str(), "w"));
    if (!m_File)
        Fail();
}

bool ReportFile::Write(std::string_view text) {
    if (!m_File)
        return false;
    errno = 0;
    bool written = std::fwrite(text.data(), 1, text.size(), m_File.get()) == text.size();
    // A full disk often shows only when the buffer is flushed or the file closed.
    written = std::fflush(m_File.get()) == 0 && written;
    std::FILE* file = m_File.release();
    if (file != stdout)
        written = std::fclose(file) == 0 && written;
    if (!written)
        Fail();
    return written;
}

void ReportFile::Fail() {
    m_Error = m_Path + ": cannot write the report";
    if (errno != 0)
        m_Error += std::string(" (") + std::strerror(errno) + ")";
}

} // namespace hf
