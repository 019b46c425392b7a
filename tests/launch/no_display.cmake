# Runs PROGRAM with no display: it must say so in one line and exit 1. A
# platform named the standard ways goes to Qt, which fails in its own words.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})
set(message "zundrel: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset)\n")

function(run)
  execute_process(COMMAND ${PROGRAM} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run()
if(NOT rc STREQUAL "1" OR NOT err STREQUAL message OR NOT out STREQUAL "")
  message(FATAL_ERROR "no display: exit ${rc}\nstdout: ${out}\nstderr: ${err}")
endif()

# A platform that does not exist makes Qt fail, so nothing waits for a window.
foreach(choice "-platform;nonesuch" "--platform;nonesuch" "-platform=nonesuch" "QT_QPA_PLATFORM=nonesuch")
  if(choice MATCHES "^QT_QPA_PLATFORM=(.*)")
    set(ENV{QT_QPA_PLATFORM} "${CMAKE_MATCH_1}")
    run()
    unset(ENV{QT_QPA_PLATFORM})
  else()
    run(${choice})
  endif()
  if(rc STREQUAL "1" OR err MATCHES "no display to show")
    message(FATAL_ERROR "${choice}: not left to Qt: exit ${rc}\nstderr: ${err}")
  endif()
endforeach()
