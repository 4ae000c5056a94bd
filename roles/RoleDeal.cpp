/*
 * Applies the deal rules. candidates sorts the pool in one pass into free files of the wanted
 * role, all files of it, and free unknown files, then takes the first non-empty list. lowToHigh
 * reorders only toms of known pitch, and missingNotice joins plural role names into one sentence.
 */
#include "RoleDeal.h"

#include <algorithm>

namespace RoleDeal
{
    Candidates candidates (const std::vector<Known>& pool, Role wanted, const std::function<bool (int)>& isFree)
    {
        Candidates result;
        std::vector<int> ofRole, unknownFree;

        // isFree is asked only for positions of the wanted role or of unknown role.
        for (int position = 0; position < (int) pool.size(); ++position)
        {
            const auto role = pool[(size_t) position].role;
            if (role == wanted)
            {
                ofRole.push_back (position);
                if (isFree (position))
                    result.positions.push_back (position);
            }
            else if (role == Role::unknown && isFree (position))
                unknownFree.push_back (position);
        }

        // Positions are pushed in pool order, so each list is ascending.
        if (! result.positions.empty())
            result.source = Source::role;
        else if (! ofRole.empty())
        {
            result.positions = std::move (ofRole);
            result.source = Source::roleRepeated;
        }
        else if (! unknownFree.empty())
        {
            result.positions = std::move (unknownFree);
            result.source = Source::unknownFiles;
        }
        return result;
    }

    // For pitches {0, 200, 100}, places and known are {1, 2}, and sorting known gives {2, 1}. So
    // order is {0, 2, 1}: the unknown tom stays first and the 100 Hz tom takes the second pad.
    std::vector<int> lowToHigh (const std::vector<float>& pitchesHz)
    {
        std::vector<int> order (pitchesHz.size());
        std::vector<int> places, known;

        for (int i = 0; i < (int) pitchesHz.size(); ++i)
        {
            order[(size_t) i] = i;
            if (pitchesHz[(size_t) i] > 0.0f)
            {
                places.push_back (i);
                known.push_back (i);
            }
        }

        // A stable sort, so toms of equal pitch keep their given order.
        std::stable_sort (known.begin(), known.end(), [&] (int a, int b) { return pitchesHz[(size_t) a] < pitchesHz[(size_t) b]; });
        for (size_t k = 0; k < places.size(); ++k)
            order[(size_t) places[k]] = known[k];
        return order;
    }

    namespace
    {
        juce::String plural (Role role)
        {
            if (role == Role::crash)
                return "crashes";
            if (role == Role::percussion || role == Role::unknown)
                return Roles::name (role) + " sounds";
            if (role == Role::rim)
                return "rim shots";
            return Roles::name (role) + "s";
        }
    }

    juce::String missingNotice (const std::vector<Role>& missing)
    {
        if (missing.empty())
            return {};

        juce::StringArray names;
        for (auto role : missing)
            names.addIfNotAlreadyThere (plural (role));

        // For kicks, rides and toms: "kicks, rides" + " or " + "toms".
        auto text = names[names.size() - 1];
        if (names.size() > 1)
            text = names.joinIntoString (", ", 0, names.size() - 1) + " or " + text;
        return "No " + text + " in this folder";
    }
}
