#pragma once

#include <string>

/** How file and folder names are compared when a moved sample is looked for: letter case
    ignored by Unicode's locale-independent case folding, and composed and decomposed forms of
    a letter taken as the same (a name saved on a system that writes "ü" as "u" and a combining
    diaeresis matches its composed twin). "Überkick" matches "überkick" in any locale, a
    Turkish one included. Pure functions; any thread. */
namespace NameFolding
{
    /** The name's folded form: two names match when their folded forms are equal. Invalid
        UTF-8 is folded byte for byte, as ASCII letters are. */
    std::string folded (const char* begin, const char* end);

    /** True when a name matches one already folded; a name of ASCII only is compared in
        place, without allocating. */
    bool matchesFolded (const char* begin, const char* end, const std::string& foldedOther);

    /** True when two names match. Names of ASCII only are compared in place, without the
        allocation that folding the rest of Unicode needs. */
    bool match (const char* aBegin, const char* aEnd, const char* bBegin, const char* bEnd);
}
