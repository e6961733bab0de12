// Included by the platform's internal and test-only headers. Game code is
// compiled with ORVANE_RAYLIB_NAMES_ONLY, so reaching past raylib.h and
// raymath.h fails its build: it must stay buildable against raylib 3.0's own.
#ifdef ORVANE_RAYLIB_NAMES_ONLY
#error "game code uses only what raylib.h and raymath.h declare"
#endif
