# Tests of the content generators: each runs into a temporary directory and its output is loaded
# the way the show loads it. Included at the end of the top level, once tests/ has defined its helpers.
umbrafold_add_test(NAME content_pictures_test LABEL gl SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pictures_test.cpp ${CMAKE_CURRENT_LIST_DIR}/generator_run.cpp)
target_compile_definitions(content_pictures_test PRIVATE
  MAKE_CARDS="$<TARGET_FILE:make_cards>" MAKE_IRIS="$<TARGET_FILE:make_iris>"
  MAKE_SPRITE="$<TARGET_FILE:make_sprite>" MAKE_BANNER="$<TARGET_FILE:make_banner>")
add_dependencies(content_pictures_test make_cards make_iris make_sprite make_banner)

# Synthesis and encoding take about half a minute of processor time.
umbrafold_add_test(NAME content_music_test LABEL unit SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/music_test.cpp ${CMAKE_CURRENT_LIST_DIR}/generator_run.cpp)
target_compile_definitions(content_music_test PRIVATE MAKE_MUSIC="$<TARGET_FILE:make_music>")
add_dependencies(content_music_test make_music)
set_tests_properties(content_music_test PROPERTIES TIMEOUT 600 LABELS "unit;slow")
