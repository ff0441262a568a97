# Installation into any prefix, chosen at install time as well
# (cmake --install build --prefix P), and the Debian package built from it.
#
# The program finds its way by the folders around its executable: data in
# ../share/kelvane, helpers in ../libexec/kelvane. Those relative places are
# fixed here rather than taken from GNUInstallDirs, which may be configured
# otherwise, and no absolute path is written into any installed file.

set(KELVANE_DATA_DEST share/kelvane)

install(TARGETS kelvane RUNTIME DESTINATION bin)
if(TARGET kelvane-probe)
  install(TARGETS kelvane-probe RUNTIME DESTINATION libexec/kelvane)
endif()

install(DIRECTORY data/Profiles DESTINATION ${KELVANE_DATA_DEST})
# The factory preferences: copied into the user's folder at the first start.
install(FILES data/Preferences.ini data/KelvaneHelp.html DESTINATION ${KELVANE_DATA_DEST})

# Exec names the program without a folder, so the entry works from PATH
# whatever the prefix.
install(FILES resources/kelvane.desktop DESTINATION share/applications)
foreach(size IN ITEMS 16 24 32 48 64 128 256)
  install(FILES resources/icons/app/kelvane-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME kelvane.png)
endforeach()
install(FILES resources/icons/kelvane.svg DESTINATION share/icons/hicolor/scalable/apps)

configure_file(resources/kelvane.metainfo.xml.in ${CMAKE_BINARY_DIR}/kelvane.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/kelvane.metainfo.xml DESTINATION share/metainfo)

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
