/*
 * Folds names for caseless comparison. ASCII-only or invalid UTF-8 names are lower-cased byte by
 * byte. Other names go through GLib's NFD normalisation and case folding. match and matchesFolded
 * compare all-ASCII names in place and build folded strings only otherwise.
 */
#include "NameFolding.h"

#include <glib.h>

#include <algorithm>
#include <cctype>

namespace
{
    bool isAscii (const char* begin, const char* end)
    {
        return std::all_of (begin, end, [] (char c) { return (unsigned char) c < 0x80; });
    }

    char asciiLower (char c)
    {
        return c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c;
    }

    // Copies a GLib-allocated string and frees it; a null result becomes the empty string.
    std::string takeGlibString (gchar* text)
    {
        std::string result (text != nullptr ? text : "");
        g_free (text);
        return result;
    }
}

std::string NameFolding::folded (const char* begin, const char* end)
{
    const auto length = (gssize) (end - begin);

    // Invalid UTF-8 never reaches GLib: only the bytes A–Z change, and bytes of 0x80 and above
    // stay as they are.
    if (isAscii (begin, end) || ! g_utf8_validate (begin, length, nullptr))
    {
        std::string result (begin, end);
        std::transform (result.begin(), result.end(), result.begin(), asciiLower);
        return result;
    }

    // Canonical caseless matching: decompose, fold, decompose again (folding can compose).
    const auto decomposed = takeGlibString (g_utf8_normalize (begin, length, G_NORMALIZE_NFD));
    const auto caseFolded = takeGlibString (g_utf8_casefold (decomposed.c_str(), (gssize) decomposed.size()));
    return takeGlibString (g_utf8_normalize (caseFolded.c_str(), (gssize) caseFolded.size(), G_NORMALIZE_NFD));
}

bool NameFolding::matchesFolded (const char* begin, const char* end, const std::string& foldedOther)
{
    // Folding keeps ASCII as ASCII, lower case: an ASCII name matches only that.
    if (isAscii (begin, end))
        return (size_t) (end - begin) == foldedOther.size()
            && std::equal (begin, end, foldedOther.begin(), [] (char a, char b) { return asciiLower (a) == b; });

    return folded (begin, end) == foldedOther;
}

bool NameFolding::match (const char* aBegin, const char* aEnd, const char* bBegin, const char* bEnd)
{
    // The in-place path is taken only when both names are ASCII; otherwise both are folded in
    // full.
    if (isAscii (aBegin, aEnd) && isAscii (bBegin, bEnd))
        return aEnd - aBegin == bEnd - bBegin
            && std::equal (aBegin, aEnd, bBegin, [] (char a, char b) { return asciiLower (a) == asciiLower (b); });

    return folded (aBegin, aEnd) == folded (bBegin, bEnd);
}
