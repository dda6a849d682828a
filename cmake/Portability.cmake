# What the system offers where portable code has a faster or safer form; the code falls back
# to the portable one (std::signal, std::filesystem and stdio, localtime_s) where it does not.
include(CheckCXXSymbolExists)
check_cxx_symbol_exists(sigaction "signal.h" BINGO_HAVE_SIGACTION)
check_cxx_symbol_exists(localtime_r "time.h" BINGO_HAVE_LOCALTIME_R)
check_cxx_symbol_exists(isatty "unistd.h" BINGO_HAVE_ISATTY)
# The whole set the careful file writes rest on: exclusive temporaries, flushes to disk,
# owners and modes, links looked at rather than through, advisory locks.
check_cxx_symbol_exists(mkostemp "stdlib.h" BINGO_HAVE_MKOSTEMP)
check_cxx_symbol_exists(fsync "unistd.h" BINGO_HAVE_FSYNC)
check_cxx_symbol_exists(lstat "sys/stat.h" BINGO_HAVE_LSTAT)
check_cxx_symbol_exists(flock "sys/file.h" BINGO_HAVE_FLOCK)
if(BINGO_HAVE_MKOSTEMP AND BINGO_HAVE_FSYNC AND BINGO_HAVE_LSTAT AND BINGO_HAVE_FLOCK)
  set(BINGO_HAVE_POSIX_FILES ON)
else()
  set(BINGO_HAVE_POSIX_FILES OFF)
endif()
foreach(feature SIGACTION LOCALTIME_R ISATTY)
  if(BINGO_HAVE_${feature})
    add_compile_definitions(BINGO_HAVE_${feature})
  endif()
endforeach()
