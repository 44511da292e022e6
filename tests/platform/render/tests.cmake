# The GL tests of the render module under a virtual display (Mesa llvmpipe). There they must
# run: SHARDLINE_REQUIRE_GL turns "no context" into a failure instead of a skip.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN AND TARGET test_platform_render)
  add_test(NAME render_gl_smoke_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
      $<TARGET_FILE:test_platform_render> --gtest_filter=GlRender.*
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(render_gl_smoke_xvfb PROPERTIES
    ENVIRONMENT "SHARDLINE_REQUIRE_GL=1" TIMEOUT 300)
endif()
