#pragma once

#include <QHash>
#include <QTabWidget>
#include <functional>
#include <map>
#include <vector>

#include "calibration/printer_calibration.h"
#include "registered/book_dialog.h"
#include "slip/slip_record.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace zelvora {

class FontList;
class PostalPopup;
class SpinField;
struct SlipField;
struct SlipProblem;

// The slip's pages ("振替先指定" … "印刷設定") with every field of the slip and their small
// reactions to one another: the line counts, the two blocks that are never printed together,
// the stub switch, the font shortcuts. The values move in and out only as a SlipRecord; the
// window's commands are asked for through the signals. The text page, which is no part of the
// slip, is given and sits fifth, as it always has; it is built when its tab is first chosen.
class SlipForm : public QTabWidget {
    Q_OBJECT
  public:
    explicit SlipForm(std::function<QWidget*()> buildTextPage, QWidget* parent = nullptr);

    // The stub-printing switch ("控え印刷"): a field of the slip that the window shows in its
    // tool bar.
    QToolButton* StubSwitch() const { return stubSwitch_; }
    // The fields that offer the editing pop-up menu.
    QList<QWidget*> TextFields() const;

    SlipRecord CurrentSlip() const;
    void ApplySlip(const SlipRecord& slip);
    // The installed faces in the five font lists, each on its default face.
    void OfferInstalledFonts();

    // The document's whole-print shift (0.1 mm) and the printer's scale, as the print settings
    // page holds them; the printer's own shift is added to them when printing.
    int LeftRightOffset() const;
    int TopBottomOffset() const;
    PrintScale Scale() const;
    PrinterCalibration Calibration() const;
    void ShowScale(const PrintScale& scale);
    void SetLeftRightOffset(int offset);
    void SetTopBottomOffset(int offset);

    // The subscriber name's size as automatic sizing chose it.
    void ShowFittedNameSize(int size);
    // Frames the fields that problems name, and only those; a problem of the whole slip frames
    // nothing.
    void MarkProblemFields(const std::vector<SlipProblem>& problems);
    // Sets the text of the line or lines field named field.
    void SetFieldText(const QString& field, const QString& text);

    // Lays out every page that has not been shown yet in its tab, as choosing each tab would.
    void PlaceEveryPage();

    // How the registered payers' and subscribers' dialogs reach the slip.
    SlipLink PayerLink();
    SlipLink SubscriberLink();

  public Q_SLOTS:
    // Text sent from the text pane: the block's print switch is checked, and a text that is not
    // empty goes into the field.
    void TakeText(const QString& switchName, const QString& field, const QString& text);
    // One address goes in at once; among several the user chooses in the pop-up.
    void FillAddressFromPostalCode();

  Q_SIGNALS:
    // The shift or scale fields changed.
    void calibrationEdited();
    void centreLeftRightRequested();
    void centreTopBottomRequested();
    void positionSettingsRequested();
    void calibrationRequested();
    void payersRequested();
    void subscribersRequested();

  private:
    // Building (slip_form_pages.cpp).
    QWidget* BuildTransferPage();
    QWidget* BuildRecipientPage();
    QWidget* BuildAmountPage();
    QWidget* BuildMessagePage();
    QWidget* BuildPrintSettingsPage();
    QWidget* BuildScaleGroup();
    // Sizes widget for characters digits.
    void SetWidthInDigits(QWidget* widget, int characters);
    void ConnectBehaviours();
    // Lays out the page of tab index in it if it has not been shown yet.
    void PlacePage(int index);
    // The fields of page that show their text in the Windows face of the original's (its
    // stand-in), as they are when they first show.
    void ShowDisplayFacesIn(const QWidget& page);
    // The account boxes' run-on, Enter, Tab and the focus on a page chosen from the keyboard.
    void ConnectKeyboard();

    // The control that edits field.
    QWidget* FieldControl(const SlipField& field) const;

    void ShowAddressLineCount();
    void ShowMessageLineCount();
    void KeepTransferPrintingExclusive();
    void KeepRecipientPrintingExclusive();
    void ShowStubSwitchState();
    void SelectOcrbForAccountNumber();
    void SelectOcrbForAmount();
    void SelectGothicForAccountNumber();
    void ShowMessageInItsFont();

    // Out of sight: the pages not shown yet, by the index of the tab they belong in; the text
    // page, which holds nothing of the slip, is not built until then.
    QWidget* unshownPages_ = nullptr;
    std::map<int, QWidget*> unshownPageAt_;
    std::function<QWidget*()> buildTextPage_;
    // Fields that take their display face when their page is first placed.
    std::vector<QWidget*> displayFaceFields_;
    // The width of a digit in the window's font, measured once for every field sized in digits.
    int digitWidth_ = 0;

    QToolButton* stubSwitch_ = nullptr;

    QCheckBox* printSubscriber_ = nullptr;
    QLineEdit* accountSymbol_ = nullptr;
    QLineEdit* accountCheckDigit_ = nullptr;
    QLineEdit* accountNumber_ = nullptr;
    FontList* accountFont_ = nullptr;
    QPlainTextEdit* subscriberName_ = nullptr;
    FontList* subscriberFont_ = nullptr;
    SpinField* subscriberSize_ = nullptr;

    QCheckBox* printRecipient_ = nullptr;
    QLineEdit* recipientZip_ = nullptr;
    QPlainTextEdit* recipientAddress_ = nullptr;
    QLabel* addressLineCount_ = nullptr;
    QLineEdit* recipientName_ = nullptr;
    FontList* recipientFont_ = nullptr;
    PostalPopup* postalPopup_ = nullptr;

    QLineEdit* amount_ = nullptr;
    FontList* amountFont_ = nullptr;

    QPlainTextEdit* message_ = nullptr;
    QLabel* messageLineCount_ = nullptr;
    FontList* messageFont_ = nullptr;
    QCheckBox* printSummary_ = nullptr;

    SpinField* leftRightOffset_ = nullptr;
    SpinField* topBottomOffset_ = nullptr;
    QDoubleSpinBox* scaleX_ = nullptr;
    QDoubleSpinBox* scaleY_ = nullptr;

    QStringList framedFields_;  // by MarkProblemFields
    // The field controls by name, found once: a search of the whole form for each field costs
    // the start a few milliseconds.
    mutable QHash<QString, QWidget*> controlByName_;
};

}  // namespace zelvora
