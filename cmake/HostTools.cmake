# The build-time tools (tools/fontbake, tools/sfxgen) and what they make: the glyph atlas of
# every character the assets and the code's texts use, and the synthesised sounds. A web
# build cross-compiles the game, so there the tools are their own host-compiler project in
# host-tools/ under the build folder.
#
# Sets SANGUO_GLYPH_ATLAS (the atlas file) and SANGUO_GENERATED_ASSETS (a folder laid out
# like assets/, holding Sound/*.wav), with the targets sanguo_glyph_atlas and
# sanguo_generated_sounds that make them. The paths are cached so that every folder of the
# build (the tests too) sees them, wherever this file was included.
include_guard(GLOBAL)

if(EMSCRIPTEN)
  include(ExternalProject)
  set(_host ${CMAKE_BINARY_DIR}/host-tools)
  ExternalProject_Add(sanguo_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools
    BINARY_DIR ${_host}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DSANGUO_TOOLS_TESTS=OFF
               -DCMAKE_CXX_COMPILER=c++
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${_host}/fontbake/fontbake ${_host}/sfxgen/sfxgen)
  set(_fontbake ${_host}/fontbake/fontbake)
  set(_sfxgen ${_host}/sfxgen/sfxgen)
  set(_toolTargets sanguo_host_tools)
else()
  set(_fontbake $<TARGET_FILE:fontbake>)
  set(_sfxgen $<TARGET_FILE:sfxgen>)
  set(_toolTargets fontbake sfxgen)
endif()

# [SECTION] Glyph atlas. The game shows the texts of its assets and of its own code, so
# both are scanned; tests/ is not, its strings never reach the screen.
set(_glyphDir ${CMAKE_BINARY_DIR}/glyphs)
set(SANGUO_GLYPH_ATLAS ${_glyphDir}/ui.glyphs CACHE INTERNAL "the baked glyph atlas")
set(_scanned assets app core units economy workers siege ui input platform)
set(_scanDirs)
set(_scanFiles)
foreach(dir IN LISTS _scanned)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${dir})
    list(APPEND _scanDirs ${PROJECT_SOURCE_DIR}/${dir})
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${dir}/*.json ${PROJECT_SOURCE_DIR}/${dir}/*.txt
      ${PROJECT_SOURCE_DIR}/${dir}/*.xml ${PROJECT_SOURCE_DIR}/${dir}/*.cpp
      ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND _scanFiles ${_found})
  endif()
endforeach()
# Sixteen coverage steps read as sharp as 256 and pack to two thirds of the size.
set(_glyphLevels 16)
add_custom_command(
  OUTPUT ${SANGUO_GLYPH_ATLAS} ${_glyphDir}/ui.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_glyphDir}
  COMMAND ${_fontbake} --levels ${_glyphLevels} --out ${_glyphDir}/ui ${_scanDirs}
  DEPENDS ${_toolTargets} ${_fontbake} ${_scanFiles}
  COMMENT "Baking the glyph atlas of the game's texts"
  VERBATIM)
# The web build's first package carries only the glyphs of the title screen, its settings
# panel and the store's notices (English is in the always-baked ASCII); the page fetches the
# whole atlas once the first frame is drawn (app/web/WebMain.cpp). The story dialog belongs
# to the first game scene, whose load waits for the whole atlas, so its long texts stay out.
set(SANGUO_FIRST_GLYPH_ATLAS ${_glyphDir}/first.glyphs CACHE INTERNAL "the title's glyphs")
set(_firstTexts
  ${PROJECT_SOURCE_DIR}/assets/UI/Login.json ${PROJECT_SOURCE_DIR}/ui/UI_Login.cpp
  ${PROJECT_SOURCE_DIR}/app/FrameLoop.cpp
  # The title's settings panel and the store's notices show before the first game scene.
  ${PROJECT_SOURCE_DIR}/assets/UI/Settings.json ${PROJECT_SOURCE_DIR}/ui/设置界面.cpp
  ${PROJECT_SOURCE_DIR}/ui/存档提示.cpp ${PROJECT_SOURCE_DIR}/platform/store/KeyValueStore.cpp)
add_custom_command(
  OUTPUT ${SANGUO_FIRST_GLYPH_ATLAS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_glyphDir}
  COMMAND ${_fontbake} --levels ${_glyphLevels} --out ${_glyphDir}/first ${_firstTexts}
  DEPENDS ${_toolTargets} ${_fontbake} ${_firstTexts}
  COMMENT "Baking the glyph atlas of the title screen"
  VERBATIM)
add_custom_target(sanguo_glyph_atlas ALL DEPENDS ${SANGUO_GLYPH_ATLAS} ${SANGUO_FIRST_GLYPH_ATLAS})

# [SECTION] Sounds
set(SANGUO_GENERATED_ASSETS ${CMAKE_BINARY_DIR}/generated-assets
    CACHE INTERNAL "build products laid out like assets/")
set(_soundStamp ${SANGUO_GENERATED_ASSETS}/Sound/.made)
add_custom_command(
  OUTPUT ${_soundStamp}
  COMMAND ${_sfxgen} ${SANGUO_GENERATED_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E touch ${_soundStamp}
  DEPENDS ${_toolTargets} ${_sfxgen}
  COMMENT "Synthesising the game's sounds"
  VERBATIM)
add_custom_target(sanguo_generated_sounds ALL DEPENDS ${_soundStamp})
set(SANGUO_GENERATED_SOUNDS_STAMP ${_soundStamp} CACHE INTERNAL "made with the sounds")
