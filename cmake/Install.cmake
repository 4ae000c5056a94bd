# What installs where, by component (cmake --install <build> --component <name>):
#   plugins  lib/vst3/Zorvik.vst3 and lib/lv2/Zorvik.lv2, where hosts look under /usr
#   app      bin/zorvik, its menu entry, icons and manual page
#   demo     share/zorvik/Demo Kit (build the zorvik_demo_kit target first)
# scripts/make-package.sh installs all three under /usr into the Debian package; the per-user
# install (scripts/build-and-install.sh) puts the plug-ins in ~/.vst3 and ~/.lv2 instead.
include(GNUInstallDirs)

set(zorvik_artefacts ${CMAKE_BINARY_DIR}/Zorvik_artefacts/$<CONFIG>)

# Plug-in folders are not multiarch: hosts look in /usr/lib/vst3 and /usr/lib/lv2.
install(DIRECTORY ${zorvik_artefacts}/VST3/Zorvik.vst3 DESTINATION lib/vst3 COMPONENT plugins USE_SOURCE_PERMISSIONS)
install(DIRECTORY ${zorvik_artefacts}/LV2/Zorvik.lv2 DESTINATION lib/lv2 COMPONENT plugins USE_SOURCE_PERMISSIONS)

install(PROGRAMS $<TARGET_FILE:Zorvik_Standalone> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME zorvik COMPONENT app)
install(FILES packaging/zorvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT app)
configure_file(packaging/zorvik.1.in zorvik.1 @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zorvik.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT app)
install(FILES resources/icon/zorvik.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT app)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES resources/icon/zorvik-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME zorvik.png COMPONENT app)
endforeach()

# The demo kit is data: synthesized once at build time, installed beside the other shared data.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
    set(zorvik_demo_kit "${CMAKE_BINARY_DIR}/demo-kit/Demo Kit")
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/demo-kit/written
        COMMAND ${CMAKE_COMMAND} -E rm -rf "${zorvik_demo_kit}"
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/resources/demo-kit/make_demo_kit.py "${zorvik_demo_kit}" > /dev/null
        COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/demo-kit/written
        DEPENDS ${PROJECT_SOURCE_DIR}/resources/demo-kit/make_demo_kit.py
        COMMENT "Synthesizing the demo kit"
        VERBATIM)
    add_custom_target(zorvik_demo_kit DEPENDS ${CMAKE_BINARY_DIR}/demo-kit/written)
    install(DIRECTORY "${zorvik_demo_kit}" DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvik COMPONENT demo)
endif()
