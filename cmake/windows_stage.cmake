# Finishes the installer's folder (cmake -DSTAGE=... -DSTRIP=... -P windows_stage.cmake): the
# programs and libraries without their symbols, and the licences of what is shipped with them.
file(GLOB_RECURSE binaries ${STAGE}/*.exe ${STAGE}/*.dll)
foreach(binary ${binaries})
    execute_process(COMMAND ${STRIP} --strip-unneeded ${binary} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot strip ${binary}")
    endif()
endforeach()
foreach(package fonts-ipafont-gothic fonts-ipafont-mincho fonts-ocr-b libqt6core6)
    if(EXISTS /usr/share/doc/${package}/copyright)
        configure_file(/usr/share/doc/${package}/copyright ${STAGE}/licenses/${package}.txt COPYONLY)
    endif()
endforeach()
