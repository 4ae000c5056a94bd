# A sanitizer applies to every target of its build directory, JUCE's modules included,
# so that no uninstrumented code hides a report.
if(ZORVIK_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread -g -O1 -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(ZORVIK_SANITIZER STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -g -O1 -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
elseif(ZORVIK_SANITIZER STREQUAL "fuzz")
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -g -O1 -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
elseif(NOT ZORVIK_SANITIZER STREQUAL "")
    message(FATAL_ERROR "Unknown ZORVIK_SANITIZER '${ZORVIK_SANITIZER}'")
endif()

