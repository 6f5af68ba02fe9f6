# The time every time stamp of a package takes: SOURCE_DATE_EPOCH when the caller sets it, else
# the last commit's time in a git checkout, else (a source tarball, as git archive makes it) the
# newest time among the release's files, which git archive gives the commit's time.
#   include() it and call zelvora_source_date_epoch(<source dir> <variable>), or run it as
#   cmake -DSOURCE_DIR=<source dir> -P source_date_epoch.cmake   (prints the time)
function(zelvora_source_date_epoch source_dir out)
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    # Only the tree's own history: a tarball unpacked inside another checkout is no commit.
    if(NOT epoch AND EXISTS "${source_dir}/.git")
        find_program(ZELVORA_GIT git)
        if(ZELVORA_GIT)
            execute_process(
                COMMAND ${ZELVORA_GIT} -c safe.directory=${source_dir} log -1 --format=%ct
                WORKING_DIRECTORY ${source_dir}
                OUTPUT_VARIABLE epoch
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        endif()
    endif()
    if(NOT epoch MATCHES "^[0-9]+$")
        file(GLOB_RECURSE files LIST_DIRECTORIES false
            "${source_dir}/CMakeLists.txt" "${source_dir}/README.md" "${source_dir}/src/*"
            "${source_dir}/packaging/*" "${source_dir}/data/*" "${source_dir}/scripts/*")
        set(epoch "")
        foreach(file IN LISTS files)
            file(TIMESTAMP "${file}" time "%s" UTC)
            if(time MATCHES "^[0-9]+$" AND (NOT epoch OR time GREATER epoch))
                set(epoch ${time})
            endif()
        endforeach()
    endif()
    set(${out} "${epoch}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT SOURCE_DIR)
        get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
    endif()
    zelvora_source_date_epoch("${SOURCE_DIR}" epoch)
    if(NOT epoch)
        message(FATAL_ERROR "no time for SOURCE_DATE_EPOCH in ${SOURCE_DIR}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${epoch}")
endif()
