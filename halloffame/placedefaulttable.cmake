# Puts the default table beside the built game when no table is there yet, so
# that a first start finds one. A table that is there already holds the scores
# of earlier games and is never replaced.
#   cmake -DSOURCE=<default table> -DTARGET=<highscore.txt beside the game> -P placedefaulttable.cmake
if(NOT EXISTS "${TARGET}" AND NOT IS_SYMLINK "${TARGET}")
  get_filename_component(folder "${TARGET}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
