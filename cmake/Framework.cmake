# The framework's modules are INTERFACE libraries that hand their sources to every target that
# links them, so each test program or test host that links one compiles its own copy of it.
# Here the modules that nothing in the project builds with settings of its own are compiled
# once per build directory, with the plug-in's own settings, into zorvik_framework, which the
# plug-in's shared code links; their interface targets keep their include paths, definitions
# and system libraries but no longer carry their sources. The modules the plug-in formats and
# the VST3 test host set up differently (juce_audio_processors and what builds on it) still
# compile in the targets that link them.
set(ZORVIK_SHARED_JUCE_MODULES
    juce_core
    juce_events
    juce_data_structures
    juce_graphics
    juce_gui_basics
    juce_gui_extra
    juce_audio_basics
    juce_audio_formats
    juce_dsp)

# zorvik_share_framework(SHARED_CODE_TARGET [SYSTEM_LIBRARIES...]): the system libraries are
# those the modules are built against (Debian's JUCE takes its codecs from the system).
function(zorvik_share_framework shared_code)
    add_library(zorvik_framework STATIC)

    foreach(module IN LISTS ZORVIK_SHARED_JUCE_MODULES)
        get_target_property(sources juce::${module} INTERFACE_SOURCES)
        get_target_property(module_target juce::${module} ALIASED_TARGET)
        if(NOT module_target)
            set(module_target juce::${module})
        endif()
        target_sources(zorvik_framework PRIVATE ${sources})
        set_property(TARGET ${module_target} PROPERTY INTERFACE_SOURCES "")
        target_link_libraries(zorvik_framework PRIVATE juce::${module})
    endforeach()

    # Exactly the shared code's settings: the modules compile as they did inside it.
    target_compile_definitions(zorvik_framework PRIVATE $<TARGET_PROPERTY:${shared_code},COMPILE_DEFINITIONS>)
    target_link_libraries(zorvik_framework PRIVATE juce::juce_recommended_config_flags ${ARGN})
    foreach(property POSITION_INDEPENDENT_CODE C_VISIBILITY_PRESET CXX_VISIBILITY_PRESET VISIBILITY_INLINES_HIDDEN)
        get_target_property(value ${shared_code} ${property})
        if(NOT value STREQUAL "value-NOTFOUND")
            set_target_properties(zorvik_framework PROPERTIES ${property} "${value}")
        endif()
    endforeach()
    set_target_properties(zorvik_framework PROPERTIES POSITION_INDEPENDENT_CODE ON) # linked into the VST3 module

    target_link_libraries(${shared_code} PRIVATE zorvik_framework)
endfunction()

# The framework headers every source of the shared code includes, parsed once per build
# directory instead of once per source. Test build directories only: the plug-in that
# scripts/build-and-install.sh ships compiles exactly as it always has. The module sources the
# shared code compiles itself set up their own configuration before their headers, so they
# stay without.
function(zorvik_precompile_framework_headers shared_code)
    target_precompile_headers(${shared_code} PRIVATE
        <juce_audio_formats/juce_audio_formats.h>
        <juce_audio_processors/juce_audio_processors.h>)

    foreach(module juce_audio_processors juce_audio_devices juce_audio_utils juce_audio_plugin_client_utils)
        get_target_property(module_sources juce::${module} INTERFACE_SOURCES)
        set_source_files_properties(${module_sources} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endforeach()
endfunction()

# zorvik_join_sources(TARGET), for test build directories only: the target's own files compile
# a dozen to a compiler run. Each of them includes the framework's headers, and parsing them (or
# loading them precompiled) costs more than most files cost themselves. The shipped plug-in's
# build (scripts/build-and-install.sh) compiles every file on its own, as always. Framework
# module sources and files with options of their own are never joined.
function(zorvik_join_sources target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
endfunction()
