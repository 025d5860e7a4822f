# Header-only libraries come from Debian's packages. The web compiler must never see
# /usr/include, so the build makes a folder of links to just these libraries.
set(SANGUO_HEADER_LINKS ${CMAKE_BINARY_DIR}/thirdparty-include)
file(MAKE_DIRECTORY ${SANGUO_HEADER_LINKS})
foreach(lib nlohmann rapidxml glm stb CLI)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "Missing /usr/include/${lib}: run ./setup.sh to install the build's packages")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${SANGUO_HEADER_LINKS}/${lib} SYMBOLIC)
endforeach()

add_library(sanguo_thirdparty INTERFACE)
target_include_directories(sanguo_thirdparty SYSTEM INTERFACE ${SANGUO_HEADER_LINKS})

# Compile and link settings of the web build.
include(${CMAKE_CURRENT_LIST_DIR}/WebBuild.cmake)
