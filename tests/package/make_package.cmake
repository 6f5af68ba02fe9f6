# Packs what the build folder BUILD_DIR installs into a Debian package in OUT with CPack, and
# unpacks it into OUT/root. CPack brings the build up to date first, which costs nothing once
# the tests are built.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
    COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "CPack could not make the package (${result})")
endif()
file(GLOB packages ${OUT}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "CPack made ${count} packages instead of one: ${packages}")
endif()
execute_process(COMMAND ${DPKG_DEB} -x ${packages} ${OUT}/root RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb could not unpack ${packages} (${result})")
endif()
