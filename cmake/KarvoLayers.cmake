# The layers of libKarvoBase as build targets.
#
# karvo_layer(NAME FOLDER folder [FILES file...] [INCLUDE regex] [EXCLUDE regex]
#             [BELOW layer...])
#
# makes the object library karvo_NAME of one layer: its sources are the given
# FILES (relative to the top of the tree) or else every *.cpp of FOLDER that
# matches INCLUDE (when given) and not EXCLUDE (when given). Its include path holds the public headers and only its
# own private FOLDER; it sees the private headers of no other layer except
# what a layer below offers on purpose (the OS layer's os_layer.h, the
# kernels' headers), and it links only the layers named in BELOW (and, through
# them, theirs). A layer without sources yet is an interface target, so that
# the layers above it can name it.
#
# The layers are compiled as parts of libKarvoBase (its export definition, its
# flags) and combined into that one shared library; the global property
# KARVO_LAYERS lists them in order.
function(karvo_layer name)
  cmake_parse_arguments(arg "" "FOLDER;INCLUDE;EXCLUDE" "FILES;BELOW" ${ARGN})
  set(target karvo_${name})
  if(arg_FILES)
    list(TRANSFORM arg_FILES PREPEND ${PROJECT_SOURCE_DIR}/)
    set(sources ${arg_FILES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${arg_FOLDER}/*.cpp)
    if(arg_INCLUDE)
      list(FILTER sources INCLUDE REGEX "${arg_INCLUDE}")
    endif()
    if(arg_EXCLUDE)
      list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
    endif()
  endif()
  set(below)
  foreach(layer ${arg_BELOW})
    list(APPEND below karvo_${layer})
  endforeach()
  if(NOT sources)
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${below})
    return()
  endif()
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/include
                                       PRIVATE ${PROJECT_SOURCE_DIR}/${arg_FOLDER})
  target_compile_definitions(${target} PRIVATE KARVO_BUILDING_KARVOBASE)
  target_link_libraries(${target} PUBLIC ${below})
  karvo_target_flags(${target})
  set_property(GLOBAL APPEND PROPERTY KARVO_LAYERS ${target})
endfunction()
