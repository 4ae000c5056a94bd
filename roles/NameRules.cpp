/*
 * Turns a file name and its folder names into a role verdict. classify reads every name into a
 * Reading (its role words, its first open or closed word, any phrase word) by looking up whole
 * tokens and joined token pairs in one shared table, and a phrase anywhere ends the search. The
 * names are then settled one at a time, from the file's own name outward. The first name that says
 * exactly one role decides, with hat words resolved by open or closed words in that name or a
 * nearer one, and the first name that contradicts itself ends the search with no role. A leading
 * General MIDI note number is the last resort.
 */
#include "NameRules.h"

#include "NameTokens.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace NameRules
{
    namespace
    {
        // How a word counts. full and shortForm set the confidence. hat and cymbal are role words
        // that an open or closed word can redirect. open and closed only set a hat state, and
        // phrase marks a name as no one-shot.
        enum class Kind { full, shortForm, hat, cymbal, open, closed, phrase };

        struct Entry
        {
            Kind kind;
            Role role;
        };

        // The static local is initialised once, on first use, even when several threads call at
        // once. Because add assigns with t[w], a word listed a second time keeps only its last
        // entry. Keys are lower case, to match what NameTokens::split yields.
        const std::map<juce::String, Entry>& table()
        {
            static const auto words = []
            {
                std::map<juce::String, Entry> t;
                auto add = [&t] (Kind kind, Role role, std::initializer_list<const char*> list)
                {
                    for (auto* w : list)
                        t[w] = { kind, role };
                };
                add (Kind::full, Role::kick, { "kick", "kickdrum", "bassdrum", "kik", "kck", "kicks" });
                add (Kind::shortForm, Role::kick, { "bd", "bds", "kd" });
                add (Kind::full, Role::snare, { "snare", "snaredrum", "snares", "snr" });
                add (Kind::shortForm, Role::snare, { "sd", "sn", "sds" });
                add (Kind::full, Role::rim, { "rim", "rimshot", "sidestick", "crossstick", "xstick", "rimclick", "rims" });
                add (Kind::shortForm, Role::rim, { "rs", "ss" });
                add (Kind::full, Role::clap, { "clap", "handclap", "claps", "snap", "fingersnap", "snaps", "clp" });
                add (Kind::shortForm, Role::clap, { "cp" });
                add (Kind::hat, Role::closedHat, { "hihat", "hat", "hats", "hihats", "hhat", "hh" });
                add (Kind::full, Role::closedHat, { "closedhat", "closedhh", "pedalhat", "pedalhh", "foothat" });
                add (Kind::shortForm, Role::closedHat, { "chh", "ch", "hhc", "phh", "hhp", "ph" });
                add (Kind::full, Role::openHat, { "openhat", "openhh" });
                add (Kind::shortForm, Role::openHat, { "ohh", "oh", "hho" });
                add (Kind::full, Role::tom, { "tom", "toms", "tomtom", "floortom", "racktom", "hitom", "lowtom",
                                              "midtom", "hightom", "lotom" });
                add (Kind::shortForm, Role::tom, { "tm", "ft" });
                add (Kind::full, Role::crash, { "crash", "crashes", "splash", "china", "crsh" });
                add (Kind::shortForm, Role::crash, { "cr" });
                add (Kind::cymbal, Role::crash, { "cymbal", "cymbals", "cym", "cy" });
                add (Kind::full, Role::ride, { "ride", "rides", "ridebell" });
                add (Kind::shortForm, Role::ride, { "rd" });
                add (Kind::full, Role::percussion, { "perc", "percs", "percussion", "shaker", "shakers", "shake",
                    "cowbell", "conga", "congas", "bongo", "bongos", "tamb", "tambourine", "tamborine", "tambo",
                    "clave", "claves", "block", "woodblock", "blocks", "triangle", "guiro", "cabasa", "maraca",
                    "maracas", "timbale", "timbales", "agogo", "cuica", "whistle", "vibraslap", "castanet",
                    "castanets", "djembe", "tabla", "chimes", "windchime", "shk", "cga", "cabasa", "quijada" });
                add (Kind::shortForm, Role::percussion, { "cb" });
                // The roles given to open and closed words are only what they turn a hat word
                // into; read never puts them among the found roles.
                add (Kind::open, Role::openHat, { "open", "opened", "op", "semi", "half", "semiopen", "halfopen" });
                add (Kind::closed, Role::closedHat, { "closed", "close", "pedal", "foot", "cl" });
                add (Kind::phrase, Role::unknown, { "loop", "loops", "fill", "fills", "break", "breaks", "groove",
                                                    "grooves", "roll", "rolls" });
                return t;
            }();
            return words;
        }

        // The pointer points into the static table and stays valid for the life of the program; it
        // is nullptr for a word not in the table.
        const Entry* lookUp (const juce::String& word)
        {
            const auto& t = table();
            if (auto it = t.find (word); it != t.end())
                return &it->second;
            return nullptr;
        }

        // Numbers are never joined with a neighbour, so "tom 2" reads tom and "808 kick" reads
        // kick, never "tom2" or "808kick".
        bool isWord (const juce::String& token)
        {
            return token.isNotEmpty() && ! NameTokens::isNumber (token);
        }

        /** What one name says. */
        struct Reading
        {
            struct Found
            {
                Kind kind;
                Role role;
                juce::String word;
            };
            // Role words in the order the name gives them, duplicates included; settle collapses
            // them.
            std::vector<Found> found;
            // Only the first open or closed word is kept, so "HH_open_closed" is open.
            std::optional<Role> hatState; // from open / closed words
            // Set by any phrase word, and a later one replaces an earlier one; only its text
            // reaches the verdict.
            juce::String phrase;
        };

        // Walks the tokens left to right, first trying the current token joined with the next. For
        // "hi hat", "hihat" is in the table, so both tokens are consumed as one hat word.
        // Otherwise the token is looked up alone, and a token known in neither form is skipped.
        // For "HH_open_03": hh is a hat word, "open03" is never tried because 03 is a number, open
        // sets hatState to open hat, and 03 matches nothing.
        Reading read (const juce::String& name)
        {
            Reading reading;
            const auto tokens = NameTokens::split (name);
            for (int i = 0; i < tokens.size(); ++i)
            {
                const Entry* entry = nullptr;
                juce::String word;
                if (i + 1 < tokens.size() && isWord (tokens[i]) && isWord (tokens[i + 1]))
                {
                    word = tokens[i] + tokens[i + 1];
                    if ((entry = lookUp (word)) != nullptr)
                        ++i;
                }
                if (entry == nullptr)
                {
                    word = tokens[i];
                    entry = lookUp (word);
                }
                if (entry == nullptr)
                    continue;
                if (entry->kind == Kind::phrase)
                    reading.phrase = word;
                else if (entry->kind == Kind::open || entry->kind == Kind::closed)
                {
                    if (! reading.hatState)
                        reading.hatState = entry->role;
                }
                else
                    reading.found.push_back ({ entry->kind, entry->role, word });
            }
            return reading;
        }

        /** The one role a name says, settling the words that say two at once; nullopt when it
            says none or contradicts itself (then why holds the roles). */
        std::optional<Reading::Found> settle (const Reading& reading, juce::String& why)
        {
            // Entries equal in both role and kind collapse to the first, so "kick_kicks" is one
            // kick. The same role through a different kind stays a separate entry.
            std::vector<Reading::Found> roles;
            for (const auto& f : reading.found)
            {
                bool seen = false;
                for (const auto& r : roles)
                    seen = seen || (r.role == f.role && r.kind == f.kind);
                if (! seen)
                    roles.push_back (f);
            }
            // Plain cymbal entries are ignored here, so a lone "cymbal" does not count as a crash
            // and cannot drop itself below.
            auto has = [&roles] (Role role) {
                for (auto& r : roles)
                    if (r.role == role && r.kind != Kind::cymbal)
                        return true;
                return false;
            };
            auto drop = [&roles] (auto predicate) {
                roles.erase (std::remove_if (roles.begin(), roles.end(), predicate), roles.end());
            };
            // The more particular word wins.
            if (has (Role::rim) || has (Role::clap))
                drop ([] (const Reading::Found& r) { return r.role == Role::snare; });
            // For "crash cymbal", crash (full) and cymbal (cymbal kind) both say crash. The cymbal
            // entry is dropped and crash decides; "ride cymbal" gives ride the same way.
            if (has (Role::crash) || has (Role::ride))
                drop ([] (const Reading::Found& r) { return r.kind == Kind::cymbal; });
            // A hat word with an explicit open or closed hat word is that word.
            const bool particularHat = has (Role::openHat) || std::any_of (roles.begin(), roles.end(),
                [] (const Reading::Found& r) { return r.role == Role::closedHat && r.kind != Kind::hat; });
            // particularHat holds for an open hat entry, or for a closed hat entry not of hat kind
            // (closedhat, chh, pedalhat...). Then plain hat words drop out, so "hh chh" is closed
            // hat from chh and "hh ohh" is open hat from ohh.
            if (particularHat)
                drop ([] (const Reading::Found& r) { return r.kind == Kind::hat; });

            // Exactly one entry left decides. More than one is a contradiction, reported in why as
            // the words joined by "+", such as "kick+snare". None leaves why empty, so the caller
            // moves on to the next name.
            if (roles.size() == 1)
                return roles.front();
            if (roles.size() > 1)
            {
                juce::StringArray words;
                for (auto& r : roles)
                    words.add (r.word);
                why = words.joinIntoString ("+");
            }
            return std::nullopt;
        }

        // Full words give 0.95, plain cymbal words 0.75, and short forms and hat words 0.85.
        float strength (Kind kind)
        {
            if (kind == Kind::full)
                return 0.95f;
            return kind == Kind::cymbal ? 0.75f : 0.85f;
        }

        /** The General MIDI drum map's role for note 35 to 81. */
        Role generalMidiRole (int note)
        {
            // Notes 35 to 53 are all listed, and above that only 55, 57 and 59 are. Every other
            // note from 54 to 81 (54, 56, 58, 60...) falls to percussion, so only a note outside
            // 35 to 81 gives unknown.
            switch (note)
            {
                case 35: case 36:                               return Role::kick;
                case 37:                                        return Role::rim;
                case 38: case 40:                               return Role::snare;
                case 39:                                        return Role::clap;
                case 42: case 44:                               return Role::closedHat;
                case 46:                                        return Role::openHat;
                case 41: case 43: case 45: case 47: case 48: case 50: return Role::tom;
                case 49: case 52: case 55: case 57:             return Role::crash;
                case 51: case 53: case 59:                      return Role::ride;
                default:                                        break;
            }
            return note >= 54 && note <= 81 ? Role::percussion : Role::unknown;
        }
    }

    Verdict classify (const juce::String& fileStem, const juce::StringArray& foldersNearestFirst)
    {
        // Level 0 is the file's own name, level 1 the nearest folder, and so on outward.
        juce::StringArray names { fileStem };
        names.addArray (foldersNearestFirst);

        std::vector<Reading> readings;
        // Every name is read before any is settled, so a phrase word in a far folder still beats a
        // role word in the file name: "Loops/kick_01" gives unknown with the word "loops".
        for (auto& name : names)
        {
            readings.push_back (read (name));
            if (readings.back().phrase.isNotEmpty())
                return { Role::unknown, 0.0f, readings.back().phrase };
        }

        for (size_t level = 0; level < readings.size(); ++level)
        {
            juce::String why;
            const auto found = settle (readings[level], why);
            // A contradiction at any level ends the search; a farther folder never gets to decide
            // after it.
            if (why.isNotEmpty())
                return { Role::unknown, 0.0f, why };
            if (! found)
                continue;

            auto role = found->role;
            // A plain cymbal word is redirected only by an open or closed word in its own name:
            // "cymbal_closed" is closed hat, at cymbal strength 0.75.
            if (found->kind == Kind::cymbal && readings[level].hatState)
                role = *readings[level].hatState;
            else if (found->kind == Kind::hat)
            {
                role = Role::closedHat;
                // Looks from the hat word's own level toward the file and stops at the first hat
                // state. For "Hats/Open/01": level 0 "01" says nothing, level 1 "Open" only sets a
                // hat state, and level 2 "Hats" is a hat word that takes open hat from level 1.
                // Its confidence is 0.85 × 0.75 = 0.6375.
                for (size_t nearer = 0; nearer <= level; ++nearer)
                    if (readings[level - nearer].hatState)
                    {
                        role = *readings[level - nearer].hatState;
                        break;
                    }
            }
            // For example, "chh" in the nearest folder gives 0.85 × 0.85 = 0.7225.
            const float distance = level == 0 ? 1.0f : (level == 1 ? 0.85f : 0.75f);
            return { role, strength (found->kind) * distance, found->word };
        }

        // Reached only when no name said a role. The first token must be all digits and at most
        // three characters long, so "0042" is refused even though its value is 42. "42 - a" gives
        // closed hat at 0.3, with the word "42".
        const auto tokens = NameTokens::split (fileStem);
        if (! tokens.isEmpty() && NameTokens::isNumber (tokens[0]))
        {
            const auto note = tokens[0].getIntValue();
            if (tokens[0].length() <= 3 && note >= 35 && note <= 81)
                if (const auto role = generalMidiRole (note); role != Role::unknown)
                    return { role, 0.3f, tokens[0] };
        }
        // With no evidence at all, the verdict is unknown, with confidence 0 and an empty word.
        return {};
    }

    Verdict classify (const juce::File& file, const juce::File& libraryRoot)
    {
        juce::StringArray folders;
        const bool inside = file.isAChildOf (libraryRoot);
        // Climbs from the file's folder and stops in one of three ways: after four names; at the
        // filesystem root, whose parent is itself, so its name is never added; or, for a file
        // inside the library, just after adding the library root. Root /lib/Kicks and file
        // /lib/Kicks/Hard/a.wav give Hard, Kicks.
        for (auto folder = file.getParentDirectory();
             folders.size() < 4 && folder.getParentDirectory() != folder;
             folder = folder.getParentDirectory())
        {
            folders.add (folder.getFileName());
            if (inside && folder == libraryRoot)
                break;
        }
        return classify (file.getFileNameWithoutExtension(), folders);
    }
}
