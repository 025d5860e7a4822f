# The sound output (platform/audio/device): OpenAL Soft on the desktop, Emscripten's OpenAL
# over Web Audio in the browser. Only the front ends with a player link it; the simulator
# and the game's tests keep the silent AudioSource of sanguo_platform.
#
# Defines sanguo_audio and, with the tests, sanguo_audio_tests. Included after the front
# ends and the tests exist, since it hooks the sounds into both.
include_guard(GLOBAL)

file(GLOB SANGUO_AUDIO_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/audio/device/*.cpp)
add_library(sanguo_audio STATIC ${SANGUO_AUDIO_SOURCES})
target_compile_options(sanguo_audio PRIVATE ${SANGUO_WARNINGS})
target_link_libraries(sanguo_audio PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,sanguo_platform>")
if(EMSCRIPTEN)
  target_link_options(sanguo_audio INTERFACE -lopenal)
else()
  find_package(OpenAL REQUIRED)
  target_link_libraries(sanguo_audio PUBLIC OpenAL::OpenAL)
endif()

# The synthesised sounds come from sanguo_generated_sounds (cmake/HostTools.cmake), which
# writes them under this folder laid out like assets/.
if(NOT DEFINED SANGUO_GENERATED_ASSETS)
  set(SANGUO_GENERATED_ASSETS ${CMAKE_BINARY_DIR}/generated-assets)
endif()

if(TARGET sanguo)
  target_link_libraries(sanguo PRIVATE sanguo_audio)
  add_dependencies(sanguo sanguo_generated_sounds)
  # The web build packs the sounds among the shipped assets instead.
  if(NOT EMSCRIPTEN)
    target_compile_definitions(sanguo PRIVATE
      SANGUO_GENERATED_ASSET_DIR="${SANGUO_GENERATED_ASSETS}")
  endif()
endif()

# The clips the web build leaves out of its first package: the page fetches them from
# assets/ beside index.html once the first frame is drawn (platform/audio/device/
# LateClipFetch.h). None is heard on the title screen, and browsers play no sound before
# the first touch anyway; the web main asks for them all after its first frame, so they
# are there when the first game scene plays them. The page decodes what it fetches and the
# module has no Ogg decoder of its own, so every clip is listed here.
set(SANGUO_LATE_CLIPS Sound/背景音乐 Sound/主基地升级 Sound/开战 Sound/建造 Sound/跑步 Sound/攻击
    Sound/拾取 Sound/交付)
if(EMSCRIPTEN AND TARGET sanguo)
  set(_lateCopies)
  foreach(clip IN LISTS SANGUO_LATE_CLIPS)
    target_link_options(sanguo PRIVATE "SHELL:--exclude-file *${clip}.ogg")
    list(APPEND _lateCopies COMMAND ${CMAKE_COMMAND} -E copy
      ${SANGUO_GENERATED_ASSETS}/${clip}.ogg ${CMAKE_BINARY_DIR}/assets/${clip}.ogg)
  endforeach()
  set(_lateStamp ${CMAKE_BINARY_DIR}/assets/.copied)
  add_custom_command(
    OUTPUT ${_lateStamp}
    ${_lateCopies}
    COMMAND ${CMAKE_COMMAND} -E touch ${_lateStamp}
    DEPENDS ${SANGUO_GENERATED_SOUNDS_STAMP}
    COMMENT "Placing the clips fetched after the first frame beside the page"
    VERBATIM)
  add_custom_target(sanguo_late_clips ALL DEPENDS ${_lateStamp})
  list(JOIN SANGUO_LATE_CLIPS "," _lateList)
  target_compile_definitions(sanguo PRIVATE SANGUO_LATE_CLIPS="${_lateList}")
  add_dependencies(sanguo_late_clips sanguo_generated_sounds)
endif()

if(SANGUO_TESTS AND NOT EMSCRIPTEN)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB SANGUO_AUDIO_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/audio/*.cpp)
  add_executable(sanguo_audio_tests ${SANGUO_AUDIO_TEST_SOURCES})
  target_compile_options(sanguo_audio_tests PRIVATE ${SANGUO_WARNINGS})
  # The decoder's tests compare the shipped clips with what the synthesiser renders.
  target_link_libraries(sanguo_audio_tests PRIVATE
    sanguo_audio sanguo_sfxgen_lib GTest::gtest GTest::gtest_main)
  target_compile_definitions(sanguo_audio_tests PRIVATE
    SANGUO_GENERATED_ASSET_DIR="${SANGUO_GENERATED_ASSETS}")
  add_dependencies(sanguo_audio_tests sanguo_generated_sounds)
  gtest_discover_tests(sanguo_audio_tests DISCOVERY_TIMEOUT 60)
endif()
