#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The standalone app's command line, handled in main() before anything touches the display or
    an audio device.

    Each terminal command is one row of the table in CommandLine.cpp: its option, what it takes,
    one line of help, and a function that gets the arguments after the option, prints to
    stdout/stderr and returns the process's exit status. `zorvik --help` lists the rows.
    A command that needs neither a display nor audio is added as one row there, for example
        { "--roles", "PATH...", "<one line of help>", true, runRolesCommand },
    with its function declared in its own header.

    With no arguments the app starts its window. Anything else that is not in the table is named
    on stderr with the usage, exit status 2. */
namespace CommandLine
{
    /** The exit status of the terminal command the arguments name (argv without the program
        name), or nothing when the app should start its window. */
    std::optional<int> runTerminalCommand (const juce::StringArray& args);

    /** The usage and the table's options, as `zorvik --help` prints them. */
    juce::String usage();
}
