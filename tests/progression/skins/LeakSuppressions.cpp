// The GL driver (Mesa, its LLVM back end) and SDL's video layer keep allocations for the
// life of the process; they are not ours to free
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libSDL2\n"
           "leak:libglapi.so\n"
           "leak:libdrm.so\n";
}
