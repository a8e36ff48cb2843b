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

# Rows of the voice table become outputs at configure time, so a new row re-runs CMake. Each clip
# depends on a file of its own row (and one of its language's speaker row), rewritten only when that
# row changes, so editing one line re-speaks one clip, not every clip.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_sound_src}/voices.tsv ${_sound_src}/speakers.tsv)
set(_voice_rows_dir ${CMAKE_BINARY_DIR}/voice_rows)

# Clips already spoken are kept by content outside the build tree, so fresh clones and the second
# (sanitizer) build copy them instead of speaking again. Empty turns the cache off.
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_voice_cache_default $ENV{XDG_CACHE_HOME}/toddlepaint/voices)
elseif(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" STREQUAL "")
  set(_voice_cache_default $ENV{HOME}/.cache/toddlepaint/voices)
else()
  set(_voice_cache_default "")
endif()
set(TP_VOICE_CACHE "${_voice_cache_default}" CACHE PATH "Folder of spoken clips kept across builds (empty: none)")

# What else shapes a clip: the speech program's version and the sources of the tool that cleans and
# levels it. Either changing misses the cache.
execute_process(COMMAND ${TP_ESPEAK_NG} --version OUTPUT_VARIABLE _espeak_version OUTPUT_STRIP_TRAILING_WHITESPACE)
set(_voice_tool "")
foreach(f main.cpp Voice.cpp Voice.h WavReader.cpp WavReader.h OggWriter.cpp OggWriter.h Synth.cpp Synth.h)
  file(SHA256 ${CMAKE_SOURCE_DIR}/tools/soundgen/${f} _h)
  string(APPEND _voice_tool "${_h}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/soundgen/${f})
endforeach()
string(SHA256 _voice_tool "${_espeak_version}|${_voice_tool}")

# Writes `content` to `file` only when it differs, so the file's time stamp tells a real change.
function(tp_write_if_changed file content)
  if(EXISTS ${file})
    file(READ ${file} _old)
    if(_old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${file} "${content}")
endfunction()

set(_speaker_header "")
file(STRINGS ${_sound_src}/speakers.tsv _speaker_rows ENCODING UTF-8)
foreach(row ${_speaker_rows})
  if(row MATCHES "^#" OR row STREQUAL "")
    continue()
  endif()
  if(_speaker_header STREQUAL "")
    set(_speaker_header "${row}")
    continue()
  endif()
  if(NOT row MATCHES "^([a-z][a-z][a-z]?(-[A-Za-z0-9]+)?)\t")
    message(WARNING "speakers.tsv: row skipped, needs a plain language code first: ${row}")
    continue()
  endif()
  set(lang ${CMAKE_MATCH_1})
  set(_speaker_${lang} "${row}")
  tp_write_if_changed(${_voice_rows_dir}/speakers/${lang}.tsv "language\tvoice\tspeed\tpitch\n${row}\n")
endforeach()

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
  if(NOT DEFINED _speaker_${lang})
    message(WARNING "voices.tsv: no speakers.tsv row for language ${lang}; ${key} is not spoken")
    continue()
  endif()
  set(row_file ${_voice_rows_dir}/${lang}/${key}.tsv)
  set(speaker_file ${_voice_rows_dir}/speakers/${lang}.tsv)
  # A fixed header line (soundgen skips it): editing the table's own header re-speaks nothing.
  tp_write_if_changed(${row_file} "key\tlanguage\ttext\tspoken\n${row}\n")
  set(cache_args "")
  if(NOT TP_VOICE_CACHE STREQUAL "")
    string(SHA256 entry "${_voice_tool}|${_speaker_${lang}}|${row}")
    set(cache_args --cache ${TP_VOICE_CACHE}/${entry}.ogg)
  endif()
  set(out ${TP_RESOURCES_DIR}/Sounds/Voices/${lang}/${key}.ogg)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TP_RESOURCES_DIR}/Sounds/Voices/${lang}
    COMMAND ${_soundgen} voice ${TP_ESPEAK_NG} ${row_file} ${speaker_file} ${key} ${lang} ${out} ${cache_args}
    DEPENDS soundgen ${row_file} ${speaker_file}
    COMMENT "Voice ${lang}/${key}" VERBATIM)
  list(APPEND TP_GENERATED_RESOURCES ${out})
endforeach()
