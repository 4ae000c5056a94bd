#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

/** zorvik --roles [--sound-only] PATH…: what every audio file under the paths is.

    args are the words after --roles. Prints one line per file to standard output, tab-separated:
    role, confidence (0 to 1, two decimals), what decided it ("name" or "sound") and the path. A
    folder is walked with its subfolders for the audio files a library scan finds (*.wav,
    *.aiff, *.aif, *.mp3, *.flac); a file named on its own is always listed. A file whose sound
    cannot be heard is listed as unknown, with the reason in the third column instead ("not an
    audio file", "unreadable", "silent", "missing"...). --sound-only ignores names. Progress goes to
    standard error; nothing else is printed. Needs no display, audio device or JACK server.

    Returns 0, or 2 (with a usage line on standard error) when no path is given. formats
    registers the readers to use; the default has no MP3 (see OpeningReader). */
int runRolesCommand (const juce::StringArray& args,
                     const std::function<void (juce::AudioFormatManager&)>& formats = {});

/** The same, writing to the given streams (for tests). */
int runRolesCommand (const juce::StringArray& args, const std::function<void (juce::AudioFormatManager&)>& formats,
                     juce::OutputStream& out, juce::OutputStream& progress);
