# The translations: every translations/kelvane_<language>.ts is compiled by
# lrelease into translations/kelvane_<language>.qm beside the program, where
# a copy run from the build folder finds it, and installed (KelvaneInstall.cmake)
# into share/kelvane/translations, where an installed copy looks.
# `make translations` (lupdate) brings the .ts files up to date with the code.
find_program(KELVANE_LRELEASE NAMES lrelease lrelease-qt6
  HINTS /usr/lib/qt6/bin ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS} ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
if(NOT KELVANE_LRELEASE)
  message(FATAL_ERROR "lrelease not found: install qt6-l10n-tools (scripts/install-deps.sh does)")
endif()

file(GLOB KELVANE_TS_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/translations/kelvane_*.ts)
set(KELVANE_QM_DIR ${CMAKE_BINARY_DIR}/translations)
set(KELVANE_QM_FILES)
foreach(ts IN LISTS KELVANE_TS_FILES)
  get_filename_component(base ${ts} NAME_WE)
  set(qm ${KELVANE_QM_DIR}/${base}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KELVANE_QM_DIR}
    COMMAND ${KELVANE_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts}
    COMMENT "Compiling the translation ${base}")
  list(APPEND KELVANE_QM_FILES ${qm})
endforeach()
add_custom_target(kelvane_translations ALL DEPENDS ${KELVANE_QM_FILES})
add_dependencies(kelvane kelvane_translations)
