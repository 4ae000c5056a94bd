# A sanitizer applies to every target of its build directory, JUCE's modules included,
# so that no uninstrumented code hides a report.
set(ZORVIK_FUZZING FALSE)

# Sanitizer builds run everything several times slower: every deadline a test or a fuzz run
# sets is stretched by this factor there.
if(ZORVIK_SANITIZER STREQUAL "")
    set(ZORVIK_TIMEOUT_SCALE 1)
else()
    set(ZORVIK_TIMEOUT_SCALE 5)
endif()

if(NOT ZORVIK_SANITIZER STREQUAL "")
    # Sanitizer builds set their own optimisation and keep line tables only: enough for every
    # report's stack to name files and lines, at a fraction of full debug information's cost.
    foreach(language C CXX)
        set(CMAKE_${language}_FLAGS_RELWITHDEBINFO "-DNDEBUG")
    endforeach()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_compile_options(-O1 -gline-tables-only -fno-omit-frame-pointer)
    else()
        add_compile_options(-O1 -g1 -fno-omit-frame-pointer)
    endif()

    # lld links the large instrumented programs in a fraction of the default linker's time.
    find_program(ZORVIK_LLD ld.lld)
    if(ZORVIK_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

if(ZORVIK_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread)
    add_link_options(-fsanitize=thread)

    # The stress tests never open the window or an audio device, but the plug-in links the
    # framework's window, drawing, device and player modules all the same: they compile at -O0
    # here, instrumented like everything else (the window module takes 18 s of CPU under clang
    # at -O0, 46 at -O1).
    foreach(module juce_gui_basics juce_gui_extra juce_graphics juce_audio_devices juce_audio_utils)
        get_target_property(module_sources juce::${module} INTERFACE_SOURCES)
        set_property(SOURCE ${module_sources} APPEND PROPERTY COMPILE_OPTIONS -O0)
    endforeach()
elseif(ZORVIK_SANITIZER STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # Under clang the fuzz targets (fuzz/, linked with -fsanitize=fuzzer) share this build with
    # the test suite. libFuzzer's coverage hooks go only into what an input can reach: the
    # plug-in's shared code (zorvik_add_fuzz_coverage), the fuzz checks (fuzz/CMakeLists.txt),
    # and the framework modules that parse audio files, state blocks and JSON; not into the
    # window's modules or the test programs.
    if(CMAKE_C_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_compile_options(-fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/sanitizer-ignorelist.txt)
        set(ZORVIK_FUZZING TRUE)
        set(ZORVIK_FUZZ_COVERAGE -fsanitize=fuzzer-no-link)

        foreach(module juce_core juce_data_structures juce_audio_basics juce_audio_formats)
            get_target_property(module_sources juce::${module} INTERFACE_SOURCES)
            set_source_files_properties(${module_sources} PROPERTIES COMPILE_OPTIONS "${ZORVIK_FUZZ_COVERAGE}")
        endforeach()
    endif()

    # The framework's window, device and player modules cost the most to compile here (the
    # window module alone about three minutes of CPU at -O1, one at -O0). No fuzzer reaches
    # them and no test spends its time in them, and the sanitizers check every access at -O0
    # as they do at -O1.
    foreach(module juce_gui_basics juce_gui_extra juce_audio_devices juce_audio_utils)
        get_target_property(module_sources juce::${module} INTERFACE_SOURCES)
        set_property(SOURCE ${module_sources} APPEND PROPERTY COMPILE_OPTIONS -O0)
    endforeach()
elseif(NOT ZORVIK_SANITIZER STREQUAL "")
    message(FATAL_ERROR "Unknown ZORVIK_SANITIZER '${ZORVIK_SANITIZER}'")
endif()

# The whole target, so that its sources and the precompiled headers they share are compiled
# alike (clang refuses precompiled headers built without the coverage hooks).
function(zorvik_add_fuzz_coverage target)
    if(ZORVIK_FUZZING)
        target_compile_options(${target} PRIVATE ${ZORVIK_FUZZ_COVERAGE})
    endif()
endfunction()
