# Read by CPack when it makes the Debian package (through its project config file), once the
# program is built: the package's Depends, each package named once. dpkg-shlibdeps gives the
# packages of the libraries the program links, with the versions its symbols need; a package
# holding what Qt loads at run time (package/CMakeLists.txt) is added unless that list names it
# already.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

find_program(KESTRUNE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT KESTRUNE_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps is needed to find the package's libraries (tools/install-deps.sh package installs dpkg-dev)")
endif()
# dpkg-shlibdeps wants to be run beside a debian/control file; an empty one will do.
set(work ${CPACK_KESTRUNE_SHLIBDEPS_DIR})
file(REMOVE_RECURSE ${work})
file(WRITE ${work}/debian/control "")
execute_process(COMMAND ${KESTRUNE_DPKG_SHLIBDEPS} -O ${CPACK_KESTRUNE_PROGRAM}
    WORKING_DIRECTORY ${work}
    OUTPUT_VARIABLE found ERROR_VARIABLE errors RESULT_VARIABLE status
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR NOT found MATCHES "^shlibs:Depends=")
    message(FATAL_ERROR "dpkg-shlibdeps ${CPACK_KESTRUNE_PROGRAM} failed:\n${found}\n${errors}")
endif()

# "shlibs:Depends=libc6 (>= 2.34), libqt6gui6 (>= 6.1.2), ...": the entries, and the names they hold.
string(REGEX REPLACE "^shlibs:Depends=" "" found "${found}")
string(REPLACE ", " ";" linked "${found}")
set(linked_names "")
foreach(entry IN LISTS linked)
    string(REGEX REPLACE "\\([^)]*\\)" "" entry "${entry}")
    string(REPLACE "|" ";" alternatives "${entry}")
    foreach(name IN LISTS alternatives)
        string(STRIP "${name}" name)
        list(APPEND linked_names ${name})
    endforeach()
endforeach()

set(depends "")
foreach(package IN LISTS CPACK_KESTRUNE_RUNTIME_DEPENDS)
    # list(FIND), as IN_LIST needs a policy that CPack's scripts do not set.
    list(FIND linked_names ${package} index)
    if(index EQUAL -1)
        list(APPEND depends ${package})
    endif()
endforeach()
list(APPEND depends ${linked})
list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
