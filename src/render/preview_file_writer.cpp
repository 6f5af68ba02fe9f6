#include "render/preview_file_writer.h"

#include "platform/error.h"

namespace zelvora {

PreviewFileWriter::PreviewFileWriter() : thread_([this] { Run(); }) {}

PreviewFileWriter::~PreviewFileWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void PreviewFileWriter::Post(const ScreenPreview& preview, int dpi, const QString& path) {
    {
        const std::lock_guard lock(mutex_);
        waiting_ = Picture{preview, dpi, path};
    }
    changed_.notify_all();
}

void PreviewFileWriter::WriteNow(const ScreenPreview& preview, int dpi, const QString& path) {
    {
        std::unique_lock lock(mutex_);
        waiting_.reset();  // this one is newer
        changed_.wait(lock, [this] { return !writing_; });
        writing_ = true;
    }
    try {
        WriteScreenPreview(preview, dpi, path);
    } catch (...) {
        const std::lock_guard lock(mutex_);
        writing_ = false;
        changed_.notify_all();
        throw;
    }
    const std::lock_guard lock(mutex_);
    writing_ = false;
    changed_.notify_all();
}

QString PreviewFileWriter::TakeFailure() {
    const std::lock_guard lock(mutex_);
    return std::exchange(failure_, QString());
}

void PreviewFileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return (waiting_ && !writing_) || stopping_; });
        if (!waiting_) {
            return;  // stopping, nothing left to write
        }
        Picture picture = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        QString failure;
        try {
            WriteScreenPreview(picture.preview, picture.dpi, picture.path);
        } catch (const Error& error) {
            failure = error.message();
        }
        lock.lock();
        writing_ = false;
        failure_ = failure;
        changed_.notify_all();
    }
}

}  // namespace zelvora
