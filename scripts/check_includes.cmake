# Fails when an #include runs upwards in the layout:
#   - nothing outside src/app includes a header of src/app;
#   - src/slip includes only src/slip, src/platform, Qt (not Qt Widgets) and the standard library;
#   - src/render includes only src/render, src/slip and src/platform of this tree;
#   - src/history includes only src/history, src/slip, src/platform and src/render of this tree,
#     and only src/cli, src/app, src/batch, src/history_window and src/registered include it;
#   - logic (src/platform, src/slip, src/cli and every source that a folder's CMakeLists.txt adds
#     to zelvora_core, with its header) includes no window header and no Qt Widgets header.
# Window headers are those of src/app and src/widgets, those whose source is added to
# zelvora_widgets, and any that includes a Qt Widgets header itself.
#
#   cmake -DSOURCE_DIR=<tree holding src/> -DWIDGETS_INCLUDE_DIR=<Qt's QtWidgets folder>
#         -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
set(src "${SOURCE_DIR}/src")

# A Qt header named in angle brackets that belongs to Qt Widgets.
function(is_widgets_header name out)
    set(result FALSE)
    string(REGEX REPLACE "^QtWidgets/" "" bare "${name}")
    if(name MATCHES "^QtWidgets/")
        set(result TRUE)
    elseif(WIDGETS_INCLUDE_DIR AND bare MATCHES "^Q[A-Za-z0-9]+$"
           AND EXISTS "${WIDGETS_INCLUDE_DIR}/${bare}")
        set(result TRUE)
    endif()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# Sources each folder adds to a library, as paths relative to src/ without the extension.
function(library_stems library out)
    set(stems)
    file(GLOB lists "${src}/*/CMakeLists.txt")
    foreach(list_file IN LISTS lists)
        get_filename_component(folder "${list_file}" DIRECTORY)
        get_filename_component(folder "${folder}" NAME)
        file(READ "${list_file}" text)
        string(REGEX MATCHALL "target_sources\\(${library}[^)]*\\)" blocks "${text}")
        foreach(block IN LISTS blocks)
            string(REGEX MATCHALL "[A-Za-z0-9_/]+\\.cpp" sources "${block}")
            foreach(source IN LISTS sources)
                string(REGEX REPLACE "\\.cpp$" "" stem "${source}")
                list(APPEND stems "${folder}/${stem}")
            endforeach()
        endforeach()
    endforeach()
    set(${out} ${stems} PARENT_SCOPE)
endfunction()

library_stems(zelvora_core core_stems)
library_stems(zelvora_widgets widgets_stems)

file(GLOB_RECURSE files RELATIVE "${src}" "${src}/*.h" "${src}/*.cpp")
list(SORT files)

# First pass: every file's includes, and which headers are window headers.
set(window_headers)
foreach(file IN LISTS files)
    file(STRINGS "${src}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    set(includes_${file})
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"][^>\"]+[>\"]).*$" "\\1" target "${line}")
        list(APPEND includes_${file} "${target}")
    endforeach()

    if(file MATCHES "\\.h$")
        string(REGEX REPLACE "\\.h$" "" stem "${file}")
        set(window FALSE)
        if(file MATCHES "^(app|widgets)/" OR stem IN_LIST widgets_stems)
            set(window TRUE)
        endif()
        foreach(target IN LISTS includes_${file})
            if(target MATCHES "^<(.*)>$")
                is_widgets_header("${CMAKE_MATCH_1}" widgets)
                if(widgets)
                    set(window TRUE)
                endif()
            endif()
        endforeach()
        if(window)
            list(APPEND window_headers "${file}")
        endif()
    endif()
endforeach()

# Second pass: the rules.
set(faults)
foreach(file IN LISTS files)
    string(REGEX REPLACE "\\.(h|cpp)$" "" stem "${file}")
    set(logic FALSE)
    if(file MATCHES "^(platform|slip|cli)/" OR stem IN_LIST core_stems)
        set(logic TRUE)
    endif()

    foreach(target IN LISTS includes_${file})
        set(quoted "")
        set(angled "")
        if(target MATCHES "^\"(.*)\"$")
            set(quoted "${CMAKE_MATCH_1}")
        elseif(target MATCHES "^<(.*)>$")
            set(angled "${CMAKE_MATCH_1}")
            is_widgets_header("${angled}" angled_widgets)
        endif()

        if(quoted MATCHES "^app/" AND NOT file MATCHES "^app/")
            list(APPEND faults "src/${file}: includes ${target} from outside src/app")
        endif()
        if(file MATCHES "^history/" AND quoted
           AND NOT quoted MATCHES "^(history|slip|platform|render)/" AND NOT quoted MATCHES "\\.moc$")
            list(APPEND faults "src/${file}: src/history includes ${target}")
        endif()
        if(quoted MATCHES "^history/" AND NOT file MATCHES "^(history|history_window|registered|cli|app|batch)/")
            list(APPEND faults "src/${file}: includes ${target} from outside src/cli, src/app, src/batch, src/history_window and src/registered")
        endif()
        if(file MATCHES "^render/" AND quoted
           AND NOT quoted MATCHES "^(render|slip|platform)/" AND NOT quoted MATCHES "\\.moc$")
            list(APPEND faults "src/${file}: src/render includes ${target}")
        endif()
        if(file MATCHES "^slip/")
            if(quoted AND NOT quoted MATCHES "^(slip|platform)/" AND NOT quoted MATCHES "\\.moc$")
                list(APPEND faults "src/${file}: src/slip includes ${target}")
            elseif(angled AND angled_widgets)
                list(APPEND faults "src/${file}: src/slip includes ${target}")
            endif()
        endif()
        if(logic)
            if(quoted IN_LIST window_headers)
                list(APPEND faults "src/${file}: logic includes the window header ${target}")
            elseif(angled AND angled_widgets)
                list(APPEND faults "src/${file}: logic includes the Qt Widgets header ${target}")
            endif()
        endif()
    endforeach()
endforeach()

list(REMOVE_DUPLICATES faults)
if(faults)
    foreach(fault IN LISTS faults)
        message(STATUS "${fault}")
    endforeach()
    list(LENGTH faults count)
    message(FATAL_ERROR "${count} includes run upwards")
endif()
list(LENGTH files count)
message(STATUS "Includes run downwards in all ${count} files under ${src}")
