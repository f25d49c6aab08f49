#pragma once
// The one owner of a Windows handle in the win32 sources: closed when the
// owner goes, never twice.

#include <windows.h>

namespace Platform {

class Handle {
  public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    // Some calls answer INVALID_HANDLE_VALUE for a failure, others null.
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }
    // Closes the handle held (if any) and takes `handle` instead.
    void reset(HANDLE handle = nullptr) {
        if (valid())
            CloseHandle(handle_);
        handle_ = handle;
    }
    // Closes now; false when closing failed (for a file: a write not
    // completed).
    bool close() {
        HANDLE handle = handle_;
        handle_ = nullptr;
        return CloseHandle(handle) != 0;
    }

  private:
    HANDLE handle_ = nullptr;
};

}  // namespace Platform
