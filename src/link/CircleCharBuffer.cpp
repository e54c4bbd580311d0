/*
 * Queues received bytes between a read and a write index that start again from 0 together.
 */
#include "link/CircleCharBuffer.h"

#include "link/LinkState.h"

void TCircleCharBuffer::Clear()
{
    readIndex_ = 0;
    writeIndex_ = 0;
    RxPos = 0;
}

Byte TCircleCharBuffer::GetByte()
{
    if (IsEmpty())
        return 0;
    return store_[readIndex_++];
}

void TCircleCharBuffer::PutByte(Byte b)
{
    store_[writeIndex_] = b;
    // The byte just stored is dropped too, along with those still unread.
    if (writeIndex_ == 255)
        Clear();
    else
        ++writeIndex_;
}

void TCircleCharBuffer::PutBlock(const Byte *p, int n)
{
    for (int i = 0; i < n; ++i)
        PutByte(p[i]);
}
