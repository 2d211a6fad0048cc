// Where the bytes of a binary format come from and go to.
#pragma once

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

}  // namespace Engine
