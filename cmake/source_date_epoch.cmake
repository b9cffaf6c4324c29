# The time the sources are dated by, as Debian's reproducible builds ask:
# SOURCE_DATE_EPOCH where the environment sets it, else the time of the
# latest entry of the Debian changelog `changelog` (what
# `dpkg-parsechangelog -STimestamp` gives), in seconds since 1970 UTC. The
# manual page is dated by it and every file of the package carries it, so
# that the same sources give the same bytes at any time.
# Sets `out` to the seconds and `out`_DATE to the day in UTC, YYYY-MM-DD.
function(brindlecove_source_date_epoch changelog out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    if(NOT epoch MATCHES "^[0-9]+$")
      message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: ${epoch}")
    endif()
    string(TIMESTAMP date "%Y-%m-%d" UTC) # the time SOURCE_DATE_EPOCH names
  else()
    # The trailer line of the latest entry:
    #  -- Name <address>  Tue, 15 Dec 2026 18:00:00 +0000
    file(STRINGS "${changelog}" trailer REGEX "^ -- " LIMIT_COUNT 1)
    if(NOT trailer MATCHES "  [A-Za-z]*,? ?([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+][0-9][0-9][0-9][0-9])$")
      message(FATAL_ERROR "${changelog}: the latest entry has no date: '${trailer}'")
    endif()
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    set(hour ${CMAKE_MATCH_4})
    set(minute ${CMAKE_MATCH_5})
    set(second ${CMAKE_MATCH_6})
    string(SUBSTRING ${CMAKE_MATCH_7} 0 1 sign)
    string(SUBSTRING ${CMAKE_MATCH_7} 1 2 offset_hours)
    string(SUBSTRING ${CMAKE_MATCH_7} 3 2 offset_minutes)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months "${CMAKE_MATCH_2}" month)
    if(month LESS 0)
      message(FATAL_ERROR "${changelog}: no month '${CMAKE_MATCH_2}' in the latest entry's date")
    endif()
    # Days since 1970-01-01 of the civil date: years counted from March, so
    # that the leap day ends a year.
    math(EXPR month "${month} + 1")
    if(month LESS_EQUAL 2)
      math(EXPR year "${year} - 1")
      math(EXPR month "${month} + 9")
    else()
      math(EXPR month "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
    math(EXPR epoch "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second}
                     - (${sign}1) * (${offset_hours} * 3600 + ${offset_minutes} * 60)")
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
    string(TIMESTAMP date "%Y-%m-%d" UTC)
    unset(ENV{SOURCE_DATE_EPOCH})
  endif()
  set(${out} ${epoch} PARENT_SCOPE)
  set(${out}_DATE ${date} PARENT_SCOPE)
endfunction()
