# Installing like any Linux desktop program, and the Debian package that CPack builds from it.
include(GNUInstallDirs)

install(TARGETS trickpack-maker RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/resources/${TRICKPACK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/resources/${TRICKPACK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TRICKPACK_README} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${TRICKPACK_PACKAGE_NAME})
foreach(size IN LISTS ICON_SIZES)
    install(FILES ${PROJECT_BINARY_DIR}/resources/${size}x${size}/${TRICKPACK_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TRICKPACK_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${TRICKPACK_VERSION})
set(CPACK_PACKAGE_VENDOR "${TRICKPACK_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${TRICKPACK_PUBLISHER} <dev@trickpack.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Paste cheat codes into a work pane, tidy them, transfer them to the\n final pane and save them to a .tch file for the RIN emulator's CHEAT folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The sans-serif face the windows are laid out with. Not Qt's Wayland platform: where the desktop
# leaves the title bar to the program (GNOME), Qt 6.4 draws its own, with a maximise button for a
# window that has a fixed size; through Xwayland the desktop draws its own title bar. Where the
# platform is installed anyway (KDE Plasma), the program runs on it natively, as tested.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation2)
include(CPack)
