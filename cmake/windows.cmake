# The Windows build: every program in bin/ beside the Qt and MinGW libraries and the fonts it
# ships, so that the build folder runs as the installed program does (under Wine when
# cross-built), and the installer is made of the same folder.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(ZELVORA_WINDOWS_BIN ${CMAKE_BINARY_DIR}/bin)

# Qt's libraries and the plugins the programs load: the platforms (windows for the program's
# windows, offscreen for the command line and the tests), SQLite for the history, the style.
get_target_property(zelvora_qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT zelvora_qt_core)
    get_target_property(zelvora_qt_core Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(zelvora_qt_bin ${zelvora_qt_core} DIRECTORY)
get_filename_component(zelvora_qt_prefix ${zelvora_qt_bin} DIRECTORY)
set(zelvora_runtime)
foreach(module Core Gui Widgets PrintSupport Sql Test)
    list(APPEND zelvora_runtime ${zelvora_qt_bin}/Qt6${module}.dll)
endforeach()
if(TARGET Qt6::Svg)
    list(APPEND zelvora_runtime ${zelvora_qt_bin}/Qt6Svg.dll)
endif()
# The posix-thread compilers' own runtime, found where the compiler looks for it.
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}")
        foreach(folder /usr/${ZELVORA_MINGW_TRIPLE}/lib /usr/${ZELVORA_MINGW_TRIPLE}/bin)
            if(EXISTS ${folder}/${library})
                set(found ${folder}/${library})
            endif()
        endforeach()
    endif()
    if(NOT EXISTS "${found}")
        message(FATAL_ERROR "The MinGW runtime library ${library} is missing")
    endif()
    list(APPEND zelvora_runtime ${found})
endforeach()
file(COPY ${zelvora_runtime} DESTINATION ${ZELVORA_WINDOWS_BIN})
foreach(plugin platforms/qwindows.dll platforms/qoffscreen.dll sqldrivers/qsqlite.dll
               styles/qwindowsvistastyle.dll)
    get_filename_component(folder ${plugin} DIRECTORY)
    if(EXISTS ${zelvora_qt_prefix}/plugins/${plugin})
        file(COPY ${zelvora_qt_prefix}/plugins/${plugin}
             DESTINATION ${ZELVORA_WINDOWS_BIN}/plugins/${folder})
    endif()
endforeach()
file(WRITE ${ZELVORA_WINDOWS_BIN}/qt.conf "[Paths]\nPrefix = .\nPlugins = plugins\n")

# The faces the slip is drawn in, from Debian's font packages (loaded where Windows lacks them).
set(ZELVORA_WINDOWS_FONTS
    /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
    /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
    /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf
    /usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf
    /usr/share/fonts/opentype/ocr-b/OCRB.otf)
foreach(font ${ZELVORA_WINDOWS_FONTS})
    if(NOT EXISTS ${font})
        message(FATAL_ERROR "${font} is missing (fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-ocr-b)")
    endif()
endforeach()
file(COPY ${ZELVORA_WINDOWS_FONTS} DESTINATION ${ZELVORA_WINDOWS_BIN}/fonts)

if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh)
endif()

# zelvora_windows_resources(target description): the program's icon and version resource.
# The description is ASCII: windres reads the file in the ANSI code page.
function(zelvora_windows_resources target description)
    set(ZELVORA_RC_NAME ${target})
    set(ZELVORA_RC_FILE ${target}.exe)
    set(ZELVORA_RC_DESCRIPTION "${description}")
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in
                   ${CMAKE_BINARY_DIR}/windows/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/windows/${target}.rc)
endfunction()

# The installer: the programs and what they need, staged as they are installed, then packed
# by NSIS ("cmake --build . --target windows_installer").
set(ZELVORA_STAGE ${CMAKE_BINARY_DIR}/stage)
set(ZELVORA_INSTALLER ${CMAKE_BINARY_DIR}/zelvora-${PROJECT_VERSION}-setup.exe)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/zelvora.nsi.in
               ${CMAKE_BINARY_DIR}/windows/zelvora.nsi @ONLY)
install(DIRECTORY ${ZELVORA_WINDOWS_BIN}/ DESTINATION .
    FILES_MATCHING PATTERN "*.dll" PATTERN "qt.conf" PATTERN "*.ttf" PATTERN "*.otf"
    PATTERN "Qt6Test.dll" EXCLUDE)
find_program(ZELVORA_MAKENSIS makensis)
find_program(ZELVORA_STRIP ${ZELVORA_MINGW_TRIPLE}-strip)
if(ZELVORA_MAKENSIS)
    add_custom_target(windows_installer
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZELVORA_STAGE}
        COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${ZELVORA_STAGE}
        COMMAND ${CMAKE_COMMAND} -DSTAGE=${ZELVORA_STAGE} -DSTRIP=${ZELVORA_STRIP}
                -P ${PROJECT_SOURCE_DIR}/cmake/windows_stage.cmake
        COMMAND ${ZELVORA_MAKENSIS} -V2 ${CMAKE_BINARY_DIR}/windows/zelvora.nsi
        DEPENDS zelvora zelvora-cli
        COMMENT "Making ${ZELVORA_INSTALLER}"
        VERBATIM)
endif()
