# Copies the font faces the font descriptors under Fonts/ name from Debian's font packages into
# the build tree's Fonts/Faces/. Needs no build-time tool. Licences live in Fonts/Licenses/.
# The CJK collection is one weight only (about 20 MB); copy_if_different copies it once.
set(TP_FONT_FACES
  "comfortaa/Comfortaa-Bold.ttf"
  "noto/NotoSans-Bold.ttf"
  "noto/NotoSansArabic-Bold.ttf"
  "noto/NotoKufiArabic-Bold.ttf"
  "noto/NotoSansHebrew-Bold.ttf"
  "noto/NotoSansDevanagari-Bold.ttf"
  "noto/NotoSansThai-Bold.ttf"
  "noto/NotoSansCJK-Bold.ttc")
set(TP_SYSTEM_FONT_DIRS /usr/share/fonts/truetype /usr/share/fonts/opentype /usr/local/share/fonts/truetype
  /usr/local/share/fonts/opentype)
foreach(face ${TP_FONT_FACES})
  get_filename_component(face_name ${face} NAME)
  find_file(TP_FONT_${face_name} ${face} PATHS ${TP_SYSTEM_FONT_DIRS} NO_DEFAULT_PATH)
  if(NOT TP_FONT_${face_name})
    message(WARNING "fonts: ${face} not found under ${TP_SYSTEM_FONT_DIRS}; run scripts/setup.sh "
      "(fonts-comfortaa, fonts-noto-core, fonts-noto-cjk). Text falls back to the faces that are present.")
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
