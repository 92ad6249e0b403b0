# spdlog and fmt as header-only libraries for every target: a program then
# binds no libspdlog/libfmt at start-up (the command-line tool starts in well
# under a millisecond). Found here, at the top, so the engine and the server
# share one target; Debian's header-only spdlog would otherwise pull in the
# shared fmt.
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
set_property(TARGET spdlog::spdlog_header_only PROPERTY INTERFACE_LINK_LIBRARIES Threads::Threads fmt::fmt-header-only)

add_library(fizzwell_logging INTERFACE)
target_link_libraries(fizzwell_logging INTERFACE spdlog::spdlog_header_only)
