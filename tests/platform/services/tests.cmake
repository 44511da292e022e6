# The services' panels drawn by a real GL context, under a virtual display (Mesa llvmpipe). There it must run:
# SHARDLINE_REQUIRE_GL turns "no context" into a failure instead of a skip.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN AND TARGET test_platform_services)
  add_test(NAME services_gl_draw_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
      $<TARGET_FILE:test_platform_services> --gtest_filter=GlServices.*
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(services_gl_draw_xvfb PROPERTIES
    ENVIRONMENT "SHARDLINE_REQUIRE_GL=1" TIMEOUT 300)
endif()
