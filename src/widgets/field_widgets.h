#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <functional>
#include <optional>

class QToolButton;

namespace zelvora {

// Restrains only what the keyboard adds to a line edit: the text may not grow beyond the limit
// (0: no limit), and when a character filter is given only such characters may be typed. Text
// that the program sets is kept whole and may still be shortened or edited.
class TypingValidator : public QValidator {
    Q_OBJECT
  public:
    TypingValidator(QLineEdit* edit, int limit, std::function<bool(QChar)> allowed = {});
    State validate(QString& input, int& pos) const override;
    // What is pasted (more than one character at once) goes in as convert makes it, when it
    // gives something, before the limit applies: a pasted "〒１００－０００５" is a whole code.
    void ConvertPasted(std::function<std::optional<QString>(const QString&)> convert) {
        convertPasted_ = std::move(convert);
    }

  private:
    const QLineEdit* edit_;
    int limit_;
    std::function<bool(QChar)> allowed_;
    std::function<std::optional<QString>(const QString&)> convertPasted_;
    QString previous_;  // the edit's text before the change being validated
};

// Single-line text field with a typing limit (0: none); inputMethodClosed for fields that take
// half-width digits only.
void LimitTyping(QLineEdit* edit, int limit, bool inputMethodClosed = false);

// An integer field with arrow buttons. Typing accepts digits, signs and the decimal separator;
// the value is clamped to its bounds only when the field loses the focus, so the text may hold
// anything in between (Number() reads it).
class SpinField : public QLineEdit {
    Q_OBJECT
  public:
    SpinField(int minimum, int maximum, int step, int typingLimit, QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // The text read as an integer (decimal, optional sign, surrounding blanks); nothing when it
    // is not one.
    std::optional<int> Number() const;
    // One step per unit: the text's integer (0 when it is none) moved and kept within bounds.
    void StepBy(int steps);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ClampToBounds();

    int minimum_;
    int maximum_;
    int step_;
    int typingLimit_;
    QToolButton* up_;
    QToolButton* down_;
};

// A drop-down list of installed font faces. A wanted face that is not installed but drawn by an
// installed one ("ＭＳ ゴシック" by IPAGothic) is offered as an extra entry naming both, whose
// value stays the wanted name, so that documents keep the names they were written with.
// Every list offers the one list of installed faces, asked of the font system once, when a list
// is first looked into; the entries a list adds are its own.
class FontList : public QComboBox {
    Q_OBJECT
  public:
    explicit FontList(QWidget* parent = nullptr);

    // Offers faces instead of the installed ones, with no selection.
    void SetFaces(const QStringList& faces);
    // Offers the installed faces again, with no selection.
    void OfferInstalledFaces();
    // Whether name can be selected: an entry of that name (letter case aside) or a face that
    // draws it.
    bool Offers(const QString& name) const;
    // Selects name; when nothing can draw it, the list is left with no selection.
    void SelectName(const QString& name);
    // The selected name, empty when nothing is selected.
    QString Name() const;

    // As wide as 16 characters and an icon, whatever the faces: the size a combo box gives for
    // that, without making its pop-up, which would cost every list at the window's start.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  private:
    int IndexOfName(const QString& name) const;

    class Entries;
    Entries* entries_;
};

// A label that reacts to a click.
class ClickableLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

  Q_SIGNALS:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace zelvora
