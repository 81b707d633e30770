# Run by cpack after it writes the package (CPACK_POST_BUILD_SCRIPTS): writes the .deb's outer ar
# archive anew, in the same members and order, with headers that hold nothing of the machine. CPack
# (3.25 and 3.31 alike) takes an ar member's mode from the file it packs, so the builder's umask
# showed in the package (rw-rw-r-- under 002). Every header gets mode 100644, owner and group 0 and
# the time SOURCE_DATE_EPOCH, which the project's CPack settings always set. Written with CMake
# alone, as ar's own D flag also sets the time to 0 and writes GNU names.

if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set while packaging")
endif()

# Sets OUT to VALUE padded with spaces to WIDTH characters, the way an ar header holds its fields.
function(pad out value width)
    string(LENGTH "${value}" length)
    if(length GREATER width)
        message(FATAL_ERROR "'${value}' does not fit an ar header field of ${width} characters")
    endif()
    set(padded "${value}")
    while(length LESS width)
        string(APPEND padded " ")
        math(EXPR length "${length} + 1")
    endwhile()
    set(${out} "${padded}" PARENT_SCOPE)
endfunction()

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    if(NOT deb MATCHES "\\.deb$")
        continue()
    endif()
    set(work ${deb}.members)
    file(REMOVE_RECURSE ${work})
    file(MAKE_DIRECTORY ${work})
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${deb}
        OUTPUT_VARIABLE members RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot list the members of ${deb}")
    endif()
    string(REGEX REPLACE "\n$" "" members "${members}")
    string(REPLACE "\n" ";" members "${members}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${deb}
        WORKING_DIRECTORY ${work} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot unpack ${deb}")
    endif()

    file(WRITE ${work}/.magic "!<arch>\n")
    file(WRITE ${work}/.even "\n")
    set(parts ${work}/.magic)
    set(index 0)
    foreach(member IN LISTS members)
        file(SIZE ${work}/${member} size)
        pad(name "${member}" 16)
        pad(time "$ENV{SOURCE_DATE_EPOCH}" 12)
        pad(owner 0 6)
        pad(mode 100644 8)
        pad(length ${size} 10)
        file(WRITE ${work}/.header${index} "${name}${time}${owner}${owner}${mode}${length}`\n")
        list(APPEND parts ${work}/.header${index} ${work}/${member})
        # A member starts at an even offset; an odd one is followed by a newline.
        math(EXPR odd "${size} % 2")
        if(odd)
            list(APPEND parts ${work}/.even)
        endif()
        math(EXPR index "${index} + 1")
    endforeach()

    execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${parts}
        OUTPUT_FILE ${deb}.new RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot write ${deb} anew")
    endif()
    file(RENAME ${deb}.new ${deb})
    file(REMOVE_RECURSE ${work})
endforeach()
