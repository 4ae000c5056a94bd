# Hardened binaries, as Debian builds its packages (dpkg-buildflags): fortified libc calls,
# the strong stack protector, format strings checked, full RELRO (symbols bound at load, so the
# relocations stay read-only); executables are position-independent (Debian's compilers build
# PIE by default, and the test programs ask for it too). Every plain build directory gets them,
# the test suite's included, so the tests run the code exactly as the package ships it; the
# real-time test's watch intercepts libc's fortified entry points (__open_2 and the like) as
# well as the plain ones. Sanitizer builds keep their own runtime checks instead.
if(ZORVIK_SANITIZER STREQUAL "")
    add_compile_definitions(_FORTIFY_SOURCE=2)
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
