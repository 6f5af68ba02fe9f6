#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>

#include "batch/batch_dialog.h"

namespace zelvora {

// Waits until the batch dialog's check, which runs while the dialog shows, has marked every row.
inline void WaitForBatchMarks(QDialog& dialog) {
    auto* batch = qobject_cast<BatchDialog*>(&dialog);
    ASSERT_NE(batch, nullptr);
    const QDeadlineTimer deadline(60000);
    while (!batch->CheckDone() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_TRUE(batch->CheckDone());
}

}  // namespace zelvora
