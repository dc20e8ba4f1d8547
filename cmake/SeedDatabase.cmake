# Builds the seed channel database <build>/Resources/TV.txt from the SQL text
# resources/src/TV.sql with the sqlite3 command-line tool. Include it after
# cmake/Resources.cmake (it joins the resources target when that exists).
find_program(SQLITE3_EXECUTABLE sqlite3 REQUIRED)

if(NOT DEFINED ZENTAVO_RESOURCES_DIR)
  set(ZENTAVO_RESOURCES_DIR ${CMAKE_BINARY_DIR}/Resources)
endif()

set(ZENTAVO_SEED_SQL ${CMAKE_SOURCE_DIR}/resources/src/TV.sql)
set(ZENTAVO_SEED_DB ${ZENTAVO_RESOURCES_DIR}/TV.txt)
set(ZENTAVO_SEED_TMP ${CMAKE_BINARY_DIR}/seed/TV.txt.new)

# Made beside the target and renamed over it, so a failed run never leaves a partial file.
add_custom_command(OUTPUT ${ZENTAVO_SEED_DB}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/seed ${ZENTAVO_RESOURCES_DIR}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${ZENTAVO_SEED_TMP}
  COMMAND ${SQLITE3_EXECUTABLE} -bail ${ZENTAVO_SEED_TMP} ".read ${ZENTAVO_SEED_SQL}"
  COMMAND ${CMAKE_COMMAND} -E rename ${ZENTAVO_SEED_TMP} ${ZENTAVO_SEED_DB}
  DEPENDS ${ZENTAVO_SEED_SQL}
  COMMENT "Seed channel database TV.txt"
  VERBATIM)
add_custom_target(zentavo_seed_database ALL DEPENDS ${ZENTAVO_SEED_DB})
if(TARGET zentavo_resources)
  add_dependencies(zentavo_resources zentavo_seed_database)
endif()
