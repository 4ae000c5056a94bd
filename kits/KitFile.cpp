#include "KitFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    bool isHighSurrogate (juce::juce_wchar c) { return c >= 0xd800 && c <= 0xdbff; }
    bool isLowSurrogate (juce::juce_wchar c)  { return c >= 0xdc00 && c <= 0xdfff; }

    /** The code unit of a "\uXXXX" escape starting at p (the backslash), or -1. */
    int escapedCodeUnit (juce::String::CharPointerType p)
    {
        if (*p != '\\' || *++p != 'u')
            return -1;

        int value = 0;
        for (int i = 0; i < 4; ++i)
        {
            const auto digit = juce::CharacterFunctions::getHexDigitValue (*++p);
            if (digit < 0)
                return -1;
            value = (value << 4) | digit;
        }
        return value;
    }

    /** The framework's JSON writer escapes every character past ASCII as \uXXXX, and one beyond
        the Basic Multilingual Plane (an emoji, some CJK) as two escaped UTF-16 halves, which its
        parser then reads back as two separate characters: such a path no longer names its file.
        This rewrites the escapes of non-ASCII characters inside strings as the characters
        themselves, a surrogate pair as the one character it encodes, so the text is plain UTF-8
        that any JSON reader takes. Every other escape, and everything outside strings, is
        copied unchanged. */
    juce::String unescapeNonAscii (const juce::String& json)
    {
        juce::MemoryOutputStream out ((size_t) json.getNumBytesAsUTF8());
        juce::juce_wchar openQuote = 0;

        for (auto p = json.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = *p;

            if (openQuote == 0)
            {
                if (c == '"' || c == '\'')
                    openQuote = c;
                out.appendUTF8Char (c);
                ++p;
                continue;
            }

            if (c != '\\')
            {
                if (c == openQuote)
                    openQuote = 0;
                out.appendUTF8Char (c);
                ++p;
                continue;
            }

            const auto unit = escapedCodeUnit (p);
            const auto next = unit < 0 ? -1 : escapedCodeUnit (p + 6);

            if (isHighSurrogate ((juce::juce_wchar) unit) && isLowSurrogate ((juce::juce_wchar) next))
            {
                out.appendUTF8Char (0x10000 + (((juce::juce_wchar) unit - 0xd800) << 10) + ((juce::juce_wchar) next - 0xdc00));
                p += 12;
            }
            else if (unit >= 0x80 && ! isHighSurrogate ((juce::juce_wchar) unit) && ! isLowSurrogate ((juce::juce_wchar) unit))
            {
                out.appendUTF8Char ((juce::juce_wchar) unit);
                p += 6;
            }
            else
            {
                // Any other escape: the backslash and the character it escapes, as they are.
                out.appendUTF8Char (c);
                if (! (++p).isEmpty())
                    out.appendUTF8Char (*p++);
            }
        }
        return out.toUTF8();
    }
}

juce::String KitFile::toJson (const KitData& kit)
{
    juce::Array<juce::var> samples, locks;
    for (int i = 0; i < numPads; ++i)
    {
        samples.add (kit.samples[i]);
        locks.add (i < kit.locks.size() && kit.locks[i]);
    }

    auto* object = new juce::DynamicObject();
    juce::var document (object);
    object->setProperty ("samples", samples);
    object->setProperty ("locks", locks);
    object->setProperty ("folderPath", kit.folderPath);
    if (kit.keepRoles)
        object->setProperty ("keepRoles", true);
    if (kit.dealByRole)
        object->setProperty ("dealByRole", true);
    if (kit.matchLevels)
        object->setProperty ("matchLevels", true);
    if (! PadRoles::isDefault (kit.padRoles))
    {
        juce::Array<juce::var> roles;
        for (auto role : kit.padRoles)
            roles.add (PadRoles::toText (role));
        object->setProperty ("padRoles", roles);
    }
    return unescapeNonAscii (juce::JSON::toString (document, false));
}

