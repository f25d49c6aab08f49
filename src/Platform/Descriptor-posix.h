#pragma once
// The one owner of a file descriptor in the POSIX sources: closed when the
// owner goes, never twice.

#include <unistd.h>
#include <utility>

namespace Platform {

class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other)
            reset(std::exchange(other.fd_, -1));
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool valid() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // Closes the descriptor held (if any) and takes `fd` instead.
    void reset(int fd = -1) {
        if (valid())
            ::close(fd_);
        fd_ = fd;
    }
    // Closes now; false when closing failed (for a file: a write not
    // completed).
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_ = -1;
};

}  // namespace Platform
