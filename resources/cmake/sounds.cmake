# Every clip of the sound catalogue, made at build time by our own tools: effects and tunes by the
# soundgen synthesizer, voices by espeak-ng from resources/sound/voices.tsv (cleaned and levelled
# by soundgen). Outputs land where Sounds/SoundsConfig.json points: Sounds/Sfx/<key>.ogg,
# Sounds/Music/<key>.ogg and Sounds/Voices/<language>/<key>.ogg.
find_program(TP_ESPEAK_NG espeak-ng REQUIRED)
set(_sound_src ${CMAKE_CURRENT_SOURCE_DIR}/sound)
set(_soundgen $<TARGET_FILE:soundgen>)

set(_effects ui_click ui_popupShow ui_popupHide s_Coloring.Pencil1 s_Coloring.StartColoring
  s_Coloring.CompleteOnePart s_Coloring.CompleteColoring s_Interaction.MoveCharacter s_Interaction.DrawScene)
foreach(key ${_effects})
  set(out ${TP_RESOURCES_DIR}/Sounds/Sfx/${key}.ogg)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TP_RESOURCES_DIR}/Sounds/Sfx
    COMMAND ${_soundgen} effect ${key} ${out}
    DEPENDS soundgen
    COMMENT "Sound effect ${key}" VERBATIM)
  list(APPEND TP_GENERATED_RESOURCES ${out})
endforeach()

file(GLOB _tunes CONFIGURE_DEPENDS ${_sound_src}/tunes/*.tune)
foreach(tune ${_tunes})
  get_filename_component(key ${tune} NAME)
  string(REGEX REPLACE "\\.tune$" "" key ${key})
  set(out ${TP_RESOURCES_DIR}/Sounds/Music/${key}.ogg)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TP_RESOURCES_DIR}/Sounds/Music
    COMMAND ${_soundgen} tune ${tune} ${out}
    DEPENDS soundgen ${tune}
    COMMENT "Music ${key}" VERBATIM)
  list(APPEND TP_GENERATED_RESOURCES ${out})
endforeach()

# Rows of the voice table become outputs at configure time, so a new row re-runs CMake.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_sound_src}/voices.tsv ${_sound_src}/speakers.tsv)
file(STRINGS ${_sound_src}/voices.tsv _voice_rows ENCODING UTF-8)
set(_header_seen FALSE)
foreach(row ${_voice_rows})
  if(row MATCHES "^#" OR row STREQUAL "")
    continue()
  endif()
  if(NOT _header_seen)
    set(_header_seen TRUE)
    continue()
  endif()
  # Keys and languages become file names: only plain names are accepted.
  if(NOT row MATCHES "^([A-Za-z0-9_.]+)\t([a-z][a-z][a-z]?(-[A-Za-z0-9]+)?)\t.")
    message(WARNING "voices.tsv: row skipped, needs a plain key, a language code and a text: ${row}")
    continue()
  endif()
  set(key ${CMAKE_MATCH_1})
  set(lang ${CMAKE_MATCH_2})
  if(key MATCHES "^\\.")
    message(WARNING "voices.tsv: key may not start with '.': ${key}")
    continue()
  endif()
  set(out ${TP_RESOURCES_DIR}/Sounds/Voices/${lang}/${key}.ogg)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TP_RESOURCES_DIR}/Sounds/Voices/${lang}
    COMMAND ${_soundgen} voice ${TP_ESPEAK_NG} ${_sound_src}/voices.tsv ${_sound_src}/speakers.tsv ${key} ${lang} ${out}
    DEPENDS soundgen ${_sound_src}/voices.tsv ${_sound_src}/speakers.tsv
    COMMENT "Voice ${lang}/${key}" VERBATIM)
  list(APPEND TP_GENERATED_RESOURCES ${out})
endforeach()