namespace
{
    bool writeAll (int fd, const char* data, size_t size)
    {
        while (size > 0)
        {
            const auto written = ::write (fd, data, size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            data += written;
            size -= (size_t) written;
        }
        return true;
    }

    /** A new, empty file beside `file` that no kit listing shows (hidden, not ".json"), of a
        fixed-length name so that any kit name that fits the file system fits it too; -1 when
        none could be made. */
    int createTemporarySibling (const juce::File& file, juce::File& temporary)
    {
        auto& random = juce::Random::getSystemRandom();
        for (int attempt = 0; attempt < 16; ++attempt)
        {
            temporary = file.getSiblingFile (".kit-save-" + juce::String::toHexString (random.nextInt64()).paddedLeft ('0', 16));
            const int fd = ::open (temporary.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0 || errno != EEXIST)
                return fd;
        }
        return -1;
    }

    /** Replaces a file whole, or leaves it untouched: the bytes go to a temporary file in the
        same folder, which is flushed to the disk and renamed over the file only when every
        write succeeded. A failed write (a full disk, a quota, a file-size limit) removes the
        temporary file. */
    bool replaceAtomically (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        juce::File temporary;
        const int fd = createTemporarySibling (file, temporary);
        if (fd < 0)
            return false;

        bool ok = writeAll (fd, static_cast<const char*> (bytes.getData()), bytes.getSize());
        ok = ::fsync (fd) == 0 && ok;
        ok = ::close (fd) == 0 && ok;
        ok = ok && std::rename (temporary.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0;

        if (! ok)
            ::unlink (temporary.getFullPathName().toRawUTF8());
        return ok;
    }
}

bool KitFile::write (const juce::File& file, const KitData& kit)
{
    juce::MemoryOutputStream bytes;
    bytes.writeText (toJson (kit), false, false, "\r\n");
    return replaceAtomically (file, bytes.getMemoryBlock());
}

namespace
{
    // Calls visit (c) for every character outside strings, until it returns false. The
    // framework's parser also takes single-quoted strings, so either quote opens one and only
    // the same quote closes it; otherwise a quote of the other kind could hide brackets.
    template <typename Visit>
    bool everyCharacterOutsideStrings (const juce::String& text, Visit&& visit)
    {
        juce::juce_wchar openQuote = 0;
        bool escaped = false;

        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        {
            const auto c = *p;
            if (openQuote != 0)
            {
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == openQuote)
                    openQuote = 0;
            }
            else if (c == '"' || c == '\'')
                openQuote = c;
            else if (! visit (c))
                return false;
        }
        return true;
    }
}

bool KitFile::nestingWithin (const juce::String& text, int maxDepth)
{
    int depth = 0;
    return everyCharacterOutsideStrings (text, [&depth, maxDepth] (juce::juce_wchar c)
    {
        if (c == '{' || c == '[')
            return ++depth <= maxDepth;
        if (c == '}' || c == ']')
            --depth;
        return true;
    });
}

bool KitFile::numbersWithin (const juce::String& text, int maxDigits)
{
    int digits = 0;
    return everyCharacterOutsideStrings (text, [&digits, maxDigits] (juce::juce_wchar c)
    {
        digits = juce::CharacterFunctions::isDigit (c) ? digits + 1 : 0;
        return digits <= maxDigits;
    });
}

std::optional<KitData> KitFile::parse (const juce::String& text)
{
    if (! nestingWithin (text, maxNesting) || ! numbersWithin (text, maxNumberDigits))
        return std::nullopt;

    juce::var document;
    // An array is an object to juce::var, so the test asks for the object itself.
    if (juce::JSON::parse (unescapeNonAscii (text), document).failed() || document.getDynamicObject() == nullptr)
        return std::nullopt;

    KitData kit;
    kit.folderPath = document.getProperty ("folderPath", {}).toString();
    const auto keepRoles = document.getProperty ("keepRoles", {});
    kit.keepRoles = keepRoles.isBool() && static_cast<bool> (keepRoles);
    const auto dealByRole = document.getProperty ("dealByRole", {});
    kit.dealByRole = dealByRole.isBool() && static_cast<bool> (dealByRole);
    const auto matchLevels = document.getProperty ("matchLevels", {});
    kit.matchLevels = matchLevels.isBool() && static_cast<bool> (matchLevels);
    if (const auto* roles = document.getProperty ("padRoles", {}).getArray())
        for (int i = 0; i < juce::jmin (roles->size(), numPads); ++i)
            if (roles->getReference (i).isString())
                kit.padRoles[(size_t) i] = PadRoles::fromText (roles->getReference (i).toString(), kit.padRoles[(size_t) i]);

    const auto* samples = document.getProperty ("samples", {}).getArray();
    const auto* locks = document.getProperty ("locks", {}).getArray();
    kit.hasPadData = samples != nullptr && locks != nullptr;

    if (kit.hasPadData)
    {
        for (int i = 0; i < juce::jmin (samples->size(), numPads); ++i)
        {
            kit.samples.add (samples->getReference (i).toString());
            kit.locks.add (i < locks->size() && static_cast<bool> (locks->getReference (i)));
        }
    }
    return kit;
}

std::optional<KitData> KitFile::read (const juce::File& file)
{
    // Opened without blocking and checked to be a regular file before a byte is read: a FIFO
    // or a device under a kit's name would otherwise hold the window (and its host) for good.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;

    struct stat info {};
    juce::MemoryBlock bytes;
    bool readable = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && info.st_size <= maxFileBytes;

    // Read at most one byte past the bound, so a file that grew after the size test is
    // still caught without reading all of it.
    if (readable)
    {
        bytes.setSize ((size_t) maxFileBytes + 1);
        size_t total = 0;
        while (total < bytes.getSize())
        {
            const auto got = ::read (fd, static_cast<char*> (bytes.getData()) + total, bytes.getSize() - total);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                readable = false;
            if (got <= 0)
                break;
            total += (size_t) got;
        }
        bytes.setSize (total);
    }
    ::close (fd);

    if (! readable || (juce::int64) bytes.getSize() > maxFileBytes)
        return std::nullopt;

    // Decoded as loadFileAsString does: UTF-8, with UTF-16 byte-order marks honoured.
    juce::MemoryInputStream text (bytes, false);
    return parse (text.readEntireStreamAsString());
}
