# A sanitizer applies to every target of its build directory, JUCE's modules included,
# so that no uninstrumented code hides a report.
set(ZORVIK_FUZZING FALSE)
if(ZORVIK_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread -g -O1 -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(ZORVIK_SANITIZER STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -g -O1 -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # Under clang the same objects also carry libFuzzer's coverage hooks, so the fuzz targets
    # (fuzz/, linked with -fsanitize=fuzzer) and the test suite share one build of JUCE.
    if(CMAKE_C_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_compile_options(-fsanitize=fuzzer-no-link
                            -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/sanitizer-ignorelist.txt)
        set(ZORVIK_FUZZING TRUE)
    endif()
elseif(NOT ZORVIK_SANITIZER STREQUAL "")
    message(FATAL_ERROR "Unknown ZORVIK_SANITIZER '${ZORVIK_SANITIZER}'")
endif()
