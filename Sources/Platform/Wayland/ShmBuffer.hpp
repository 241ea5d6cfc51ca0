#pragma once

// A picture a Wayland compositor reads from memory it shares with us, or writes into: width × height
// 32-bit pixels (premultiplied ARGB unless told otherwise) in a memfd, as one wl_buffer. Busy from the commit
// that shows it until the compositor releases it; its pixels are written only while it is not.

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>

struct wl_buffer;
struct wl_shm;

namespace kestrune {

class ShmBuffer {
public:
    // `format` is a wl_shm format of 32 bits a pixel (0 is ARGB8888). Fails with a sentence for the log.
    static std::expected<std::unique_ptr<ShmBuffer>, std::string> create(wl_shm* shm, int width, int height,
                                                                         std::uint32_t format = 0);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    wl_buffer* buffer() const { return buffer_; }
    std::span<std::uint32_t> pixels() const { return {pixels_, static_cast<std::size_t>(width_) * height_}; }

    bool isBusy() const { return busy_; }
    // Called as it is attached; the compositor's release clears it.
    void markBusy() { busy_ = true; }
    void release() { busy_ = false; }

private:
    ShmBuffer(int width, int height, std::uint32_t* pixels, wl_buffer* buffer);

    int width_;
    int height_;
    std::uint32_t* pixels_;
    wl_buffer* buffer_;
    bool busy_ = false;
};

} // namespace kestrune
