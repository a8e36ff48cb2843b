# Copies the font faces the font descriptors under Fonts/ name from Debian's font packages into
# the build tree's Fonts/Faces/. Needs no build-time tool. Licences live in Fonts/Licenses/.
set(TP_FONT_FACES
  "comfortaa/Comfortaa-Bold.ttf"
  "noto/NotoSansArabic-Bold.ttf"
  "noto/NotoKufiArabic-Bold.ttf")
set(TP_SYSTEM_FONT_DIRS /usr/share/fonts/truetype /usr/local/share/fonts/truetype)
foreach(face ${TP_FONT_FACES})
  get_filename_component(face_name ${face} NAME)
  find_file(TP_FONT_${face_name} ${face} PATHS ${TP_SYSTEM_FONT_DIRS} NO_DEFAULT_PATH)
  if(NOT TP_FONT_${face_name})
    message(WARNING "fonts: ${face} not found under ${TP_SYSTEM_FONT_DIRS}; run scripts/setup.sh "
      "(fonts-comfortaa, fonts-noto-core). Text falls back to the faces that are present.")
    unset(TP_FONT_${face_name} CACHE)
    continue()
  endif()
  set(out ${TP_RESOURCES_DIR}/Fonts/Faces/${face_name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TP_FONT_${face_name}} ${out}
    DEPENDS ${TP_FONT_${face_name}}
    COMMENT "fonts: ${face_name}")
  list(APPEND TP_GENERATED_RESOURCES ${out})
endforeach()
