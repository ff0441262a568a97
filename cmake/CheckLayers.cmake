# Fails when a source file includes a folder that is not below its own.
#
#   cmake -DSOURCE_DIR=<tree> -DRULES=<KelvaneLayerRules.cmake> -P CheckLayers.cmake
#
# RULES is written by kelvane_layer_rules() from the kelvane_layer() calls:
# KELVANE_LAYERS lists the folders, KELVANE_LAYER_BELOW_<folder> the folders
# each one links directly, KELVANE_LAYER_WIDGETS_<folder> marks widget layers.
# A folder may include itself and everything it reaches through BELOW. Only
# quoted includes with a layer folder in their path count: Qt headers and
# same-folder names are none of the check's business.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT RULES)
  message(FATAL_ERROR "CheckLayers.cmake needs -DSOURCE_DIR=... and -DRULES=...")
endif()
include(${RULES})

# Everything each folder may include: itself and the closure of BELOW.
foreach(folder IN LISTS KELVANE_LAYERS)
  set(allowed ${folder})
  set(pending ${KELVANE_LAYER_BELOW_${folder}})
  while(pending)
    list(POP_FRONT pending next)
    if(NOT next IN_LIST allowed)
      list(APPEND allowed ${next})
      list(APPEND pending ${KELVANE_LAYER_BELOW_${next}})
    endif()
  endwhile()
  set(allowed_${folder} ${allowed})
endforeach()

set(broken "")
foreach(folder IN LISTS KELVANE_LAYERS)
  file(GLOB files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(SORT files)
  foreach(file IN LISTS files)
    file(READ ${file} content)
    # An include directive starts its line; a commented-out one does not count.
    string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*include[ \t]*\"[^\"\n]*\"" includes "${content}")
    # The directives come in file order; each is looked for after the one
    # before, so that a repeated include is reported at its own line.
    set(rest "${content}")
    set(lines_before 0)
    foreach(directive IN LISTS includes)
      string(FIND "${rest}" "${directive}" offset)
      string(SUBSTRING "${rest}" 0 ${offset} before)
      string(REGEX MATCHALL "\n" newlines "${before}")
      list(LENGTH newlines count)
      math(EXPR lines_before "${lines_before} + ${count}")
      if(directive MATCHES "^\n")
        math(EXPR lines_before "${lines_before} + 1")
      endif()
      math(EXPR line "${lines_before} + 1")
      string(LENGTH "${directive}" length)
      math(EXPR offset "${offset} + ${length}")
      string(SUBSTRING "${rest}" ${offset} -1 rest)

      string(REGEX REPLACE "^.*\"([^\"]*)\"$" "\\1" path "${directive}")
      string(REGEX MATCH "^(.*)/[^/]*$" has_folder "${path}")
      if(NOT has_folder)
        continue()
      endif()
      set(target "${CMAKE_MATCH_1}")
      if(NOT target IN_LIST KELVANE_LAYERS OR target IN_LIST allowed_${folder})
        continue()
      endif()
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})

      if(KELVANE_LAYER_WIDGETS_${target} AND NOT KELVANE_LAYER_WIDGETS_${folder})
        set(rule "${folder}/ is core and may not include the widget folder ${target}/")
      else()
        list(JOIN allowed_${folder} "/, " list_text)
        set(rule "${folder}/ may include only ${list_text}/")
      endif()
      string(APPEND broken "  ${shown}:${line}: #include \"${path}\": ${rule}\n")
    endforeach()
  endforeach()
endforeach()

if(broken)
  message(FATAL_ERROR
    "Forbidden include: a folder may include only the folders below it "
    "(the kelvane_layer() calls in CMakeLists.txt)\n${broken}")
endif()
