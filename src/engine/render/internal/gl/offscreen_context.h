// An OpenGL ES 3.0 context that needs no display. It is current while it lives.
#pragma once

namespace Engine {

class OffscreenContext {
public:
    OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    ~OffscreenContext();

private:
    void* display = nullptr;
    void* context = nullptr;
};

}  // namespace Engine
