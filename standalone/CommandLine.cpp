/*
 * Handles the terminal-only options from one table. runTerminalCommand matches the first argument
 * against each row's option, refuses extra words for rows that take none, and runs the row's
 * function with the rest. usage builds the help from the same table, so adding a row updates both.
 * Anything unmatched prints a reason and the usage on standard error and returns 2.
 */
#include "CommandLine.h"

#include "processor/PluginProcessor.h"
#include "roles/RolesCommand.h"

#include <iostream>

namespace CommandLine
{
namespace
{
    // Declared ahead so the table below can point at them.
    int printHelp (const juce::StringArray&);
    int printVersion (const juce::StringArray&);
    int printRoles (const juce::StringArray&);

    struct TerminalCommand
    {
        const char* option;
        const char* arguments;      // as the help shows them, empty when it takes none
        const char* help;
        bool takesArguments;
        // Gets the arguments with the option removed and returns the process's exit status.
        int (*run) (const juce::StringArray& argumentsAfterTheOption);
    };

    // Commands that answer on the terminal: none of them may open a display or an audio device.
    const TerminalCommand terminalCommands[] = {
        { "--help",    "", "show this help and exit",     false, printHelp },
        { "--version", "", "print the version and exit",  false, printVersion },
        { "--roles",   "[--sound-only] PATH...", "print the drum role of every audio file under the paths", true, printRoles },
    };

    int printHelp (const juce::StringArray&)
    {
        std::cout << usage() << std::flush;
        return 0;
    }

    int printVersion (const juce::StringArray&)
    {
        std::cout << JucePlugin_Name " " JucePlugin_VersionString << std::endl;
        return 0;
    }

    int printRoles (const juce::StringArray& args)
    {
        // The plug-in's own readers: MP3 through libmpg123, as every load reads it.
        return runRolesCommand (args, PellowickAudioProcessor::registerAudioFormats);
    }

    int refuse (const juce::String& why)
    {
        std::cerr << "zorvik: " << why << "\n\n" << usage() << std::flush;
        return 2;
    }
}

juce::String usage()
{
    juce::String text ("Usage: zorvik [OPTION]\n"
                       "With no option, opens the drum-kit generator's window (a display is needed).\n\n"
                       "Options:\n");
    for (const auto& command : terminalCommands)
    {
        // The option, plus its argument text when there is any, padded to 20 columns so the help
        // lines up.
        auto name = juce::String (command.option) + (command.arguments[0] != 0 ? " " + juce::String (command.arguments) : "");
        text << "  " << name.paddedRight (' ', 20) << " " << command.help << "\n";
    }
    return text;
}

std::optional<int> runTerminalCommand (const juce::StringArray& args)
{
    if (args.isEmpty())
        return std::nullopt;

    for (const auto& command : terminalCommands)
    {
        // Only an exact match counts, and the first matching row wins.
        if (args[0] != command.option)
            continue;

        juce::StringArray rest (args);
        rest.remove (0);
        if (! command.takesArguments && ! rest.isEmpty())
            return refuse ("unexpected argument '" + rest[0] + "' after " + command.option);
        return command.run (rest);
    }

    // A word starting with '-' is reported as an unknown option, anything else as an unexpected
    // argument.
    return refuse (args[0].startsWith ("-") ? "unknown option '" + args[0] + "'"
                                            : "unexpected argument '" + args[0] + "'");
}
}
