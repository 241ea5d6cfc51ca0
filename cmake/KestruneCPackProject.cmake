# Read by CPack before it stages the install: the package runs the install script of the build
# tree as it stands (CPACK_INSTALL_SCRIPTS) instead of building every target first, under /usr and
# stripped, as a distribution installs a program.
set(CPACK_INSTALL_PREFIX /usr)
set(CMAKE_INSTALL_DO_STRIP ON)
