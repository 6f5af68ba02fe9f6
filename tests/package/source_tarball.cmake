# A source tarball as git archive makes it (no .git) configures and gives the package its times:
# SOURCE_DATE_EPOCH when set, else the newest source file's time, which is the commit's.
#   cmake -DSOURCE_DIR=<checkout> -DWORK=<folder> -DGIT=<git> -P source_tarball.cmake
if(NOT GIT OR NOT EXISTS "${SOURCE_DIR}/.git")
    message("SKIPPED: no git checkout to archive")
    return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/tree")
execute_process(COMMAND ${GIT} -c safe.directory=${SOURCE_DIR} archive --format=tar
                        --output=${WORK}/tree.tar HEAD
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "git archive failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${WORK}/tree.tar
                WORKING_DIRECTORY ${WORK}/tree RESULT_VARIABLE failed)
if(failed OR EXISTS "${WORK}/tree/.git")
    message(FATAL_ERROR "the archive did not unpack as a tarball")
endif()
execute_process(COMMAND ${GIT} -c safe.directory=${SOURCE_DIR} log -1 --format=%ct
                WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE commit_time
                OUTPUT_STRIP_TRAILING_WHITESPACE)

function(epoch_of out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ARGN} ${CMAKE_COMMAND}
                            -DSOURCE_DIR=${WORK}/tree -P ${WORK}/tree/scripts/source_date_epoch.cmake
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "scripts/source_date_epoch.cmake failed in the tarball")
    endif()
    set(${out} "${epoch}" PARENT_SCOPE)
endfunction()
epoch_of(from_files --unset=SOURCE_DATE_EPOCH)
if(NOT from_files STREQUAL commit_time)
    message(FATAL_ERROR "the tarball's time is '${from_files}', not the commit's ${commit_time}")
endif()
epoch_of(given SOURCE_DATE_EPOCH=1234567890)
if(NOT given STREQUAL "1234567890")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH was not taken: '${given}'")
endif()

# scripts/package.sh asks git for nothing; the tree configures and packs with the commit's time.
file(READ "${WORK}/tree/scripts/package.sh" package_script)
if(package_script MATCHES "git ")
    message(FATAL_ERROR "scripts/package.sh still runs git")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH ${CMAKE_COMMAND}
                        -S ${WORK}/tree -B ${WORK}/build -DZELVORA_BUILD_TESTS=OFF
                        -DZELVORA_BUILD_BENCH=OFF
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
    message(FATAL_ERROR "the tarball does not configure")
endif()
file(READ "${WORK}/build/packaging/cpack_project_config.cmake" cpack_config)
if(NOT cpack_config MATCHES "SOURCE_DATE_EPOCH} ${commit_time}")
    message(FATAL_ERROR "the package's times are not the commit's:\n${cpack_config}")
endif()
file(REMOVE_RECURSE "${WORK}")
