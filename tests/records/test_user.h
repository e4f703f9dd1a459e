// File permissions as a user sees them. Root may write any file, so a test that
// needs a write protection to hold runs the code under test as the test user:
// the process's own user, or `nobody` when the process is root (as in CI
// containers), taken on as the effective user for the scope of an
// ActAsTestUser and dropped again at its end.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace quintara::testing {

inline constexpr uid_t kNobodyUser = 65534;
inline constexpr gid_t kNobodyGroup = 65534;

// Hands `path` to the test user, so that it may write where root made the file.
inline bool GiveToTestUser(const std::string& path) {
    return ::geteuid() != 0 || ::chown(path.c_str(), kNobodyUser, kNobodyGroup) == 0;
}

// While it lives, the process acts as the test user.
class ActAsTestUser {
  public:
    ActAsTestUser() {
        if (::geteuid() != 0) {
            active_ = true;
            return;
        }
        if (::setegid(kNobodyGroup) != 0) return;
        if (::seteuid(kNobodyUser) != 0) {
            RestoreGroup();
            return;
        }
        switched_ = true;
        active_ = true;
    }
    ~ActAsTestUser() {
        if (!switched_) return;
        if (::seteuid(0) != 0) std::abort();  // the rest of the run must not go on as nobody
        RestoreGroup();
    }
    ActAsTestUser(const ActAsTestUser&) = delete;
    ActAsTestUser& operator=(const ActAsTestUser&) = delete;

    // Why the write protection of `readOnlyFile` does not bind this process
    // now, or "" when it does (the file cannot be opened for writing).
    std::string WhyPermissionsDoNotHold(const std::string& readOnlyFile) const {
        if (!active_) {
            return "running as root without the right to act as user nobody, so no write "
                   "protection binds the test";
        }
        const int fd = ::open(readOnlyFile.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return "";
        ::close(fd);
        return "a write-protected file can be opened for writing here (root's capabilities "
               "or a file system without permissions), so the protection cannot be tested";
    }

  private:
    static void RestoreGroup() {
        if (::setegid(0) != 0) std::abort();
    }

    bool active_ = false;
    bool switched_ = false;
};

}  // namespace quintara::testing
