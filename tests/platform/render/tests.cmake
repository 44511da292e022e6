# The GL tests of the render module under a virtual display.
shardline_xvfb_test(render_gl_smoke_xvfb test_platform_render "GlRender.*")
