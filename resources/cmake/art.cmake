# Rasterizes every picture under art/ with tools/artbake: art/<path>.svg becomes the folder
# Art/<path>/ of the built resources (manifest.json, x1/ and x2/ images). A picture is baked again
# when its SVG or the tool changes.
file(GLOB_RECURSE ART_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/art ${CMAKE_CURRENT_SOURCE_DIR}/art/*.svg)
foreach(svg ${ART_SOURCES})
  string(REGEX REPLACE "\\.svg$" "" picture ${svg})
  set(manifest ${TP_RESOURCES_DIR}/Art/${picture}/manifest.json)
  add_custom_command(OUTPUT ${manifest}
    COMMAND artbake ${CMAKE_CURRENT_SOURCE_DIR}/art/${svg} ${TP_RESOURCES_DIR} Art/${picture}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/${svg} artbake
    COMMENT "Baking art ${svg}"
    VERBATIM)
  list(APPEND TP_GENERATED_RESOURCES ${manifest})
endforeach()
