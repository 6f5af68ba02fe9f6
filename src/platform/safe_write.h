#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace zelvora {

// The one way the program writes a file. The content goes to a temporary file in the same
// folder, which replaces path only when every write, the flush and the rename succeeded. On any
// failure the file at path is as it was, byte for byte, the temporary file is gone, and
// WriteError ("<path> に書き込めません: <the system's reason>") is thrown.
//
// Only a regular file, a link to one, or a new path is written: a device, FIFO, folder or a link
// to nothing is refused, so that a planted link cannot turn the write onto something else.
// The folder is prepared as PrepareFolderFor does.
//
// produce writes the content to the device it is given and returns true to keep it, false to
// give it up (a cancelled job: the file stays as it was). It may throw, which gives it up too.
// Once a write failed, the device's errorString() is the system's reason.
// Returns what produce returned.
bool WriteFileSafely(const QString& path, const std::function<bool(QIODevice&)>& produce);

// Whether a write waits until the disk holds the file (fdatasync) before it replaces path.
enum class FileSync {
    Synced,
    // Only for a file made again at every change, such as the preview picture: a file torn by a
    // power cut is replaced at the next change, and the program never waits on the disk for it.
    Unsynced,
};
bool WriteFileSafely(const QString& path, const std::function<bool(QIODevice&)>& produce,
                     FileSync sync);

void WriteFileSafely(const QString& path, const QByteArray& bytes);

// Throws WriteError when path names something other than a regular file, a link to one, or
// nothing at all: checked before any work that would end in writing it.
void RequireWritableFilePath(const QString& path);

}  // namespace zelvora
