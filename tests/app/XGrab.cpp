// pellora_xgrab WINDOW OUT.png: a PNG of what an X window shows right now, read
// from the X server as a person's screen holds it, so a test can look at every
// screen a real session passes through without the program's help.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/camera/Texture2D.h"
#include "platform/files/Files.h"

namespace {

// The 8-bit value of one colour channel under its mask.
uint8_t Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long max = mask >> shift;
    return uint8_t(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pellora_xgrab WINDOW OUT.png\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "pellora_xgrab: no X display\n");
        return 1;
    }
    const Window window = Window(std::strtoul(argv[1], nullptr, 0));
    XWindowAttributes attr{};
    if (!XGetWindowAttributes(display, window, &attr) || attr.width <= 0 || attr.height <= 0) {
        std::fprintf(stderr, "pellora_xgrab: no window %s\n", argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attr.width), unsigned(attr.height),
                              AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "pellora_xgrab: the window could not be read\n");
        XCloseDisplay(display);
        return 1;
    }
    platform::Texture2D shot(attr.width, attr.height, platform::TextureFormat::RGB24);
    for (int y = 0; y < attr.height; ++y)
        for (int x = 0; x < attr.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // X counts rows from the top, the texture from the bottom.
            shot.SetPixel(
                x, attr.height - 1 - y,
                platform::Color32{Channel(p, image->red_mask), Channel(p, image->green_mask),
                                  Channel(p, image->blue_mask), 255});
        }
    XDestroyImage(image);
    XCloseDisplay(display);
    const std::vector<uint8_t> png = shot.EncodeToPNG();
    if (png.empty() || !platform::Files::WriteAllBytes(argv[2], png)) {
        std::fprintf(stderr, "pellora_xgrab: could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
