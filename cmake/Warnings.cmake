# Warnings: a quiet build that shows ours.
#
# The framework is not our code: its modules are system headers to every target that uses
# them, and its module sources, which each target compiles for itself, build with warnings off.
# Each of our targets opts in with zorvik_warnings(<target>): -Wall -Wextra on the target and,
# with ZORVIK_WARNINGS_AS_ERRORS (on in a build with tests), -Werror on the target's own
# source files.
option(ZORVIK_WARNINGS_AS_ERRORS "Treat a warning in Zorvik's own sources as an error" ${ZORVIK_BUILD_TESTS})

set(zorvik_juce_module_sources)
file(GLOB zorvik_juce_module_dirs LIST_DIRECTORIES true ${JUCE_MODULES_DIR}/juce_*)
foreach(module_dir IN LISTS zorvik_juce_module_dirs)
    get_filename_component(module ${module_dir} NAME)
    if(TARGET ${module})
        set_target_properties(${module} PROPERTIES SYSTEM TRUE)
        get_target_property(sources ${module} INTERFACE_SOURCES)
        if(sources)
            list(APPEND zorvik_juce_module_sources ${sources})
        endif()
    endif()
endforeach()

# A target that takes the framework's include path from Zorvik's own properties still sees the
# modules as system headers: -isystem wins over -I for the same directory.
add_library(zorvik_juce_system_headers INTERFACE)
target_include_directories(zorvik_juce_system_headers SYSTEM INTERFACE ${JUCE_MODULES_DIR})

function(zorvik_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    target_link_libraries(${target} PRIVATE zorvik_juce_system_headers)
    set_property(SOURCE ${zorvik_juce_module_sources} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS -w)
    if(ZORVIK_WARNINGS_AS_ERRORS)
        get_target_property(unity ${target} UNITY_BUILD)
        if(unity)
            # A unity build joins only sources without options of their own. Such a target
            # (a test program) compiles no framework module source: all it compiles is ours.
            # gcc takes the joined files for headers and would flag every test fixture kept in
            # an anonymous namespace; each file is still its own test file.
            target_compile_options(${target} PRIVATE -Werror $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
        else()
            get_target_property(sources ${target} SOURCES)
            set_property(SOURCE ${sources} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS -Werror)
        endif()
    endif()
endfunction()
