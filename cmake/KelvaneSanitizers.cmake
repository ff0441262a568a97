# Instrumented builds, each in a build folder of its own (see the Makefile).
#
# KELVANE_SANITIZE: every target with AddressSanitizer and
# UndefinedBehaviorSanitizer; undefined behaviour stops the program, so that
# a test that meets it fails instead of printing a line nobody reads.
#
# KELVANE_FUZZ (clang): the same sanitizers plus libFuzzer's coverage on
# every library, so that the targets in fuzz/ can be linked as fuzzers.
option(KELVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KELVANE_FUZZ "Build the fuzz targets as libFuzzer programs (clang)" OFF)

set(kelvane_sanitizers -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
if(KELVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KELVANE_FUZZ needs clang (configure with CXX=clang++)")
  endif()
  add_compile_options(${kelvane_sanitizers} -fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=address,undefined)
elseif(KELVANE_SANITIZE)
  add_compile_options(${kelvane_sanitizers})
  add_link_options(-fsanitize=address,undefined)
endif()
