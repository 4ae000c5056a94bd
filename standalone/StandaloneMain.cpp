// The standalone app's entry point, in place of the framework's: terminal commands (--help,
// --version...) answer before anything opens a display or an audio device, and without a
// display the app says so instead of crashing in the framework's window code.

#include "CommandLine.h"
#include "DisplayCheck.h"
#include "StandaloneApp.h"

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>

#include <iostream>

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (auto status = CommandLine::runTerminalCommand (args))
        return *status;

    if (auto why = DisplayCheck::whyNoDisplay(); why.isNotEmpty())
    {
        std::cerr << "zorvik: the window needs a graphical display, and " << why << ".\n"
                  << "Run it in a desktop session, or see zorvik --help." << std::endl;
        return 1;
    }

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
