# Writes OUT, a source file naming the build (the commit, and "-dirty" for a tree with
# changes), only when the name changed, so an unchanged build compiles nothing again.
execute_process(
  COMMAND git -C ${SOURCE} describe --always --dirty --abbrev=12
  OUTPUT_VARIABLE id
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE failed
  ERROR_QUIET)
if(failed OR id STREQUAL "")
  set(id "unknown")
endif()
set(text "// Written by cmake/WriteBuildId.cmake at each build.\n#include \"app/replay/Recording.h\"\n\nconst char* replay::buildId() {\n  return \"${id}\";\n}\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
