# Writes OUTPUT, a header holding the engine's fingerprint: a hash of the
# sources that decide the values of the strategy the program ships, so that
# the engine knows a strategy made by other sources (StrategyData::read()).
# OUTPUT is rewritten only when the fingerprint changes.
#   cmake -DOUTPUT=<header> -DSOURCES=<file|file|...> -P enginefingerprint.cmake
string(REPLACE "|" ";" sources "${SOURCES}")
set(text "")
foreach(source IN LISTS sources)
  file(READ "${source}" content)
  get_filename_component(name "${source}" NAME)
  string(APPEND text "${name}\n${content}\n")
endforeach()
string(SHA256 hash "${text}")
string(SUBSTRING "${hash}" 0 16 fingerprint)
set(header "#pragma once

#include <cstdint>

// Written by the build (advisor/enginefingerprint.cmake): the hash of the
// sources that decide the values of the strategy the program ships.
namespace kwintessa::advisor {
constexpr std::uint64_t kEngineFingerprint = 0x${fingerprint}ull;
}
")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL header)
  file(WRITE "${OUTPUT}" "${header}")
endif()
