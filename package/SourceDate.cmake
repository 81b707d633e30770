# The date everything built from this source carries: the time of change of the compiled-in pictures
# and the times inside the Debian package. It is the date of the latest entry of package/changelog,
# so that the same source gives the same bytes whenever and wherever it is built, or the
# SOURCE_DATE_EPOCH of whoever builds, as every reproducible build honours it.

# Sets OUT to the seconds since 1970 of the first trailer line (" -- Name <address>  Fri, 11 Dec 2026
# 12:00:00 +0000") of the Debian changelog TEXT, the latest entry's; to an empty string if that line
# is missing or holds no date in this form.
function(kestrune_changelog_epoch out text)
    set(${out} "" PARENT_SCOPE)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    string(REGEX MATCH "\n -- [^\n]*" trailer "\n${text}")
    string(REGEX MATCH ">  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([+-])([0-9][0-9])([0-9][0-9])$"
        date "${trailer}")
    if(NOT date)
        return()
    endif()
    set(day ${CMAKE_MATCH_1})
    list(FIND months ${CMAKE_MATCH_2} month)
    set(year ${CMAKE_MATCH_3})
    set(hour ${CMAKE_MATCH_4})
    set(minute ${CMAKE_MATCH_5})
    set(second ${CMAKE_MATCH_6})
    set(sign ${CMAKE_MATCH_7})
    set(offset_hours ${CMAKE_MATCH_8})
    set(offset_minutes ${CMAKE_MATCH_9})
    if(month LESS 0)
        return()
    endif()
    # A leading zero is dropped so that math() cannot read 08 as octal.
    foreach(part day hour minute second offset_hours offset_minutes)
        string(REGEX REPLACE "^0([0-9])" "\\1" ${part} ${${part}})
    endforeach()

    # Days since 1970-01-01 of a date in the proleptic Gregorian calendar, counted in years that
    # begin on 1 March so that the leap day falls at a year's end.
    if(month LESS 2)
        math(EXPR year "${year} - 1")
        math(EXPR month_from_march "${month} + 10")
    else()
        math(EXPR month_from_march "${month} - 2")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${month_from_march} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
    # The time is local, OFFSET ahead of UTC: 12:00:00 +0100 is 11:00:00 UTC.
    math(EXPR offset "${offset_hours} * 3600 + ${offset_minutes} * 60")
    if(sign STREQUAL "-")
        math(EXPR offset "-${offset}")
    endif()
    math(EXPR epoch "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second} - ${offset}")
    set(${out} ${epoch} PARENT_SCOPE)
endfunction()

# Sets OUT to the build's date: SOURCE_DATE_EPOCH when the builder sets it, else the date of the
# latest entry of the changelog CHANGELOG.
function(kestrune_source_date out changelog)
    if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
        if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
            message(FATAL_ERROR "SOURCE_DATE_EPOCH is '$ENV{SOURCE_DATE_EPOCH}', not a number of seconds")
        endif()
        set(${out} $ENV{SOURCE_DATE_EPOCH} PARENT_SCOPE)
        return()
    endif()
    file(READ ${changelog} text)
    kestrune_changelog_epoch(epoch "${text}")
    if(epoch STREQUAL "")
        message(FATAL_ERROR "${changelog} has no entry ending in a line ' -- Name <address>  Day, DD Mon YYYY hh:mm:ss +hhmm'")
    endif()
    set(${out} ${epoch} PARENT_SCOPE)
endfunction()
