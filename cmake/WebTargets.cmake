# Web targets, added after the rest of the build (included from the top-level CMakeLists.txt when
# building with emscripten):
# - the game for the browser (build-web/src/shardline.js + .wasm, started by our page);
# - the same harness for node (shardline_node: headless runs on the host's files);
# - every test program runs in node on the host's files (ctest uses the crosscompiling emulator);
# - the site (build-web/site/): page, JS, wasm and the web content.
set(SHARDLINE_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH
  "Native build whose content (generated sounds, fonts) the web build uses")

# The content comes from the native build (its tools generate the sounds).
add_custom_target(shardline_content ALL
  COMMAND ${CMAKE_COMMAND} -E echo "content from ${SHARDLINE_NATIVE_BUILD}/content"
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${SHARDLINE_NATIVE_BUILD}/content
    ${SHARDLINE_CONTENT_OUT}
  VERBATIM)

set(WEB_NODE_LINK -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)

# Every program except the browser's game runs in node, straight on the host's files.
function(shardline_web_node_programs dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE" AND NOT t STREQUAL "shardline")
      target_link_options(${t} PRIVATE ${WEB_NODE_LINK})
      # Its own main() leaves out the desktop-only tests (with the reason).
      target_sources(${t} PRIVATE ${CMAKE_SOURCE_DIR}/web/tests/web_test_main.cpp)
    endif()
  endforeach()
endfunction()
# The drawing suites again, built for the browser: WebGL2 needs a page, so they run in headless
# Chromium (web/tests/gtest-chromium.mjs). Their files (content without the sounds, the test
# fixtures) are packed in at the same paths they have here.
set(WEB_DRAWING_SUITES test_platform_render:GlRender.* test_platform_ui:GlUi.*
  test_platform_services:GlServices.*)
find_program(CHROMIUM chromium)
find_program(NODE node REQUIRED)
if(SHARDLINE_TESTS)
  foreach(suite IN LISTS WEB_DRAWING_SUITES)
    string(REPLACE ":" ";" parts ${suite})
    list(GET parts 0 t)
    list(GET parts 1 filter)
    if(NOT TARGET ${t})
      continue()
    endif()
    set(b ${t}_browser)
    get_target_property(srcs ${t} SOURCES)
    get_target_property(srcdir ${t} SOURCE_DIR)
    set(abs "")
    foreach(f IN LISTS srcs)
      cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${srcdir})
      list(APPEND abs ${f})
    endforeach()
    add_executable(${b} ${abs})
    foreach(prop INCLUDE_DIRECTORIES COMPILE_DEFINITIONS LINK_LIBRARIES LINK_OPTIONS)
      get_target_property(v ${t} ${prop})
      if(v)
        set_target_properties(${b} PROPERTIES ${prop} "${v}")
      endif()
    endforeach()
    target_link_options(${b} PRIVATE -sENVIRONMENT=web -sEXIT_RUNTIME=1
      "SHELL:--preload-file ${SHARDLINE_CONTENT_OUT}@${SHARDLINE_CONTENT_OUT}"
      "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/tests@${CMAKE_SOURCE_DIR}/tests"
      "SHELL:--exclude-file *.wav")
    add_dependencies(${b} shardline_content)
    if(CHROMIUM)
      string(REPLACE "test_platform_" "" short ${t})
      add_test(NAME ${short}_gl_chromium
        COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/tests/gtest-chromium.mjs --js $<TARGET_FILE:${b}>
          --filter ${filter})
      set_tests_properties(${short}_gl_chromium PROPERTIES TIMEOUT 600
        ENVIRONMENT "CHROMIUM=${CHROMIUM}")
    endif()
  endforeach()
  shardline_web_node_programs(${CMAKE_SOURCE_DIR}/tests)
endif()

if(TARGET shardline)
  # The browser's game: the page decides when main runs (after the stored data and the first
  # content are in) and what its arguments are.
  target_link_options(shardline PRIVATE -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINVOKE_RUN=0
    -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,callMain,addRunDependency,removeRunDependency")
  # The same sources as the game's executable (main and whatever else it compiles itself).
  get_target_property(game_srcs shardline SOURCES)
  get_target_property(game_dir shardline SOURCE_DIR)
  set(node_srcs "")
  foreach(f IN LISTS game_srcs)
    cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${game_dir})
    list(APPEND node_srcs ${f})
  endforeach()
  add_executable(shardline_node ${node_srcs})
  shardline_link_whole(shardline_node ${ALL_LIBS})
  target_link_options(shardline_node PRIVATE ${WEB_NODE_LINK})

  find_program(SOX sox REQUIRED)
  set(SITE ${CMAKE_BINARY_DIR}/site)
  add_custom_target(web_site ALL
    COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/tools/make-site.mjs
      --page ${CMAKE_SOURCE_DIR}/web/page --content ${SHARDLINE_CONTENT_OUT}
      --js $<TARGET_FILE:shardline> --out ${SITE} --sox ${SOX}
    DEPENDS shardline shardline_content
    COMMENT "Assembling the site in ${SITE}"
    VERBATIM)
endif()

# The end-to-end test in Debian's headless Chromium (web/tests/e2e.mjs).
if(SHARDLINE_TESTS AND CHROMIUM AND TARGET web_site)
  add_test(NAME web.e2e_chromium
    COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/tests/e2e.mjs --site ${SITE} --out ${CMAKE_BINARY_DIR}/e2e)
  set_tests_properties(web.e2e_chromium PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE
    ENVIRONMENT "CHROMIUM=${CHROMIUM}")
endif()
