#pragma once

#include <QString>

#ifdef __linux__
#include <sys/mount.h>
#include <sys/resource.h>

#include <csignal>
#endif

namespace zelvora {

// Makes a folder behave like a nearly full disk for the test's duration: a tiny tmpfs mounted
// on it where the test may mount one (writes fail with "no space left"), otherwise a limit on
// the size of any file this process writes (writes fail with "file too large").
class FullDisk {
  public:
    FullDisk(QString folder, long bytes) : folder_(std::move(folder)) {
#ifdef __linux__
        const QByteArray options = "size=" + QByteArray::number(static_cast<qlonglong>(bytes));
        mounted_ = ::mount("tmpfs", folder_.toLocal8Bit().constData(), "tmpfs", 0,
                           options.constData()) == 0;
        if (!mounted_) {
            ::getrlimit(RLIMIT_FSIZE, &saved_);
            rlimit limit = saved_;
            limit.rlim_cur = static_cast<rlim_t>(bytes);
            limited_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
            previous_ = std::signal(SIGXFSZ, SIG_IGN);
        }
#else
        (void)bytes;
#endif
    }
    ~FullDisk() {
#ifdef __linux__
        if (mounted_) {
            ::umount(folder_.toLocal8Bit().constData());
        } else {
            if (limited_) {
                ::setrlimit(RLIMIT_FSIZE, &saved_);
            }
            std::signal(SIGXFSZ, previous_);
        }
#endif
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Active() const {
        return mounted_ || limited_;
    }
    bool Mounted() const {
        return mounted_;
    }

  private:
    QString folder_;
    bool mounted_ = false;
    bool limited_ = false;
#ifdef __linux__
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
#endif
};

}  // namespace zelvora
