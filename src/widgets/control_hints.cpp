/*
 * Splits one hint string into tool tip and status text, and brings the status text to a label.
 * StatusHints filters events on the window and on the whole application: status tip events that
 * reach the window fill the label, while focus and mouse entry are caught on the way to the
 * controls themselves.
 */
#include "widgets/control_hints.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStatusTipEvent>
#include <QWidget>

namespace zelvora {

namespace {

// Returns the tool tip first and the status text second. Only the first bar splits, so "Open|Opens
// a|b" gives "Open" and "Opens a|b".
std::pair<QString, QString> SplitHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        return {hint, hint};
    }
    return {hint.left(bar), hint.mid(bar + 1)};
}

}  // namespace

void SetHint(QWidget* widget, const QString& hint) {
    const auto [tip, status] = SplitHint(hint);
    widget->setToolTip(tip);
    widget->setStatusTip(status);
}

void SetHint(QAction* action, const QString& hint) {
    const auto [tip, status] = SplitHint(hint);
    action->setToolTip(tip);
    action->setStatusTip(status);
}

void SetHelpContext(QObject* object, int context) {
    object->setProperty("helpContext", context);
}

StatusHints::StatusHints(QWidget* window, QLabel* panel)
    : QObject(window), window_(window), panel_(panel) {
    // The window's own status tips, and the mouse entering any of its controls.
    window->installEventFilter(this);
    qApp->installEventFilter(this);
}

bool StatusHints::eventFilter(QObject* watched, QEvent* event) {
    // Qt passes a control's status tip event up to its window. Returning true ends it here, so the
    // window's own handling does not show the tip a second time.
    if (watched == window_ && event->type() == QEvent::StatusTip) {
        panel_->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    // The keyboard entering a control shows its hint as the mouse does: the status bar is for
    // those who work without a mouse too.
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() == window_ && !widget->statusTip().isEmpty()) {
            panel_->setText(widget->statusTip());
        }
    }
    if (event->type() == QEvent::Enter && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        // A control with its own tip is skipped because Qt sends a status tip event for it on
        // entry.
        if (widget->window() == window_ && widget->statusTip().isEmpty()) {
            for (const QWidget* parent = widget->parentWidget();
                 parent != nullptr && parent != window_; parent = parent->parentWidget()) {
                if (!parent->statusTip().isEmpty()) {
                    panel_->setText(parent->statusTip());
                    break;
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zelvora
