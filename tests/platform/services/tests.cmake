# The services' panels drawn by a real GL context, under a virtual display.
shardline_xvfb_test(services_gl_draw_xvfb test_platform_services "GlServices.*")
