# Where the application and what the desktop needs of it go on `cmake --install` (`make install
# PREFIX=…`, DESTDIR honoured), and the Debian package that CPack makes of the same install
# (`make package`). Every path is below the prefix: nothing goes into a home folder, and the
# application finds what it installed from where its own binary is.

include(GNUInstallDirs)

set(KESTRUNE_APPLICATION_ID dev.kestrune.Kestrune)
# The hicolor theme's bitmap sizes, from the panel's smallest to the software centre's largest.
set(KESTRUNE_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(KESTRUNE_ICON_SOURCE "${PROJECT_SOURCE_DIR}/packaging/icons/${KESTRUNE_APPLICATION_ID}.svg")
set(KESTRUNE_ICON_FOLDER "${CMAKE_BINARY_DIR}/icons/hicolor")

# Renders the icon at every size for `target`'s directory, where the rules live, and builds them
# into `target` as the Qt resources ":/icons/hicolor/<N>x<N>/apps/<id>.png", the window's icon.
function(kestrune_application_icon target)
    find_program(KESTRUNE_RSVG_CONVERT rsvg-convert REQUIRED)
    set(pngs "")
    foreach(size ${KESTRUNE_ICON_SIZES})
        set(png "${KESTRUNE_ICON_FOLDER}/${size}x${size}/apps/${KESTRUNE_APPLICATION_ID}.png")
        add_custom_command(OUTPUT "${png}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${KESTRUNE_ICON_FOLDER}/${size}x${size}/apps"
            COMMAND "${KESTRUNE_RSVG_CONVERT}" --width ${size} --height ${size} --output "${png}" "${KESTRUNE_ICON_SOURCE}"
            DEPENDS "${KESTRUNE_ICON_SOURCE}"
            COMMENT "Rendering the application icon at ${size} px" VERBATIM)
        list(APPEND pngs "${png}")
    endforeach()
    qt_add_resources(${target} applicationIcon PREFIX /icons BASE "${KESTRUNE_ICON_FOLDER}/.." FILES ${pngs})
    set(KESTRUNE_ICON_PNGS "${pngs}" PARENT_SCOPE)
endfunction()

# The install of the application, its tools and its desktop files. Called once the targets exist.
function(kestrune_install_rules)
    set(share "${CMAKE_INSTALL_DATAROOTDIR}")
    set(packaging "${PROJECT_SOURCE_DIR}/packaging")
    set(programs Kestrune kestrune-keyboard-control kestrune-key-mapping vesk-diag)
    install(TARGETS ${programs} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
    # The application's own, found from where its binary is (not a library for other programs).
    install(TARGETS VeskSpeech LIBRARY DESTINATION "lib/kestrune")
    install(TARGETS kestrune-stop-watch RUNTIME DESTINATION "lib/kestrune")
    # What pkexec runs to install the udev rule, so that its prompt names it.
    install(PROGRAMS "${packaging}/udev/kestrune-install-udev-rule" DESTINATION "lib/kestrune")
    # The modules they link are hardened where they are made (kestrune_module).
    foreach(target ${programs} KestruneShell VeskSpeech kestrune-stop-watch)
        kestrune_harden(${target})
    endforeach()
    foreach(target ${programs} VeskSpeech kestrune-stop-watch)
        kestrune_link_lean(${target})
    endforeach()
    # A manual page for each program, of this version, compressed as Debian keeps them.
    foreach(program kestrune kestrune-keyboard-control kestrune-key-mapping vesk-diag)
        configure_file("${packaging}/man/${program}.1.in" "${CMAKE_BINARY_DIR}/man/${program}.1" @ONLY)
        execute_process(COMMAND gzip -9nc "${CMAKE_BINARY_DIR}/man/${program}.1"
                        OUTPUT_FILE "${CMAKE_BINARY_DIR}/man/${program}.1.gz" COMMAND_ERROR_IS_FATAL ANY)
        install(FILES "${CMAKE_BINARY_DIR}/man/${program}.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
    endforeach()
    install(FILES "${packaging}/desktop/${KESTRUNE_APPLICATION_ID}.desktop" DESTINATION "${share}/applications")
    install(FILES "${packaging}/mime/${KESTRUNE_APPLICATION_ID}.xml" DESTINATION "${share}/mime/packages")
    # The release it describes is this build's version.
    configure_file("${packaging}/appstream/${KESTRUNE_APPLICATION_ID}.metainfo.xml.in"
                   "${CMAKE_BINARY_DIR}/${KESTRUNE_APPLICATION_ID}.metainfo.xml" @ONLY)
    install(FILES "${CMAKE_BINARY_DIR}/${KESTRUNE_APPLICATION_ID}.metainfo.xml" DESTINATION "${share}/metainfo")
    install(FILES "${KESTRUNE_ICON_SOURCE}" DESTINATION "${share}/icons/hicolor/scalable/apps")
    foreach(size ${KESTRUNE_ICON_SIZES})
        install(FILES "${KESTRUNE_ICON_FOLDER}/${size}x${size}/apps/${KESTRUNE_APPLICATION_ID}.png"
                DESTINATION "${share}/icons/hicolor/${size}x${size}/apps")
    endforeach()
    # udev reads rules from lib/udev/rules.d of /usr; a /usr/local install keeps its copy there too,
    # and the application offers to install the rule where udev reads it.
    install(FILES "${packaging}/udev/70-kestrune.rules" DESTINATION "lib/udev/rules.d")
    # The KWin script, where KWin looks for the ones of every user. The GNOME Shell extension has a
    # form for each kind of Shell and one folder name for both, so neither goes where the Shell
    # looks: the application copies the form of the Shell that runs into the user's folder, and
    # both are kept beside the documentation for an install by hand.
    install(DIRECTORY "${packaging}/kwin/kestrune-desktop-bridge" DESTINATION "${share}/kwin/scripts")
    foreach(form ${KESTRUNE_SHELL_EXTENSION_FORMS})
        install(DIRECTORY "${CMAKE_BINARY_DIR}/gnome-shell/${form}/${KESTRUNE_SHELL_EXTENSION_ID}"
                DESTINATION "${share}/kestrune/gnome-shell/${form}" PATTERN "*.new" EXCLUDE)
    endforeach()
    install(FILES "${packaging}/speech/README.md" DESTINATION "${share}/doc/kestrune" RENAME speech-models.md)
    install(FILES "${packaging}/debian/copyright" DESTINATION "${share}/doc/kestrune")
    # What lintian reports that the package cannot help, and why. Whether the stop watcher calls a
    # checked function of the C library depends on the compiler and the C library's headers (the
    # ones of Debian 13 keep some of its calls checked, Debian 12's none): its override goes in
    # only where the installed watcher calls none, as lintian names an override it did not use too.
    install(FILES "${packaging}/debian/lintian-overrides" DESTINATION "${share}/lintian/overrides" RENAME kestrune)
    install(CODE "
        set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
        execute_process(COMMAND readelf --dyn-syms --wide \"\${installed}/lib/kestrune/kestrune-stop-watch\"
                        OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
        if(NOT symbols MATCHES \"__[a-z0-9_]*[a-z0-9]_chk@\")
            file(READ \"${packaging}/debian/lintian-overrides-stop-watch\" override)
            file(APPEND \"\${installed}/${share}/lintian/overrides/kestrune\" \"\${override}\")
        endif()")
    # The package's changelog, of this version, compressed as Debian keeps them.
    configure_file("${packaging}/debian/changelog.in" "${CMAKE_BINARY_DIR}/changelog" @ONLY)
    execute_process(COMMAND gzip -9nc "${CMAKE_BINARY_DIR}/changelog"
                    OUTPUT_FILE "${CMAKE_BINARY_DIR}/changelog.gz" COMMAND_ERROR_IS_FATAL ANY)
    install(FILES "${CMAKE_BINARY_DIR}/changelog.gz" DESTINATION "${share}/doc/kestrune")
endfunction()

# `make package`: a Debian package of the install above, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrune)
set(CPACK_PACKAGE_VENDOR "The Kestrune developers")
set(CPACK_PACKAGE_CONTACT "The Kestrune developers <developers@kestrune.dev>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "companion for the Vesk R38 keyboard")
set(CPACK_PACKAGE_DESCRIPTION "Functions for the Vesk R38's F-keys, navigation keys and knob that
follow the app in front, per-key lighting over its 2.4G receiver, presets,
routines and on-device dictation, in Portuguese, English and Spanish.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://kestrune.dev")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install script of this tree, run as it is: CPack's own way first builds every target of the
# tree (tests and benchmarks too), where the package needs only the application and its tools.
set(CPACK_INSTALL_CMAKE_PROJECTS "")
set(CPACK_INSTALL_SCRIPTS "${CMAKE_BINARY_DIR}/cmake_install.cmake")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/KestruneCPackProject.cmake")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's SVG image and icon plugins, which draw every SVG icon, are in libqt6svg6 on Debian 12 and in
# a package of their own (qt6-svg-plugins) after: the package depends on the ones that hold them on
# the system it is built on, as dpkg knows them.
set(KESTRUNE_SVG_PLUGIN_PACKAGES)
foreach(plugin imageformats/libqsvg.so iconengines/libqsvgicon.so)
    execute_process(COMMAND dpkg-query --search "*/qt6/plugins/${plugin}" OUTPUT_VARIABLE owners
                    RESULT_VARIABLE searched ERROR_QUIET)
    # "qt6-svg-plugins:amd64: /usr/lib/x86_64-linux-gnu/qt6/plugins/imageformats/libqsvg.so"
    if(NOT searched EQUAL 0 OR NOT owners MATCHES "^([^:,]+)")
        message(FATAL_ERROR "No installed package holds Qt's SVG plugin ${plugin}: run scripts/setup.sh")
    endif()
    list(APPEND KESTRUNE_SVG_PLUGIN_PACKAGES ${CMAKE_MATCH_1})
endforeach()
list(REMOVE_DUPLICATES KESTRUNE_SVG_PLUGIN_PACKAGES)
list(JOIN KESTRUNE_SVG_PLUGIN_PACKAGES ", " svg_plugin_depends)
# What the libraries do not name: the X11 and Wayland platforms of Qt, its SVG plugins, the XTest
# library of libxcb that the stop watcher loads itself at the first stop on an X display (the
# application has its code built in), and every font the views draw with (the icons, the profiles'
# four type designs, the emoji, the fallback).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, ${svg_plugin_depends}, libxcb-xtest0, fonts-material-design-icons-iconfont, \
fonts-inter, fonts-quicksand, fonts-jetbrains-mono, fonts-noto-core, fonts-noto-color-emoji, fonts-dejavu-core")
# desktop-file-utils writes the desktop database (postinst), which GLib and KDE do without: they read
# the desktop entries themselves.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pocketsphinx-en-us, pkexec, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/packaging/debian/postinst;${PROJECT_SOURCE_DIR}/packaging/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/KestrunePackageNotes.cmake")
include(CPack)
