# The harness's windowed runs (--fixed-step), under a virtual display.
shardline_xvfb_test(harness_windowed_xvfb test_app "HarnessWindowed.*")
