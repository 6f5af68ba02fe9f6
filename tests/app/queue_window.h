#pragma once

// A main window printing on a queue of the private CUPS server.
#include <gtest/gtest.h>

#include <QPageSize>

#include "app/main_window.h"
#include "render/app_printer.h"

namespace zelvora {

// Selects queue, on A4 turned so that the slip fits and no question is asked; false when the
// window does not see the queue.
inline bool PrintOnQueue(MainWindow& window, const QString& queue) {
    window.Printer().Select(queue);
    if (window.Printer().IsPdf()) {
        ADD_FAILURE() << "no queue " << queue.toStdString() << " among "
                      << AppPrinter::PrinterNames().join(", ").toStdString();
        return false;
    }
    window.Printer().printer().setPageSize(QPageSize(QPageSize::A4));
    window.Printer().SetOrientation(QPageLayout::Landscape);
    return true;
}

}  // namespace zelvora
