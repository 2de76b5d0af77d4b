# The fonts the game draws its texts with, copied at build time from their Debian packages into the
# build's content (<build>/content/fonts), each with its package's copyright file beside it. The install
# puts them under share/plugline/fonts, so that an installed or moved game carries its own fonts.
set(PLUGLINE_BUILD_CONTENT_DIR "${CMAKE_BINARY_DIR}/content")

# name | font file | licence file | Debian package
set(PLUGLINE_FONTS
  "wqy-microhei|/usr/share/fonts/truetype/wqy/wqy-microhei.ttc|/usr/share/doc/fonts-wqy-microhei/copyright|fonts-wqy-microhei")

set(_plugline_font_outputs)
foreach(entry ${PLUGLINE_FONTS})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 font)
  list(GET fields 2 licence)
  list(GET fields 3 package)
  if(EXISTS "${font}" AND EXISTS "${licence}")
    get_filename_component(font_file "${font}" NAME)
    set(out_font "${PLUGLINE_BUILD_CONTENT_DIR}/fonts/${font_file}")
    set(out_licence "${PLUGLINE_BUILD_CONTENT_DIR}/fonts/${name}.copyright")
    add_custom_command(OUTPUT "${out_font}" "${out_licence}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${PLUGLINE_BUILD_CONTENT_DIR}/fonts"
      COMMAND ${CMAKE_COMMAND} -E copy "${font}" "${out_font}"
      COMMAND ${CMAKE_COMMAND} -E copy "${licence}" "${out_licence}"
      DEPENDS "${font}" "${licence}"
      COMMENT "Copying the font ${name} from ${package}")
    list(APPEND _plugline_font_outputs "${out_font}" "${out_licence}")
  else()
    message(WARNING "The font ${name} (${font}) or its licence is missing: install the Debian package "
      "${package}. The build ships no copy of it; the game looks for a font on the system instead.")
  endif()
endforeach()
add_custom_target(plugline_fonts ALL DEPENDS ${_plugline_font_outputs})
