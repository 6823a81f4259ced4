/*
 * Chooses and creates the folder for the game's data and reads and writes whole files in it. A
 * write goes to a temporary file beside the target, is flushed to disk, and then renamed over the
 * target, so a reader finds either the old contents or the new, not a mixture. Failed writes throw
 * with the system's error text, while a failed load is reported as false.
 */
#include "engine/storage/DataFolder.h"

#include "engine/assets/DataFile.h"
#include "engine/assets/LoadError.h"
#include "engine/core/Errors.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hf {
namespace {

// Closes a POSIX descriptor on every path out of a scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_Fd(fd) {}
    // A copy would close the same descriptor number twice.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    int get() const { return m_Fd; }
    // Closes now, reporting the error a delayed write may only show here.
    bool Close() {
        int fd = m_Fd;
        // Cleared before closing so the destructor does not close the number again, when it may
        // already belong to another file.
        m_Fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_Fd;
};

// The message is built from errno, so callers must keep the failing call's value intact until
// here.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path) {
    throw InvalidOperationError("Cannot " + what + " " + path.string() + ": " + std::strerror(errno));
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // write() may accept only part of the data: if it takes 4 of 10 bytes, the loop goes on
        // with the remaining 6. A call interrupted by a signal is repeated.
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is not an error.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

} // namespace

std::filesystem::path DataFolder::Default() {
    // A relative XDG_DATA_HOME is ignored and the next choice is tried.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "holdfast";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "holdfast";
    return std::filesystem::current_path() / "holdfast-data";
}

std::filesystem::path DataFolder::Ensure(const std::filesystem::path& folder) {
    std::error_code ec;
    bool created = std::filesystem::create_directories(folder, ec);
    if (ec)
        throw InvalidOperationError("Cannot create the data folder " + folder.string() + ": " + ec.message());
    // Only a newly created folder is made private to its owner; the permissions of an existing one
    // are left as they are.
    if (created)
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    return folder;
}

void DataFolder::WriteFileAtomically(const std::filesystem::path& file, const std::string& contents) {
    std::filesystem::path temporary = file;
    // Staying in the target's folder keeps the rename within one directory.
    temporary += ".tmp";
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.get() < 0)
        Fail("create", temporary);
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    bool written = WriteAll(fd.get(), contents.data(), contents.size()) && ::fsync(fd.get()) == 0;
    // Close() comes first in the test so that it runs even when writing has failed.
    if (!fd.Close() || !written) {
        // unlink() may overwrite errno, so the original error is saved for the message.
        int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        Fail("write", temporary);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        Fail("replace", file);
    }
    SyncFolder(file.parent_path());
}

bool DataFolder::ReadFile(const std::filesystem::path& file, std::string& contents, std::size_t maxBytes) {
    try {
        // Read() throws before the assignment happens, so a failed load leaves the caller's
        // contents unchanged. Exceptions other than LoadError pass through.
        contents = DataFile::Read(file, file.string(), maxBytes);
        return true;
    } catch (const LoadError&) {
        return false;
    }
}

} // namespace hf
