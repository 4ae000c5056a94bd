// The training script's window on the shipped roles code: it decodes files, computes features
// and runs the name rules and the classifier exactly as the plug-in does, so what the script
// trains on and measures is what the plug-in computes. Binary records on stdin and stdout,
// native byte order:
//
//   decode SECONDS   in: file paths, one a line   out: per path, int32 n (-1: unreadable),
//                    float64 rate, n float32 (mono, the first SECONDS of the file)
//   features         in: float64 rate, int32 n, n float32   out: per record, int32 ok (0: silent),
//                    numFeatures float32
//   classify         in: numFeatures float32 per record      out: numKnown float32 probabilities
//   names            in: "path<TAB>library root" lines        out: "role<TAB>confidence" lines
//   roles ARGS...    the roles command (zorvik --roles ARGS...), for trying it without the app

#include "roles/NameRules.h"
#include "roles/OpeningReader.h"
#include "roles/RolesCommand.h"
#include "roles/SoundClassifier.h"
#include "roles/SoundFeatures.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace
{
    template <typename T>
    bool readValue (T& value)
    {
        return std::fread (&value, sizeof (T), 1, stdin) == 1;
    }

    template <typename T>
    void writeValues (const T* values, size_t count)
    {
        std::fwrite (values, sizeof (T), count, stdout);
    }

    int decode (double seconds)
    {
        juce::AudioFormatManager formats;
        OpeningReader::registerDefaultFormats (formats);
        std::string line;
        while (std::getline (std::cin, line))
        {
            const juce::File file (juce::String::fromUTF8 (line.c_str()));
            std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
            std::int32_t n = -1;
            double rate = 0;
            if (reader != nullptr && reader->sampleRate > 0)
            {
                rate = reader->sampleRate;
                const auto frames = (int) std::min<juce::int64> (reader->lengthInSamples, (juce::int64) (seconds * rate));
                juce::AudioBuffer<float> buffer ((int) reader->numChannels, std::max (frames, 1));
                if (frames > 0 && reader->read (&buffer, 0, frames, 0, true, true))
                {
                    n = frames;
                    writeValues (&n, 1);
                    writeValues (&rate, 1);
                    std::vector<float> mono ((size_t) frames, 0.0f);
                    for (int c = 0; c < buffer.getNumChannels(); ++c)
                        for (int i = 0; i < frames; ++i)
                            mono[(size_t) i] += buffer.getSample (c, i) / (float) buffer.getNumChannels();
                    writeValues (mono.data(), mono.size());
                    continue;
                }
            }
            n = -1;
            writeValues (&n, 1);
            writeValues (&rate, 1);
        }
        return 0;
    }

    int features()
    {
        double rate = 0;
        std::int32_t n = 0;
        std::vector<float> audio;
        while (readValue (rate) && readValue (n) && n >= 0)
        {
            audio.resize ((size_t) n);
            if (n > 0 && std::fread (audio.data(), sizeof (float), (size_t) n, stdin) != (size_t) n)
                return 1;
            const auto opening = SoundFeatures::openingSecond (audio.data(), n, rate);
            const std::int32_t ok = opening.empty() ? 0 : 1;
            const auto v = ok ? SoundFeatures::compute (opening) : SoundFeatures::Vector {};
            writeValues (&ok, 1);
            writeValues (v.data(), v.size());
        }
        return 0;
    }

    int classify()
    {
        SoundFeatures::Vector v;
        while (std::fread (v.data(), sizeof (float), v.size(), stdin) == v.size())
        {
            const auto p = SoundClassifier::probabilities (v);
            writeValues (p.data(), p.size());
        }
        return 0;
    }

    int names()
    {
        std::string line;
        while (std::getline (std::cin, line))
        {
            const auto text = juce::String::fromUTF8 (line.c_str());
            const auto verdict = NameRules::classify (juce::File (text.upToFirstOccurrenceOf ("\t", false, false)),
                                                      juce::File (text.fromFirstOccurrenceOf ("\t", false, false)));
            std::cout << Roles::name (verdict.role) << '\t' << verdict.confidence << '\n';
        }
        return 0;
    }
}

int main (int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "decode" && argc > 2)
        return decode (std::atof (argv[2]));
    if (mode == "features")
        return features();
    if (mode == "classify")
        return classify();
    if (mode == "names")
        return names();
    if (mode == "roles")
    {
        juce::StringArray args;
        for (int i = 2; i < argc; ++i)
            args.add (juce::String::fromUTF8 (argv[i]));
        return runRolesCommand (args);
    }
    std::cerr << "usage: zorvik_role_features decode SECONDS | features | classify | names | roles ARGS...\n";
    return 2;
}
