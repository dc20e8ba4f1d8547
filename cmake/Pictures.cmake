# The application package's pictures: drawn at build time by the project tool
# make-pictures (tools/make-pictures) into <build>/Resources. Include after
# cmake/Resources.cmake.
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tools/make-pictures ${CMAKE_BINARY_DIR}/tools/make-pictures)

set(ZENTAVO_PICTURE_FILES
  programsplash.jpg programbanner.jpg
  v_1_0907.png v_1_0709.png v_1_0608.png v_1_0610.png v_1_0609.png v_1_0809.png v_1_0904.png
  Symbol-Information.png Symbol-Help.png v_1_0413.png v_1_09074.png v_1_07071.png
  v_1_0103.png allcontent32.png little_tv_32.png "VIDEO CHAT_7.png" Video.png Music.png
  v_1_0605.png v_1_05013.png v_1_0805.png v_1_09041.png v_1_0903.png v_1_06102.png
  v_1_0308.png v_1_03083.png v_1_05011.png v_1_0501BW.png v_1_07072.png v_1_0707active.png
  v_1_0103Mask.png allcontent32Mask.png little_tv_32Mask.png "VIDEO CHAT_7Mask.png"
  VideoMask.png MusicMask.png v_1_0605Mask.png v_1_0501Mask2.png v_1_0805Mask.png
  v_1_0904Mask.png v_1_0903Mask.png v_1_0610Mask1.png v_1_0308Mask1.png v_1_0308Mask2.png
  v_1_0501Mask1.png v_1_0707Mask2.png)
list(TRANSFORM ZENTAVO_PICTURE_FILES PREPEND ${ZENTAVO_RESOURCES_DIR}/ OUTPUT_VARIABLE ZENTAVO_PICTURE_OUTPUTS)

add_custom_command(OUTPUT ${ZENTAVO_PICTURE_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:make-pictures> ${ZENTAVO_RESOURCES_DIR}
  DEPENDS make-pictures
  COMMENT "Drawing the application package's pictures" VERBATIM)
add_custom_target(zentavo_pictures ALL DEPENDS ${ZENTAVO_PICTURE_OUTPUTS})
add_dependencies(zentavo_resources zentavo_pictures)
