/*
 * Turns raw pixels into PNG bytes and image bytes into RGBA pixels, with SDL_image doing the
 * format work. Encode wraps the caller's pixels in a surface and saves it through a custom SDL
 * stream whose callbacks write into a vector. Decode reads from memory, converts whatever format
 * was loaded to RGBA32 and copies it out row by row. Neither keeps any state between calls.
 */
#include "platform/camera/PngCodec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace platform {
namespace {
// An SDL stream that appends whatever is written to a vector, so the PNG size
// need not be known beforehand.
struct GrowingStream {
    std::vector<uint8_t>* out;
    size_t pos = 0;
};

Sint64 StreamSize(SDL_RWops* rw) {
    auto* s = static_cast<GrowingStream*>(rw->hidden.unknown.data1);
    return Sint64(s->out->size());
}
Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<GrowingStream*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? Sint64(s->pos)
                                          : Sint64(s->out->size());
    Sint64 p = base + offset;
    if (p < 0) return -1;
    // Seeking past the end is allowed: the next write enlarges the vector and the gap is filled
    // with zeros.
    s->pos = size_t(p);
    return p;
}
size_t StreamRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t n) {
    auto* s = static_cast<GrowingStream*>(rw->hidden.unknown.data1);
    const size_t bytes = size * n;
    // Grows only when needed, so writing after a seek back overwrites in place: 4 bytes at
    // position 8 of 10 make the size 12.
    if (s->pos + bytes > s->out->size()) s->out->resize(s->pos + bytes);
    std::memcpy(s->out->data() + s->pos, data, bytes);
    s->pos += bytes;
    return n;
}
int StreamClose(SDL_RWops* rw) {
    // Frees only the stream object; the vector belongs to Encode.
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

std::vector<uint8_t> PngCodec::Encode(const uint8_t* pixels, int width, int height,
                                      int bytesPerPixel) {
    std::vector<uint8_t> out;
    if (!pixels || width <= 0 || height <= 0) return out;
    // Every value other than 3 is taken as RGBA, so callers must pass 3 or 4.
    const Uint32 format = bytesPerPixel == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
    // The surface borrows the pixels without copying them, so they must stay valid until it is
    // freed; freeing it leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), width, height,
                                           bytesPerPixel * 8, width * bytesPerPixel, format);
    if (!surface) return out;
    GrowingStream stream{&out};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return out;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->hidden.unknown.data1 = &stream;
    // The final 1 makes SDL_image close the stream, so rw must not be used or freed after this.
    const int rc = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    // A failed save may have written some bytes already; they are dropped so that empty means
    // failure.
    if (rc != 0) out.clear();
    return out;
}

bool PngCodec::Decode(std::span<const uint8_t> bytes, Image& out) {
    if (bytes.empty()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return false;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Surface rows may be padded to pitch bytes, while out.rgba is packed at width * 4, hence one
    // copy per row.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + size_t(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace platform
