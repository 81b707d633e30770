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

function(kestrune_test_properties name label)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${KESTRUNE_TEST_ENVIRONMENT}" LABELS ${label})
endfunction()

# The faces of support/fonts.conf alone, for a test that compares pixels or text with a reference.
function(kestrune_fixed_fonts test)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
        "FONTCONFIG_FILE=set:${PROJECT_SOURCE_DIR}/tests/support/fonts.conf")
endfunction()
