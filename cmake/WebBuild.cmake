# What the Emscripten build needs before any target exists.
if(NOT EMSCRIPTEN)
  return()
endif()

# The table reader reports bad lines by throwing, so exceptions must work in the browser.
# WebAssembly's own exception handling costs nothing on the path that does not throw; the
# JavaScript kind wraps every call that might in a trip out to JavaScript and back, which
# made the start-up a third slower and the module a fifth larger. The flag goes to every
# compile and to the link.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# What a phone downloads before the first frame is mostly this module, so the release build
# is optimised for size across the whole program.
if(CMAKE_BUILD_TYPE STREQUAL "MinSizeRel")
  add_compile_options(-Oz -flto)
  add_link_options(-Oz -flto)
endif()

# Emscripten's platform file names no way to link an archive whole; wasm-ld takes the same
# flags as GNU ld.
if(NOT CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED)
  set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE
      "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endif()

# Debian's emcc runs its JavaScript optimiser under node, which finds Debian's acorn only
# through NODE_PATH; the link sets it itself so a bare `ninja` works too.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The game step's hot code (the frame walk, avoidance, triggers and the units' battle
# updates) is built for speed and the rest for size: -Oz across the whole module made the
# browser's battle step seven times the native one, and -O3 across it costs a fifth more
# download. Source properties belong to the folder that adds the sources, so the top-level
# list calls this once its libraries exist.
# The animator, the tweens, the UI, the renderer and the core at speed too measured no faster
# in a battle (within the noise of a busy machine) and cost 25 KB of download, more than the
# package's margin. Of the units and the scene, only the files a battle runs every frame are
# hot: the whole folders cost 21 KB of download and the rest of them measured no faster.
set(SANGUO_WEB_HOT_FOLDERS
    platform/scene/World.cpp platform/scene/GameObject.cpp platform/scene/GameMath.cpp
    platform/nav platform/physics
    units/士兵.cpp units/近战.cpp units/敌方人工智能.cpp units/友方人工智能.cpp units/战斗工具.cpp
    units/血条.cpp units/士兵血条.cpp units/WorldProgressBar.cpp
    CACHE STRING "folders (or single .cpp files) the web build compiles for speed rather than size")
function(sanguo_web_hot_code)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "MinSizeRel")
    return()
  endif()
  foreach(dir IN LISTS SANGUO_WEB_HOT_FOLDERS)
    if(dir MATCHES "\\.cpp$")
      set(hot ${PROJECT_SOURCE_DIR}/${dir})
    else()
      file(GLOB_RECURSE hot CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    endif()
    # Later on the command line than the -Oz above, so it wins for these files; emcc's size
    # settings also switch off inlining, which the hot loops live on. Left out of the
    # link-time optimisation, they are optimised whole here rather than at the link's -Oz:
    # as fast or faster in the battle, and a little smaller.
    set_source_files_properties(${hot} PROPERTIES COMPILE_OPTIONS "-O3;-finline-functions;-fno-lto")
  endforeach()
endfunction()
