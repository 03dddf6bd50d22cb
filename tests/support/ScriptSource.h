#pragma once
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/ScriptReader.h"

// A script held in memory for a ScriptReader: hands out `text` at most `chunk`
// bytes a read (so lines straddle reads), then the end, or a read error (EIO)
// when `failAtEnd`.
inline engine::ScriptReader::Source ScriptSource(std::string text, std::size_t chunk, bool failAtEnd = false) {
    return [text = std::move(text), chunk, failAtEnd, at = std::size_t{0}](char* buffer, std::size_t size) mutable -> long {
        if (at == text.size()) {
            if (!failAtEnd) return 0;
            errno = EIO;
            return -1;
        }
        const std::size_t n = std::min({chunk, size, text.size() - at});
        std::memcpy(buffer, text.data() + at, n);
        at += n;
        return static_cast<long>(n);
    };
}
