# The UI drawn by a real GL context, under a virtual display.
shardline_xvfb_test(ui_gl_draw_xvfb test_platform_ui "GlUi.*")
