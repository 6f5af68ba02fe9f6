#pragma once

// The preview picture's file, written on a thread of its own so that a refresh never waits on
// the disk.
#include <QString>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "render/screen_preview.h"

namespace zelvora {

class PreviewFileWriter {
  public:
    PreviewFileWriter();
    // Writes what was posted and not yet written, then stops.
    ~PreviewFileWriter();
    PreviewFileWriter(const PreviewFileWriter&) = delete;
    PreviewFileWriter& operator=(const PreviewFileWriter&) = delete;

    // Writes a copy of preview to path soon: the last one posted wins, an older one not yet
    // begun is never written.
    void Post(const ScreenPreview& preview, int dpi, const QString& path);
    // Writes preview to path now, after the write under way and in place of one posted:
    // throws Error as WriteScreenPreview does.
    void WriteNow(const ScreenPreview& preview, int dpi, const QString& path);
    // Why the last posted write failed, once; empty when it did not.
    QString TakeFailure();

  private:
    struct Picture {
        ScreenPreview preview;
        int dpi = 0;
        QString path;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Picture> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    QString failure_;
    std::thread thread_;  // last: started once the rest is made
};

}  // namespace zelvora
