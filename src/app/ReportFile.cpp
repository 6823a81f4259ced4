/*
 * Claims the report's destination in the constructor and fills it with a single Write. m_Out
 * carries the state: set while a report is still owed, null after a failed open or after Write.
 * The destructor deletes the file only while m_Out still points at it.
 */
#include "app/ReportFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace hf {

ReportFile::ReportFile(std::string path) : m_Path(std::move(path)) {
    if (m_Path == "-") {
        m_Out = &std::cout;
        return;
    }
    // Cleared first, so that Fail adds no reason left over from an earlier call.
    errno = 0;
    m_File.open(m_Path, std::ios::out | std::ios::trunc);
    if (m_File)
        m_Out = &m_File;
    else
        Fail();
}

ReportFile::~ReportFile() {
    if (m_Out == &m_File) {
        m_File.close();
        std::remove(m_Path.c_str());
    }
}

bool ReportFile::Write(std::string_view text) {
    if (!m_Out)
        return false;
    errno = 0;
    // A full disk often shows only when the buffer is flushed or the file closed.
    m_Out->write(text.data(), static_cast<std::streamsize>(text.size()));
    m_Out->flush();
    if (m_Out == &m_File)
        m_File.close();
    const bool written = !m_Out->fail();
    // From here a second Write returns false and the destructor keeps the file.
    m_Out = nullptr;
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
