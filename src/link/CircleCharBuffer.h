#pragma once

#include <array>

#include "shared/Types.h"

// The receive ring. It never wraps on writing: the byte stored at index 255
// empties the ring instead, and with it restarts the reply assembly.
class TCircleCharBuffer {
public:
    // Empties the ring and restarts the reply assembly (RxPos := 0).
    void Clear();
    bool IsEmpty() const { return readIndex_ == writeIndex_; }
    // The oldest byte; 0 when the ring is empty.
    Byte GetByte();
    void PutByte(Byte b);
    void PutBlock(const Byte *p, int n);

    Byte ReadIndex() const { return readIndex_; }
    Byte WriteIndex() const { return writeIndex_; }

private:
    std::array<Byte, 256> store_{};
    Byte readIndex_ = 0;
    Byte writeIndex_ = 0;
};
