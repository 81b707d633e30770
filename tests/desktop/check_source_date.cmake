# Reads the dates of changelog trailers with package/SourceDate.cmake and compares them with the
# seconds `date -d` gives for them: month and leap-day arithmetic, zones east and west of UTC, days
# with a leading zero or a single digit, and changelogs with no date to read.
# Usage: cmake -DSOURCE_DIR=<source> -P check_source_date.cmake
include(${SOURCE_DIR}/package/SourceDate.cmake)

# Trailer date | seconds since 1970 (empty: no date can be read)
set(cases
    "Fri, 11 Dec 2026 12:00:00 +0000|1796990400"
    "Thu, 01 Jan 1970 00:00:00 +0000|0"
    "Sat, 08 Jan 2000 09:09:09 +0000|947322549"
    "Tue, 29 Feb 2028 23:59:59 -0930|1835515799"
    "Mon, 01 Mar 2100 08:09:08 +1345|4107522248"
    "Sun, 9 Feb 2025 09:08:07 +0100|1739088487"
    "Wed, 31 Dec 2025 23:30:00 -0100|1767227400"
    "Fri, 11 Dez 2026 12:00:00 +0000|"
    "11 Dec 2026 12:00:00 +0000|"
    "Fri, 11 Dec 2026 12:00 +0000|"
)
set(failed 0)
foreach(case IN LISTS cases)
    string(REGEX MATCH "^([^|]*)\\|(.*)$" case "${case}")
    set(date "${CMAKE_MATCH_1}")
    set(want "${CMAKE_MATCH_2}")
    # The latest entry comes first; the older one below must not be read, even when the latest
    # entry's date is unreadable.
    kestrune_changelog_epoch(got "kestrune (1.1) unstable; urgency=medium\n\n  * Newer.\n\n -- Orlaine <kestrune@brenvik.example>  ${date}\n\nkestrune (1.0) unstable; urgency=medium\n\n  * Older.\n\n -- Orlaine <kestrune@brenvik.example>  Mon, 05 Jan 2026 10:00:00 +0000\n")
    if(NOT "${got}" STREQUAL "${want}")
        message("FAIL: '${date}' reads as '${got}', not '${want}'")
        math(EXPR failed "${failed} + 1")
    endif()
endforeach()
kestrune_changelog_epoch(got "kestrune (1.0) unstable; urgency=medium\n\n  * No trailer.\n")
if(NOT got STREQUAL "")
    message("FAIL: a changelog with no trailer reads as '${got}'")
    math(EXPR failed "${failed} + 1")
endif()
if(failed GREATER 0)
    message(FATAL_ERROR "${failed} dates read wrong")
endif()
message("all dates read right")
