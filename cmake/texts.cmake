# The text table: assets/texts/texts.txt is turned into C++ at build time by the host tool
# textgen. The member list goes into an include file of mResources.h, the two languages'
# texts into a source file of the game library.
add_executable(textgen ${CMAKE_SOURCE_DIR}/assets/texts/TextTableGen.cpp)

set(TEXTS_TABLE ${CMAKE_SOURCE_DIR}/assets/texts/texts.txt)
set(TEXTS_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(TEXTS_MEMBERS ${TEXTS_GENERATED_DIR}/ui/mResourcesMembers.inc)
set(TEXTS_FILL ${TEXTS_GENERATED_DIR}/ui/mResourcesTexts.cpp)

add_custom_command(
  OUTPUT ${TEXTS_MEMBERS} ${TEXTS_FILL}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TEXTS_GENERATED_DIR}/ui
  COMMAND textgen ${TEXTS_TABLE} ${TEXTS_MEMBERS} ${TEXTS_FILL}
  DEPENDS textgen ${TEXTS_TABLE}
  COMMENT "Generating the text table"
  VERBATIM)

target_sources(game PRIVATE ${TEXTS_FILL} ${TEXTS_MEMBERS})
target_include_directories(game PUBLIC ${TEXTS_GENERATED_DIR})
