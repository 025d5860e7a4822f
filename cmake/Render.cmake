# The renderer (platform/render/gl): OpenGL ES 3 on the desktop through Mesa's libGLESv2,
# WebGL2 in the browser. Only the windowed front ends link it; the simulator's libraries
# never see GL.
include_guard(GLOBAL)

file(GLOB SANGUO_RENDER_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/render/gl/*.cpp)
add_library(sanguo_render STATIC ${SANGUO_RENDER_SOURCES})
target_compile_options(sanguo_render PRIVATE ${SANGUO_WARNINGS})
# The same feature as every other user of the platform library, or CMake refuses the link.
target_link_libraries(sanguo_render PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,sanguo_platform>")
if(NOT EMSCRIPTEN)
  find_library(SANGUO_GLESV2 GLESv2 REQUIRED)
  target_link_libraries(sanguo_render PUBLIC ${SANGUO_GLESV2})
endif()
