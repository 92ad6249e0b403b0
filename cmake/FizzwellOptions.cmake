# Shared compile settings: warnings for every target of ours, and the
# sanitizer builds selected by FIZZWELL_SANITIZE.

add_library(fizzwell_warnings INTERFACE)
target_compile_options(fizzwell_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

if(FIZZWELL_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(FIZZWELL_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT FIZZWELL_SANITIZE STREQUAL "")
  message(FATAL_ERROR "FIZZWELL_SANITIZE must be empty, 'address' or 'thread', not '${FIZZWELL_SANITIZE}'")
endif()

# Where the game and the tools find assets when run from the build tree.
set(FIZZWELL_ASSETS_DIR "${PROJECT_SOURCE_DIR}/assets")
