// Preloaded into a measured run: times the presented frames (SDL_GL_SwapWindow calls) from
// FIRST_PRESENT_START_NS, set by the caller just before exec. Run with --frames 1, the last
// frame presented is the first frame of the scene (a build may present others before it).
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

static long long loadedNs, firstNs, lastNs;
static int count;
__attribute__((constructor)) static void loaded(void) { loadedNs = nowNs(); }

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*) = 0;
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real(window);
  lastNs = nowNs();
  if (count++ == 0) firstNs = lastNs;
}

// Writes "first last count loaded": real ms from FIRST_PRESENT_START_NS to the first and to the
// last presented frame, how many were presented, and the first measured from this library's
// constructor (after the dynamic linker's work).
__attribute__((destructor)) static void report(void) {
  if (count == 0) return;
  const char* start = getenv("FIRST_PRESENT_START_NS");
  const char* out = getenv("FIRST_PRESENT_OUT");
  FILE* f = out ? fopen(out, "w") : stderr;
  if (!f) return;
  const long long s = start ? atoll(start) : loadedNs;
  fprintf(f, "%.1f %.1f %d %.1f\n", (firstNs - s) / 1e6, (lastNs - s) / 1e6, count,
          (firstNs - loadedNs) / 1e6);
  if (out) fclose(f);
}
