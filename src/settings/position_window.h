#pragma once

#include <QDialog>
#include <QHash>

#include "slip/print_positions.h"

class QTabWidget;

namespace zelvora {

class SpinField;

// The print position settings window: where the movable items go, in 0.1 mm. Created once at
// start-up and kept for the whole run; OK keeps the edits, Cancel puts back the values the
// window opened with.
class PositionWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PositionWindow(QWidget* parent = nullptr);

    PrintPositions Positions() const;
    void SetPositions(const PrintPositions& positions);

  public Q_SLOTS:
    // "標準に戻す": every field back to its standard value, once the user agrees.
    void RestoreStandardPositions();
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QTabWidget* PageControl1;
    QHash<QString, SpinField*> fields_;  // by field name
    PrintPositions opened_;              // as the window was shown
};

}  // namespace zelvora
