/*
 * Walks a value-tree stream byte by byte, without building anything, to tell whether it is well
 * formed and small enough. isReadable bounds the block's size and starts a StreamWalker at depth
 * 0. tree reads a type name, a property count and each name and value, then a child count, and
 * recurses for each child. Every read goes through byte, skip, string or compressedInt, each of
 * which fails instead of passing the end of the block.
 */
#include "StateBlockCheck.h"

#include <cstdint>
#include <cstring>

namespace StateBlockCheck
{
namespace
{
    // Value markers of the framework's var stream form.
    enum Marker : uint8_t { markerInt = 1, markerTrue = 2, markerFalse = 3, markerDouble = 4,
                            markerString = 5, markerInt64 = 6 };

    class StreamWalker
    {
    public:
        StreamWalker (const uint8_t* d, size_t s) : data (d), size (s) {}

        bool tree (int depth)
        {
            size_t typeLength = 0;

            // Past maxDepth the walk stops, so a depth-1 pad that declares any child fails. A tree
            // also needs a non-empty type name.
            if (depth > maxDepth || ! string (typeLength) || typeLength == 0)
                return false;

            int numProperties = 0;

            if (! count (numProperties))
                return false;

            for (int i = 0; i < numProperties; ++i)
            {
                size_t nameLength = 0;

                // Every property needs a non-empty name followed by an accepted value.
                if (! string (nameLength) || nameLength == 0 || ! value())
                    return false;
            }

            int numChildren = 0;

            if (! count (numChildren))
                return false;

            // The first child that fails fails the whole tree.
            for (int i = 0; i < numChildren; ++i)
                if (! tree (depth + 1))
                    return false;

            return true;
        }

    private:
        size_t left() const noexcept { return size - position; }

        bool byte (uint8_t& result)
        {
            if (left() < 1)
                return false;

            result = data[position++];
            return true;
        }

        bool skip (size_t numBytes)
        {
            if (left() < numBytes)
                return false;

            position += numBytes;
            return true;
        }

        // A null-terminated string that ends inside the block.
        bool string (size_t& length)
        {
            // With no bytes left, memchr searches nothing and returns nullptr, so the read fails.
            auto* end = static_cast<const uint8_t*> (std::memchr (data + position, 0, left()));

            if (end == nullptr)
                return false;

            length = (size_t) (end - (data + position));
            position += length + 1;
            return true;
        }

        bool compressedInt (int64_t& result)
        {
            uint8_t sizeByte = 0;

            if (! byte (sizeByte))
                return false;

            // Bit 7 of the size byte is the sign, and the low bits give how many little-endian
            // magnitude bytes follow.
            auto numBytes = (size_t) (sizeByte & 0x7f);

            if (numBytes > 4 || left() < numBytes)
                return false;

            uint32_t magnitude = 0;

            for (size_t i = 0; i < numBytes; ++i)
                magnitude |= (uint32_t) data[position + i] << (8 * i);

            position += numBytes;
            // For example, bytes 0x82 0x10 0x01 give two bytes, magnitude 0x0110 = 272, and the
            // sign bit makes it -272.
            result = (sizeByte & 0x80) != 0 ? -(int64_t) magnitude : (int64_t) magnitude;
            return true;
        }

        // A count of items that each take at least one byte: never more than the bytes left.
        bool count (int& result)
        {
            int64_t value = 0;

            // Bounding a count by the bytes left keeps a loop over its items from running longer
            // than the block could hold.
            if (! compressedInt (value) || value < 0 || (uint64_t) value > left())
                return false;

            result = (int) value;
            return true;
        }

        bool value()
        {
            int64_t numBytes = 0;

            // The value's stated byte length must fit in the block; it counts the marker byte and
            // the payload.
            if (! compressedInt (numBytes) || numBytes < 0 || (uint64_t) numBytes > left())
                return false;

            if (numBytes == 0)
                return true; // an empty var

            uint8_t marker = 0;
            // numBytes is at least 1 and no more than the bytes left, so this read succeeds.
            byte (marker);
            auto payload = (size_t) numBytes - 1;

            switch (marker)
            {
                case markerTrue:
                // The stated length must match the marker exactly, for example 5 bytes for an int:
                // a marker and 4 payload bytes.
                case markerFalse:   return payload == 0;
                case markerInt:     return payload == 4 && skip (4);
                case markerDouble:
                case markerInt64:   return payload == 8 && skip (8);
                // A string's payload is skipped whole, terminator included, with no check of its
                // text.
                case markerString:  return skip (payload);
                default:            return false; // arrays, binary data and objects have no place here
            }
        }

        const uint8_t* data;
        size_t size;
        size_t position = 0;
    };
}

bool isReadable (const void* data, size_t sizeInBytes)
{
    // A null, empty or oversized block is refused before any byte is read.
    if (data == nullptr || sizeInBytes == 0 || sizeInBytes > maxStateBytes)
        return false;

    StreamWalker walker (static_cast<const uint8_t*> (data), sizeInBytes);
    // Only the root's own validity is checked, so bytes after the tree do not cause a refusal.
    return walker.tree (0);
}
}
