# What `cmake --install` puts beside the program so that a Linux desktop
# lists it: the run-time files, a desktop entry and an icon. The program
# itself is installed by its own target.

# Without the desktop program there is nothing for a menu entry to start.
if(DEFINED RATIOCRAFT_GUI AND NOT RATIOCRAFT_GUI)
  return()
endif()

include(GNUInstallDirs)

get_filename_component(_rc_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# resources/ becomes a folder named Resources, the name the program looks for.
install(DIRECTORY "${_rc_root}/resources/"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/ratiocraft/Resources")
install(FILES "${_rc_root}/desktop/ratiocraft.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_rc_root}/desktop/ratiocraft.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

unset(_rc_root)
