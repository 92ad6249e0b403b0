# Shared compile settings: warnings for every target of ours, the sanitizer
# builds selected by FIZZWELL_SANITIZE, and the fuzz build's instrumentation.

option(FIZZWELL_WERROR "Treat compiler warnings as errors (on in CI)" OFF)

add_library(fizzwell_warnings INTERFACE)
target_compile_options(fizzwell_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(FIZZWELL_WERROR)
  target_compile_options(fizzwell_warnings INTERFACE -Werror)
endif()

if(FIZZWELL_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(FIZZWELL_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT FIZZWELL_SANITIZE STREQUAL "")
  message(FATAL_ERROR "FIZZWELL_SANITIZE must be empty, 'address' or 'thread', not '${FIZZWELL_SANITIZE}'")
endif()

# Fuzz builds: every library gets libFuzzer's coverage instrumentation and
# ASan/UBSan, not only the harness; the fuzz targets add the fuzzer's main.
if(FIZZWELL_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "FIZZWELL_BUILD_FUZZ needs clang (use the fuzz preset)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Where the game and the tools find assets when run from the build tree.
set(FIZZWELL_ASSETS_DIR "${PROJECT_SOURCE_DIR}/assets")
