# Writes the desktop entry of the game installed in CMAKE_INSTALL_PREFIX to DESKTOP_ENTRY. Exec names the executable by
# its absolute path as one quoted argument, escaped so that any folder name reads back as itself: a backslash before
# each of " ` $ \ inside the quotes, every backslash doubled again as in any string value, and % doubled.
get_filename_component(executable "${CMAKE_INSTALL_PREFIX}/bin/tolvrik" ABSOLUTE)
string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" executable "${executable}")
string(REPLACE "\\" "\\\\" executable "${executable}")
string(REPLACE "%" "%%" executable "${executable}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/tolvrik.desktop.in" "${DESKTOP_ENTRY}")
