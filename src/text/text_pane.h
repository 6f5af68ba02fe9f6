#pragma once

#include <QWidget>
#include <functional>

#include "settings/settings_document.h"

class QPlainTextEdit;

namespace zelvora {

// The file dialogs' filter for text files, shared by every command that reads or writes one.
QString TextFileFilter();

// The text page ("テキスト読込"): a pane of free text the user loads or pastes, cleans up, and
// sends piece by piece into the slip's fields. It never edits the slip itself: a send button
// says which field should take the selection.
class TextPane : public QWidget {
    Q_OBJECT
  public:
    // openDialog tells where the settings documents' open dialog stands: the pane's own open
    // command borrows it.
    explicit TextPane(std::function<FileDialogState()> openDialog, QWidget* parent = nullptr);

    QPlainTextEdit* Text() const { return text_; }

  public Q_SLOTS:
    void Clear();
    void OpenTextFile();
    void DeleteSelection();
    void ConvertDigitsToHalfWidth();
    void RemoveTabsAndOuterBlanks();
    void RemoveEmptyLines();
    void RemoveCommas();

  Q_SIGNALS:
    // A send button was pressed: the block's print switch (switchName) is to be checked, and
    // the field named field is to take text unless it is empty. Line breaks are line feeds.
    void selectionSent(const QString& switchName, const QString& field, const QString& text);

  private:
    QWidget* BuildToolBar();
    QWidget* BuildButtons();
    void SendSelection(const char* switchName, const char* field);
    void ReplaceText(const QString& text);

    std::function<FileDialogState()> openDialog_;
    QPlainTextEdit* text_ = nullptr;
};

}  // namespace zelvora
