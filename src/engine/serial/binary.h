// Where the bytes of a binary format come from and go to.
#pragma once

#include <cstring>

#include "engine/core/error.h"
#include "engine/core/files.h"

namespace Engine {

class BinaryReader {
public:
    virtual ~BinaryReader() = default;
    /// Fills all of `data`, or throws `DataError`.
    virtual void ReadBytes(void* data, int bytes) = 0;
};

class BinaryWriter {
public:
    virtual ~BinaryWriter() = default;
    virtual void WriteBytes(const void* data, int bytes) = 0;
};

/// Reads bytes that are already in memory, from the front. It does not own them.
class ByteReader final : public BinaryReader {
public:
    explicit ByteReader(ByteView bytes) : bytes(bytes) {}

    void ReadBytes(void* data, int count) override {
        if (count < 0 || static_cast<size_t>(count) > Remaining()) {
            throw DataError("the data ends after {} bytes", bytes.size());
        }
        if (count > 0) {
            std::memcpy(data, bytes.data() + position, count);
        }
        position += count;
    }

    size_t Position() const { return position; }
    size_t Remaining() const { return bytes.size() - position; }

private:
    ByteView bytes;
    size_t position = 0;
};

}  // namespace Engine
