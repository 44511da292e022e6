// Preloaded into a measured run: times the first two SDL_GL_SwapWindow calls (presented frames)
// from FIRST_PRESENT_START_NS, set by the caller just before exec.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long nowNs(void) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static long long loadedNs;
__attribute__((constructor)) static void loaded(void) { loadedNs = nowNs(); }

// Writes "first second loaded": real ms from FIRST_PRESENT_START_NS to the first and to the
// second presented frame, and the first measured from this library's constructor.
void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*) = 0;
  static int count = 0;
  static long long first = 0;
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real(window);
  ++count;
  if (count == 1) first = nowNs();
  if (count == 2) {
    const long long now = nowNs();
    const char* start = getenv("FIRST_PRESENT_START_NS");
    const char* out = getenv("FIRST_PRESENT_OUT");
    FILE* f = out ? fopen(out, "w") : stderr;
    if (f) {
      const long long s = start ? atoll(start) : first;
      fprintf(f, "%.1f %.1f %.1f\n", (first - s) / 1e6, (now - s) / 1e6, (first - loadedNs) / 1e6);
      if (out) fclose(f);
    }
  }
}
