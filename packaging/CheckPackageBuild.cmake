# Read by cpack: a package whose program looks for its help outside the package would install
# a help button that shows nothing.
if(NOT CPACK_LEXIWREN_HELP_FILE STREQUAL CPACK_LEXIWREN_INSTALLED_HELP_FILE)
    message(FATAL_ERROR
        "The help file is ${CPACK_LEXIWREN_HELP_FILE}, not the installed "
        "${CPACK_LEXIWREN_INSTALLED_HELP_FILE}: configure the package build with "
        "-DLEXIWREN_INSTALLED_HELP=ON (scripts/package does).")
endif()
# Likewise a program that loads its chart plug-in from the build tree would show no chart.
if(NOT CPACK_LEXIWREN_INSTALLED_CHART)
    message(FATAL_ERROR
        "The chart plug-in is loaded from the build tree: configure the package build with "
        "-DLEXIWREN_INSTALLED_CHART=ON (scripts/package does).")
endif()
# And one that loads its speech plug-in from the build tree would never speak.
if(NOT CPACK_LEXIWREN_INSTALLED_SPEECH)
    message(FATAL_ERROR
        "The speech plug-in is loaded from the build tree: configure the package build with "
        "-DLEXIWREN_INSTALLED_SPEECH=ON (scripts/package does).")
endif()
