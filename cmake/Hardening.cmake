# Hardened binaries, as Debian builds its packages: checked libc calls where the size is known
# (which needs optimisation) and symbols bound at load, so the relocations stay read-only.
# Sanitizer builds keep their own runtime checks instead.
if(ZORVIK_SANITIZER STREQUAL "")
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
