# The hardening Debian builds its packages with, as dpkg-buildflags gives it with every feature
# on: the stack protector, checked libc calls (fortify), format checks, and relocations made
# read-only and bound at start-up. The optimisation and debug flags stay the build type's own.
# The sanitizer and WebAssembly builds go without.
option(BINGO_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)
if(NOT BINGO_HARDENING OR BINGO_SANITIZE OR EMSCRIPTEN)
  return()
endif()
find_program(BINGO_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT BINGO_DPKG_BUILDFLAGS)
  return()
endif()

function(bingo_hardening_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${BINGO_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    set(flags "")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  # What is not hardening: optimisation, debug information, reproducible paths, time stamps.
  list(FILTER flags EXCLUDE REGEX "^-(g.*|O.*|f[a-z]*-prefix-map=.*|Wdate-time)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

bingo_hardening_flags(CPPFLAGS cpp)
bingo_hardening_flags(CXXFLAGS cxx)
bingo_hardening_flags(LDFLAGS ld)
# Fortify works only where the compiler optimises; glibc warns otherwise.
foreach(flag ${cpp})
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
endforeach()
add_compile_options(${cxx})
add_link_options(${ld})
string(JOIN " " all ${cpp} ${cxx} ${ld})
message(STATUS "Hardening (dpkg-buildflags): ${all}")
