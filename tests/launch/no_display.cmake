# Runs PROGRAM with no display, and with displays that are named but gone:
# it must say so in one line and exit 1. A platform named the standard ways
# goes to Qt, which fails in its own words.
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

# Displays that are named but gone: a stale X display, local or over the
# network as ssh forwards it, and a Wayland compositor that has exited.
set(x 90)
while(EXISTS /tmp/.X11-unix/X${x} OR EXISTS /tmp/.X${x}-lock)
  math(EXPR x "${x} + 1")
endwhile()
set(runtime ${CMAKE_CURRENT_BINARY_DIR}/gone-runtime)
file(MAKE_DIRECTORY ${runtime})
set(ENV{XDG_RUNTIME_DIR} ${runtime})
foreach(gone "DISPLAY=:${x}|X display :${x}"
             "DISPLAY=localhost:${x}.0|X display localhost:${x}.0"
             "WAYLAND_DISPLAY=zundrel-gone|Wayland display zundrel-gone"
             "WAYLAND_DISPLAY=${runtime}/zundrel-gone|Wayland display ${runtime}/zundrel-gone")
  string(REGEX MATCH "^([A-Z_]+)=([^|]*)\\|(.*)$" _ "${gone}")
  set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
  set(said "zundrel: cannot reach the ${CMAKE_MATCH_3}\n")
  run()
  unset(ENV{${CMAKE_MATCH_1}})
  if(NOT rc STREQUAL "1" OR NOT err STREQUAL said OR NOT out STREQUAL "")
    message(FATAL_ERROR "${gone}: exit ${rc}\nstdout: ${out}\nstderr: ${err}")
  endif()
endforeach()

unset(ENV{XDG_RUNTIME_DIR})
set(ENV{WAYLAND_DISPLAY} zundrel-gone)
run()
if(NOT rc STREQUAL "1" OR NOT err STREQUAL "zundrel: cannot reach the Wayland display zundrel-gone (XDG_RUNTIME_DIR is unset)\n")
  message(FATAL_ERROR "no runtime folder: exit ${rc}\nstderr: ${err}")
endif()
