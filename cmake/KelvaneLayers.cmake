# One static library per source folder ("layer"). A layer links only the
# layers it names as BELOW, and the same lists feed the include check, so the
# allowed folder graph is written once: in the kelvane_layer() calls, one in
# each folder's CMakeLists.txt.
#
#   kelvane_layer(<folder> [BELOW <folder>...] [WIDGETS] [QT <module>...]
#                 [SOURCES <file>...] [NOT_IN_LIBRARY <file>...])
#
# The target is kelvane_<folder> with "/" turned into "_" (engine ->
# kelvane_engine, tasks/ui -> kelvane_tasks_ui). SOURCES are the library's
# files, relative to the folder (or absolute: generated headers, resources).
# Without WIDGETS a layer is core: it links Qt Core and may not sit above a
# WIDGETS layer; QT names the further Qt modules the layer itself uses
# (DBus, Network, Multimedia), linked by it alone and reaching the layers
# above through it. NOT_IN_LIBRARY names files of the folder that the include
# check reads but the library does not compile (the program's main.cpp).
#
# Every .cpp and .h of the folder must be named in SOURCES or NOT_IN_LIBRARY:
# a file the lists forget would otherwise be compiled nowhere and fail only
# at link time, far from its cause.

function(kelvane_layer_target folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} kelvane_${name} PARENT_SCOPE)
endfunction()

function(kelvane_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "" "BELOW;QT;SOURCES;NOT_IN_LIBRARY")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "Layer ${folder}: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_property(known GLOBAL PROPERTY KELVANE_LAYERS)
  foreach(below IN LISTS arg_BELOW)
    if(NOT below IN_LIST known)
      message(FATAL_ERROR "Layer ${folder}: '${below}' must be defined before the layers above it")
    endif()
    get_property(below_widgets GLOBAL PROPERTY KELVANE_LAYER_WIDGETS_${below})
    if(below_widgets AND NOT arg_WIDGETS)
      message(FATAL_ERROR "Layer ${folder} is core (no widgets) and cannot sit above the widget layer ${below}")
    endif()
  endforeach()
  if(NOT arg_WIDGETS)
    foreach(module IN LISTS arg_QT)
      if(module MATCHES "^(Gui|Widgets|Multimedia|MultimediaWidgets)$")
        message(FATAL_ERROR "Layer ${folder} is core (no widgets) and cannot link Qt ${module}")
      endif()
    endforeach()
  endif()

  set(dir ${CMAKE_SOURCE_DIR}/${folder})
  set(sources)
  set(own)
  foreach(file IN LISTS arg_SOURCES)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
    list(APPEND sources ${path})
    cmake_path(GET path PARENT_PATH parent)
    if(parent STREQUAL dir)
      list(APPEND own ${path})
    endif()
  endforeach()
  set(checked_only)
  foreach(file IN LISTS arg_NOT_IN_LIBRARY)
    list(APPEND checked_only ${dir}/${file})
  endforeach()

  file(GLOB present ${dir}/*.cpp ${dir}/*.h)
  foreach(named IN LISTS own checked_only)
    list(REMOVE_ITEM present ${named})
  endforeach()
  if(present)
    list(TRANSFORM present REPLACE "^${CMAKE_SOURCE_DIR}/" "")
    list(JOIN present "\n  " shown)
    message(FATAL_ERROR
      "Files of ${folder}/ that no list names; add each to SOURCES in ${folder}/CMakeLists.txt:\n  ${shown}")
  endif()
  # Every file of the folder is checked, main.cpp too, and a change to any
  # of them runs the check again.
  set_property(GLOBAL APPEND PROPERTY KELVANE_LAYER_FILES ${own} ${checked_only})

  kelvane_layer_target(${folder} target)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(below IN LISTS arg_BELOW)
    kelvane_layer_target(${below} below_target)
    target_link_libraries(${target} PUBLIC ${below_target})
  endforeach()
  if(arg_WIDGETS)
    target_link_libraries(${target} PUBLIC Qt6::Gui Qt6::Widgets)
  else()
    target_link_libraries(${target} PUBLIC Qt6::Core)
  endif()
  foreach(module IN LISTS arg_QT)
    target_link_libraries(${target} PUBLIC Qt6::${module})
  endforeach()
  add_dependencies(${target} kelvane_layer_check)

  set_property(GLOBAL APPEND PROPERTY KELVANE_LAYERS ${folder})
  set_property(GLOBAL PROPERTY KELVANE_LAYER_BELOW_${folder} ${arg_BELOW})
  set_property(GLOBAL PROPERTY KELVANE_LAYER_WIDGETS_${folder} ${arg_WIDGETS})
endfunction()
# Writes the graph for the check script and adds the build step that runs it.
# Call once, after the last kelvane_layer().
function(kelvane_layer_rules)
  get_property(layers GLOBAL PROPERTY KELVANE_LAYERS)
  get_property(files GLOBAL PROPERTY KELVANE_LAYER_FILES)
  set(text "# Written by CMake from the kelvane_layer() calls; edit those instead.\n")
  string(APPEND text "set(KELVANE_LAYERS \"${layers}\")\n")
  foreach(folder IN LISTS layers)
    get_property(below GLOBAL PROPERTY KELVANE_LAYER_BELOW_${folder})
    get_property(widgets GLOBAL PROPERTY KELVANE_LAYER_WIDGETS_${folder})
    string(APPEND text "set(\"KELVANE_LAYER_BELOW_${folder}\" \"${below}\")\n")
    string(APPEND text "set(\"KELVANE_LAYER_WIDGETS_${folder}\" \"${widgets}\")\n")
  endforeach()
  set(rules ${CMAKE_BINARY_DIR}/KelvaneLayerRules.cmake)
  file(CONFIGURE OUTPUT ${rules} CONTENT "${text}" @ONLY)
  set(KELVANE_LAYER_RULES ${rules} PARENT_SCOPE)

  set(stamp ${CMAKE_BINARY_DIR}/kelvane_layer_check.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DRULES=${rules}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${rules} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking that every folder includes only the folders below it"
    VERBATIM)
  # Every layer library depends on this target, so a forbidden include stops
  # the build before anything is compiled.
  add_custom_target(kelvane_layer_check ALL DEPENDS ${stamp})
endfunction()
