/*
 * Opens Mesa's surfaceless EGL platform and makes an OpenGL ES 3.0 context current on the
 * constructing thread, with no window. The destructor unbinds the context before destroying it.
 */
#include "engine/render/internal/gl/offscreen_context.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/core/error.h"

namespace Engine {

OffscreenContext::OffscreenContext() {
    display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        throw Error("cannot draw off screen: no surfaceless EGL display (error {:#x})", eglGetError());
    }
    constexpr EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    eglBindAPI(EGL_OPENGL_ES_API);
    // No config is needed because the context is made current without surfaces, so drawing has to
    // go to framebuffer objects.
    context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        // The error is read first because eglTerminate is itself an EGL call and would replace it.
        const EGLint error = eglGetError();
        eglTerminate(display);
        throw Error("cannot draw off screen: no OpenGL ES 3.0 context (error {:#x})", error);
    }
}

OffscreenContext::~OffscreenContext() {
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglTerminate(display);
}

}  // namespace Engine
