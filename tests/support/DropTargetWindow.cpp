// Another application that takes file drops, as a DAW track or a file manager does, for tests
// that drag a file out of Zorvik's window through the X server:
//
//   zorvik_drop_target X Y WIDTH HEIGHT REPORT_FILE
//
// Opens a window named "Zorvik drop target" at that place and appends to REPORT_FILE a line
// "enter" when a file drag first reaches it, "move" for each later position, and "drop PATH"
// for each dropped file. It runs until it is ended, or for a minute; it does not quit on a
// drop, so that the end of the drop still reaches the dragging application.
//
// It must be a process of its own: the framework's drag source grabs the pointer with owner
// events, so a window of the same process would get the pointer's events itself and the drag
// would never move on to it.

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
    class DropTarget : public juce::Component,
                       public juce::FileDragAndDropTarget,
                       private juce::Timer
    {
    public:
        explicit DropTarget (const juce::File& reportFile) : report (reportFile)
        {
            setName ("Zorvik drop target");
            startTimer (60000);
        }

        bool isInterestedInFileDrag (const juce::StringArray&) override { return true; }
        void fileDragEnter (const juce::StringArray&, int, int) override { append ("enter"); }
        void fileDragMove (const juce::StringArray&, int, int) override { append ("move"); }

        void filesDropped (const juce::StringArray& files, int, int) override
        {
            for (const auto& file : files)
                append ("drop " + file);
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }

    private:
        void append (const juce::String& line) { report.appendText (line + "\n", false, false, "\n"); }
        void timerCallback() override { juce::MessageManager::getInstance()->stopDispatchLoop(); }

        juce::File report;
    };
}

int main (int argc, char* argv[])
{
    if (argc != 6)
    {
        std::cerr << "usage: zorvik_drop_target X Y WIDTH HEIGHT REPORT_FILE\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    DropTarget target (juce::File::getCurrentWorkingDirectory().getChildFile (argv[5]));
    target.setBounds (std::atoi (argv[1]), std::atoi (argv[2]), std::atoi (argv[3]), std::atoi (argv[4]));
    target.addToDesktop (0);
    target.setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoop();
    return 0;
}
