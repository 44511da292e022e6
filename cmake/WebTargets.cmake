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
    endif()
  endforeach()
endfunction()
if(SHARDLINE_TESTS)
  shardline_web_node_programs(${CMAKE_SOURCE_DIR}/tests)
endif()

if(TARGET shardline)
  # The browser's game: the page decides when main runs (after the stored data and the first
  # content are in) and what its arguments are.
  target_link_options(shardline PRIVATE -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINVOKE_RUN=0
    -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,callMain,addRunDependency,removeRunDependency")
  add_executable(shardline_node ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  shardline_link_whole(shardline_node ${ALL_LIBS})
  target_link_options(shardline_node PRIVATE ${WEB_NODE_LINK})

  find_program(SOX sox REQUIRED)
  find_program(NODE node REQUIRED)
  set(SITE ${CMAKE_BINARY_DIR}/site)
  add_custom_target(web_site ALL
    COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/tools/make-site.mjs
      --page ${CMAKE_SOURCE_DIR}/web/page --content ${SHARDLINE_CONTENT_OUT}
      --js $<TARGET_FILE:shardline> --out ${SITE} --sox ${SOX}
    DEPENDS shardline shardline_content
    COMMENT "Assembling the site in ${SITE}"
    VERBATIM)
endif()
