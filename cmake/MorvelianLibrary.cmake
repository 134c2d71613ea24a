# morvelian_library(<target> LINKS <libs...>)
# Builds the folder's sources into one static library. A folder that has no
# sources yet becomes an interface library with the same links.
function(morvelian_library target)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$|\\.ui$")
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(cpp_sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
    # The generated ui_*.h headers are public too: tests reach the forms' widgets.
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON POSITION_INDEPENDENT_CODE ON)
    # Ninja's autogen step reruns only when a file of its last scan changes, so
    # a source added to the glob would get no ui_*.h header. The folder's
    # CMakeLists.txt is in every scan: touch it when the file list changes.
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    set(old_list "")
    if(EXISTS ${list_file})
      file(READ ${list_file} old_list)
    endif()
    if(NOT old_list STREQUAL "${sources}")
      file(WRITE ${list_file} "${sources}")
      file(TOUCH_NOCREATE ${CMAKE_CURRENT_LIST_FILE})
    endif()
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# Registers VTK's object factories (OpenGL back end, fonts) in a target that
# uses VTK; without it renderers are created without an implementation.
function(morvelian_vtk_autoinit target)
  if(TARGET ${target})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      vtk_module_autoinit(TARGETS ${target} MODULES ${VTK_LIBRARIES})
    endif()
  endif()
endfunction()
