# Copies every file under resources/ (but the sources of generated assets) into
# <build>/Resources, where the program finds its application package's files.
file(GLOB_RECURSE ZENTAVO_RESOURCE_FILES CONFIGURE_DEPENDS
  RELATIVE ${CMAKE_SOURCE_DIR}/resources ${CMAKE_SOURCE_DIR}/resources/*)
list(FILTER ZENTAVO_RESOURCE_FILES EXCLUDE REGEX "^(src|generated)/")
set(ZENTAVO_RESOURCE_OUTPUTS)
foreach(f IN LISTS ZENTAVO_RESOURCE_FILES)
  set(out ${ZENTAVO_RESOURCES_DIR}/${f})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/resources/${f} ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/${f}
    COMMENT "Resource ${f}" VERBATIM)
  list(APPEND ZENTAVO_RESOURCE_OUTPUTS ${out})
endforeach()
add_custom_target(zentavo_resources ALL DEPENDS ${ZENTAVO_RESOURCE_OUTPUTS})
file(MAKE_DIRECTORY ${ZENTAVO_RESOURCES_DIR})
add_dependencies(zentavo zentavo_resources)
