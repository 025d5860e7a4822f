# What the Emscripten build needs before any target exists.
if(NOT EMSCRIPTEN)
  return()
endif()

# The table reader reports bad lines by throwing, so exceptions must work in the browser:
# the flag goes to every compile and to the link, which then keeps the unwinding support.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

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
