# What `cmake --install build --prefix P` puts where: the program in bin/, its
# content in share/tessmoor/ (where it looks for it, relative to itself), the
# menu entry and icons where desktops look, the README with the docs. Save data
# is never installed: the game keeps it in the XDG data folder.
install(TARGETS tessmoor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The generator tools and their notes stay in the source tree.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tessmoor
  PATTERN tools EXCLUDE
  PATTERN *.md EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/app/desktop/tessmoor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/app/desktop/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessmoor)
