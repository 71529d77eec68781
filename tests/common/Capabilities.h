#pragma once

// The superuser without some of his capabilities (CAP_SETUID, CAP_SETGID) on the calling thread
// while the object lives, as a superuser confined by a container or a service manager runs: the
// capabilities leave the thread's effective set and come back from its permitted set when the
// object goes. Only the calling thread changes.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>

class WithoutCapabilities {
public:
    explicit WithoutCapabilities(std::initializer_list<int> dropped) {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct data[2] = {saved_[0], saved_[1]};
        for (const int cap : dropped) data[cap / 32].effective &= ~(1u << (cap % 32));
        ok_ = ::syscall(SYS_capset, &header_, data) == 0;
    }
    ~WithoutCapabilities() {
        if (ok_ && ::syscall(SYS_capset, &header_, saved_) != 0) {
            // the cases that follow fail loudly
        }
    }
    WithoutCapabilities(const WithoutCapabilities&) = delete;
    WithoutCapabilities& operator=(const WithoutCapabilities&) = delete;

    bool Ok() const { return ok_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool ok_ = false;
};
