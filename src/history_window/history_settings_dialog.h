#pragma once

// The dialog "印刷履歴の設定" (設定 menu): whether prints are recorded, how far back the guard
// against paying twice looks, and where the history is kept, with a check of that place, and
// whether the address books are kept there too.
#include <QDialog>

#include "settings/history_settings.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QSpinBox;

namespace zelvora {

class HistorySettingsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit HistorySettingsDialog(const HistorySettings& settings, QWidget* parent = nullptr);

    // The settings as the controls hold them.
    HistorySettings Edited() const;
    // Refuses a location that names no history, saying why; the dialog stays open.
    void accept() override;

  private:
    void CheckConnection();

    HistorySettings before_;
    QCheckBox* record_ = nullptr;
    QSpinBox* guardDays_ = nullptr;
    QLineEdit* location_ = nullptr;
    QCheckBox* books_ = nullptr;
};

// Shows the dialog over parent; on OK stores its value in settings. Returns whether it changed.
bool EditHistorySettings(QWidget* parent, HistorySettings& settings);

// Adds the 設定 menu's history items on settings (which must outlive the menu): the switch
// "印刷履歴を記録する" and "印刷履歴の設定...", whose dialog opens over window and keeps the switch
// in step. Returns the switch.
QAction* AddHistoryMenuItems(QMenu* menu, QWidget* window, HistorySettings& settings);

}  // namespace zelvora
