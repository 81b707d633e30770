# How every test runs, the fuzzers' corpus replays included: the environment all of them get, in
# this one place, and the label a contributor picks them by (ctest --preset default -L unit):
#   unit     the rules, the settings and the saved games: quick, no drawing
#   pixel    painting, the canvas and the pictures, read pixel for pixel
#   window   the program's windows, headless or under Xvfb
#   package  installing the build and building the Debian package
#   fuzz     each fuzzer over its seed corpus
# A test that needs more than the common environment adds it with ENVIRONMENT_MODIFICATION.
set(KESTRUNE_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
)

# A sanitizer report names functions and lines only through a symbolizer, and LeakSanitizer matches
# tests/support/lsan.supp against those names. clang's runtime looks for llvm-symbolizer by that
# bare name on PATH, where Debian's llvm-N puts only llvm-symbolizer-N, so the tests are given the
# one of the compiler's own version (tools/install-deps.sh test installs it). GCC's runtime
# symbolizes by itself.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    string(REGEX MATCH "^[0-9]+" clang_major "${CMAKE_CXX_COMPILER_VERSION}")
    find_program(KESTRUNE_SYMBOLIZER NAMES llvm-symbolizer-${clang_major} llvm-symbolizer
        HINTS /usr/lib/llvm-${clang_major}/bin
        DOC "llvm-symbolizer for the sanitizers' reports")
    if(KESTRUNE_SYMBOLIZER)
        list(APPEND KESTRUNE_TEST_ENVIRONMENT "ASAN_SYMBOLIZER_PATH=${KESTRUNE_SYMBOLIZER}")
    elseif(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
        message(WARNING "No llvm-symbolizer-${clang_major}: sanitizer reports will show bare addresses "
            "and tests/support/lsan.supp will match nothing (tools/install-deps.sh test installs it)")
    endif()
endif()

function(kestrune_test_properties name label)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${KESTRUNE_TEST_ENVIRONMENT}" LABELS ${label})
endfunction()

# The faces of support/fonts.conf alone, for a test that compares pixels or text with a reference.
function(kestrune_fixed_fonts test)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
        "FONTCONFIG_FILE=set:${PROJECT_SOURCE_DIR}/tests/support/fonts.conf")
endfunction()
