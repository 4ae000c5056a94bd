# Hardened binaries, as Debian builds its packages: full RELRO (symbols bound at load, so the
# relocations stay read-only). _FORTIFY_SOURCE stays off: fortified callers reach libc's open
# through __open_2, past the interposed open with which the real-time tests catch a file opened
# on the audio thread. Sanitizer builds keep their own runtime checks instead.
if(ZORVIK_SANITIZER STREQUAL "")
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
