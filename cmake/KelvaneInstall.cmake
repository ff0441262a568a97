# Installation into any prefix, chosen at install time as well
# (cmake --install build --prefix P), and the Debian package built from it.
#
# The program finds its way by the folders around its executable: data (and
# the translations) in ../share/kelvane, helpers in ../libexec/kelvane. Those
# relative places are fixed here, for every installed file alike, rather than
# taken from GNUInstallDirs, which may be configured otherwise; no absolute
# path is written into any installed file.

# Every installed path is one of these, relative to the prefix.
set(KELVANE_BIN_DEST bin)
set(KELVANE_HELPER_DEST libexec/kelvane)
set(KELVANE_SHARE_DEST share)
set(KELVANE_DATA_DEST ${KELVANE_SHARE_DEST}/kelvane)

install(TARGETS kelvane kelvane-cli RUNTIME DESTINATION ${KELVANE_BIN_DEST})
if(TARGET kelvane-probe)
  install(TARGETS kelvane-probe RUNTIME DESTINATION ${KELVANE_HELPER_DEST})
endif()

install(DIRECTORY data/Profiles DESTINATION ${KELVANE_DATA_DEST})
# The factory preferences: copied into the user's folder at the first start.
install(FILES data/Preferences.ini data/KelvaneHelp.html data/KelvaneHelp_de.html DESTINATION ${KELVANE_DATA_DEST})
# The compiled translations (KelvaneTranslations.cmake).
if(KELVANE_QM_FILES)
  install(FILES ${KELVANE_QM_FILES} DESTINATION ${KELVANE_DATA_DEST}/translations)
endif()

# Exec names the program without a folder, so the entry works from PATH
# whatever the prefix.
install(FILES resources/kelvane.desktop DESTINATION ${KELVANE_SHARE_DEST}/applications)
foreach(size IN ITEMS 16 24 32 48 64 128 256)
  install(FILES resources/icons/app/kelvane-${size}.png
          DESTINATION ${KELVANE_SHARE_DEST}/icons/hicolor/${size}x${size}/apps RENAME kelvane.png)
endforeach()
install(FILES resources/icons/kelvane.svg DESTINATION ${KELVANE_SHARE_DEST}/icons/hicolor/scalable/apps)

configure_file(resources/kelvane.metainfo.xml.in ${CMAKE_BINARY_DIR}/kelvane.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/kelvane.metainfo.xml DESTINATION ${KELVANE_SHARE_DEST}/metainfo)

# The Debian package: `cmake --build build --target package` (make package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvane")
set(CPACK_PACKAGE_CONTACT "Kelvane developers")
set(CPACK_PACKAGE_HOMEPAGE_URL ${KELVANE_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Batch video converter")
set(CPACK_PACKAGE_DESCRIPTION "Kelvane converts many videos in one go: a task list, conversion profiles with tunable parameters, per-task output names and time ranges. It runs ffmpeg for every task and shows the progress.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
# The libraries come from the binaries; what the program runs or loads as a
# plug-in does not show there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ffmpeg, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-plugins-ugly, gstreamer1.0-libav, xdg-utils")
include(CPack)
