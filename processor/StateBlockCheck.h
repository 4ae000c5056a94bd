#pragma once

#include <cstddef>

/** Checks a host state block before the framework's value-tree reader sees it.

    That reader trusts every count in the stream: a few hostile bytes can make it reserve
    gigabytes, loop for minutes or recurse until the stack runs out. This check walks the same
    stream form within bounds: a size far above any real state, no count larger than the
    bytes left, at most a root and its children, and only the value types a state holds
    (strings, bools and plain numbers). Every block the plug-in writes passes.
*/
namespace StateBlockCheck
{
    constexpr size_t maxStateBytes = 4 * 1024 * 1024;
    constexpr int maxDepth = 1; // the root is depth 0, its pads depth 1

    bool isReadable (const void* data, size_t sizeInBytes);
}
