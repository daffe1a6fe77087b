# Warnings for our own targets; third-party headers come in as SYSTEM includes.
function(quorvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QUORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# An include root that holds only the named top-level folders of the source tree (as links), so a
# layer's code finds its own and the lower layers' headers and nothing else. Returns its path.
function(quorvane_include_root name out)
  set(root "${CMAKE_BINARY_DIR}/include/${name}")
  file(MAKE_DIRECTORY "${root}")
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS "${root}/${folder}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
  endforeach()
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

# A static library made of every source below a folder; one per layer. Its include path holds the
# layer itself and the layers named after it (the ones below).
function(quorvane_layer_library target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  add_library(${target} STATIC ${sources})
  quorvane_include_root(${target} root ${target} ${ARGN})
  target_include_directories(${target} PUBLIC "${root}")
  quorvane_warnings(${target})
endfunction()
