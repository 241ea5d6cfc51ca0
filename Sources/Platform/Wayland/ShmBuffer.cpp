#include "Platform/Wayland/ShmBuffer.hpp"

#include "Platform/Unix/UniqueDescriptor.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace kestrune {

namespace {

void onRelease(void* data, wl_buffer*) {
    static_cast<ShmBuffer*>(data)->release();
}

const wl_buffer_listener bufferListener = {.release = onRelease};

std::string failure(const char* step) {
    return fmt::format("cannot share a picture with the Wayland compositor ({}: {})", step,
                       std::strerror(errno));
}

} // namespace

std::expected<std::unique_ptr<ShmBuffer>, std::string> ShmBuffer::create(wl_shm* shm, int width, int height,
                                                                         std::uint32_t format) {
    const int stride = width * 4;
    const std::size_t size = static_cast<std::size_t>(stride) * height;
    const UniqueDescriptor memory(::memfd_create("kestrune-heads-up", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!memory.isOpen()) {
        return std::unexpected(failure("memfd_create"));
    }
    if (::ftruncate(memory.get(), static_cast<off_t>(size)) != 0) {
        return std::unexpected(failure("ftruncate"));
    }
    // The compositor maps the whole file: sealed against shrinking, so that it can never fault on it.
    ::fcntl(memory.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
    void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, memory.get(), 0);
    if (mapped == MAP_FAILED) {
        return std::unexpected(failure("mmap"));
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, memory.get(), static_cast<std::int32_t>(size));
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, format);
    // The buffer keeps the pool's memory for itself.
    wl_shm_pool_destroy(pool);
    auto made =
        std::unique_ptr<ShmBuffer>(new ShmBuffer(width, height, static_cast<std::uint32_t*>(mapped), buffer));
    wl_buffer_add_listener(buffer, &bufferListener, made.get());
    return made;
}

ShmBuffer::ShmBuffer(int width, int height, std::uint32_t* pixels, wl_buffer* buffer)
    : width_(width)
    , height_(height)
    , pixels_(pixels)
    , buffer_(buffer) {}

ShmBuffer::~ShmBuffer() {
    wl_buffer_destroy(buffer_);
    ::munmap(pixels_, static_cast<std::size_t>(width_) * height_ * 4);
}

} // namespace kestrune
