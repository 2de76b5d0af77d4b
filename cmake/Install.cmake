# cmake --install <build> --prefix P puts the game and its tools in P/bin, the content and the shipped
# fonts in P/share/plugline (where the game looks, relative to its executable), and the desktop entry and
# icons where desktops find them. Nothing installed refers to the build or source tree, so P can move.
# Building the game alone (scripts/run.sh) still brings the fonts it ships.
add_dependencies(plugline plugline_fonts)

install(TARGETS plugline plugline-content-check RUNTIME DESTINATION bin)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/content/" DESTINATION share/plugline PATTERN "README.md" EXCLUDE)
install(DIRECTORY "${PLUGLINE_BUILD_CONTENT_DIR}/" DESTINATION share/plugline OPTIONAL)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/plugline.desktop" DESTINATION share/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES "${CMAKE_SOURCE_DIR}/packaging/icons/plugline-${size}.png"
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME plugline.png)
endforeach()
