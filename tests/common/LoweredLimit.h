#pragma once

// One of the process's resource limits (setrlimit) lowered while the object lives: its soft limit set
// to the value given, and put back as it was when the object goes. Set() is false where the limit
// could not be set (a value above the hard limit).

#include <sys/resource.h>

class LoweredLimit {
public:
    LoweredLimit(int resource, rlim_t soft) : resource_(resource) {
        if (::getrlimit(resource, &previous_) != 0) return;
        rlimit limit = previous_;
        limit.rlim_cur = soft;
        set_ = ::setrlimit(resource, &limit) == 0;
    }
    ~LoweredLimit() {
        if (set_) ::setrlimit(resource_, &previous_);
    }
    LoweredLimit(const LoweredLimit&) = delete;
    LoweredLimit& operator=(const LoweredLimit&) = delete;

    bool Set() const { return set_; }

private:
    int resource_;
    rlimit previous_{};
    bool set_ = false;
};
