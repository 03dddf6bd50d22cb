#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/RegularFile.h"

namespace engine {

// A regular file's bytes mapped read-only into memory instead of read into a buffer: nothing is
// zeroed or copied, and the pages come from the system's file cache as they are first touched. For
// large files read whole and let go soon, such as kept pictures copied into a texture. It is looked
// at as RegularFile looks (never a FIFO or a device, at most a bound). The bytes are those of the
// file as opened; its writers must replace it (write aside, rename) rather than cut it short in
// place. It owns the mapping, released when it goes.
class MappedFile {
public:
    using Status = RegularFile::ReadResult::Status;

    // The whole file when it is a regular file of at most `maxBytes`.
    static MappedFile Open(const std::string& path, std::size_t maxBytes);

    MappedFile() = default;
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    Status status() const { return status_; }
    std::string_view Bytes() const { return {data_, size_}; }

private:
    void Release();

    Status status_ = Status::Missing;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine
