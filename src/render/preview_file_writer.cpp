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

namespace {

// A picture of its own: playing a picture reads through its data as a stream, so one picture
// must never be played on two threads at once (the window paints the one it shows).
ScreenPreview OwnCopy(const ScreenPreview& preview) {
    ScreenPreview copy = preview;
    copy.picture = QPicture();
    copy.picture.setData(preview.picture.data(), preview.picture.size());
    copy.picture.setBoundingRect(preview.picture.boundingRect());
    return copy;
}

}  // namespace

void PreviewFileWriter::Post(const ScreenPreview& preview, int dpi, const QString& path) {
    ScreenPreview own = OwnCopy(preview);
    {
        const std::lock_guard lock(mutex_);
        waiting_ = Picture{std::move(own), dpi, path};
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
