#include "engine/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace engine {

MappedFile MappedFile::Open(const std::string& path, std::size_t maxBytes) {
    MappedFile file;
    // Look before opening: opening a device or a FIFO can block or have effects of its own.
    switch (RegularFile::Kind(path)) {
        case RegularFile::Entry::Missing: return file;
        case RegularFile::Entry::Other: file.status_ = Status::NotAFile; return file;
        case RegularFile::Entry::File: break;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        file.status_ = Status::Failed;
        return file;
    }
    struct stat info {};
    // Whatever was swapped in since the look is checked again on the open file itself.
    if (::fstat(fd, &info) != 0) file.status_ = Status::Failed;
    else if (!S_ISREG(info.st_mode)) file.status_ = Status::NotAFile;
    else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) file.status_ = Status::TooLarge;
    else if (info.st_size == 0) file.status_ = Status::Ok;  // nothing to map
    else {
        const auto size = static_cast<std::size_t>(info.st_size);
        void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data == MAP_FAILED) {
            file.status_ = Status::Failed;
        } else {
            file.status_ = Status::Ok;
            file.data_ = static_cast<const char*>(data);
            file.size_ = size;
        }
    }
    ::close(fd);
    return file;
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : status_(other.status_), data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        Release();
        status_ = other.status_;
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedFile::~MappedFile() { Release(); }

void MappedFile::Release() {
    if (data_) ::munmap(const_cast<char*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

}  // namespace engine
