# Flags shared by every target of our own: strict warnings, warnings as errors,
# and the sanitizers when the test build asks for them.
function(roadstop_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 sees an overlapping copy in std::string's own appends where
    # there is none (its bug 105651), in every file that adds strings; the
    # warning is switched off for that compiler alone.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ROADSTOP_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# A library made of every source file under the given folders.
function(roadstop_library target)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A layer with no code yet still exists, so the layering holds from the start.
    set(sources ${CMAKE_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${sources} "// ${target} has no sources yet.\n")
  endif()
  add_library(${target} STATIC ${sources})
  roadstop_flags(${target})
endfunction()
