#pragma once

// Root may read, write and delete in any folder whatever its permissions, and
// CI runs as root. While a FolderPermissionsHonoured lives, the calling
// thread, and every thread it starts, honours folder and file permissions as
// any other user does: root's rights to pass them by are laid down, and taken
// up again at the end.

#ifndef _WIN32
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace mubo::test {

#ifdef _WIN32
// The read-only attribute binds every user alike.
class FolderPermissionsHonoured {
public:
    bool honoured() const { return true; }
};
#else
class FolderPermissionsHonoured {
public:
    FolderPermissionsHonoured()
    {
        if (::geteuid() != 0) {
            honoured_ = true;
            return;
        }
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = ::syscall(SYS_capset, &header_, reduced) == 0;
        honoured_ = dropped_;
    }
    ~FolderPermissionsHonoured()
    {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }
    FolderPermissionsHonoured(const FolderPermissionsHonoured&) = delete;
    FolderPermissionsHonoured& operator=(const FolderPermissionsHonoured&) = delete;

    // False where the rights could not be laid down: the test cannot be made here.
    bool honoured() const { return honoured_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
    bool honoured_ = false;
};
#endif

// Why a test that needs folder permissions to hold skips.
inline const char* const kPermissionsCannotHold =
    "root's rights to pass folder permissions by cannot be laid down here (capset refused)";

} // namespace mubo::test
