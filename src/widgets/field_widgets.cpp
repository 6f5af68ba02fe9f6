/*
 * Limits what typing may add to a line edit, and builds on that a stepping number field, next to a
 * font list and a clickable label. The validator compares each edit with the text before it, kept
 * current through textChanged, and so judges only the characters that came in. The number field
 * writes its own changes with setText, which the validator takes whole, and keeps them within
 * bounds itself. The font list shows a model that merges the offered faces with names added on
 * selection; offering other faces discards those names.
 */
#include "widgets/field_widgets.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>
#include <vector>

#include "platform/fonts.h"
#include "slip/slip_record.h"

namespace zelvora {

namespace {

constexpr int kArrowWidth = 16;

}  // namespace

TypingValidator::TypingValidator(QLineEdit* edit, int limit, std::function<bool(QChar)> allowed)
    : QValidator(edit),
      edit_(edit),
      limit_(limit),
      allowed_(std::move(allowed)),
      previous_(edit->text()) {
    // The signal comes after the new text was validated and taken, so during validate() previous_
    // still holds the text before the change. Text set by the program updates it too.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { previous_ = text; });
}

QValidator::State TypingValidator::validate(QString& input, int& pos) const {
    // Text set by the program (the edit is not modified then) is taken whole. It must count as
    // valid, or the edit would not undo the next refused keystroke.
    if (!edit_->isModified()) {
        return Acceptable;
    }
    // The run of characters this change put in place of the previous text's middle.
    const qsizetype shorter = std::min(input.size(), previous_.size());
    // Typing 9 into "1234" to make "12934" gives prefix 2 and suffix 2, which leaves one inserted
    // character.
    qsizetype prefix = 0;
    while (prefix < shorter && input.at(prefix) == previous_.at(prefix)) {
        ++prefix;
    }
    qsizetype suffix = 0;
    // The suffix may not reach into the prefix. When "11" becomes "111", prefix is already 2, so
    // suffix stays 0 and one character counts as inserted; without the bound the count would be 3
    // - 2 - 2 = -1.
    while (suffix < shorter - prefix &&
           input.at(input.size() - 1 - suffix) == previous_.at(previous_.size() - 1 - suffix)) {
        ++suffix;
    }
    // Conversion comes before the filter and the limit, so both judge the converted text. The
    // sizes below are taken from input again because its length may have changed.
    if (convertPasted_ && input.size() - suffix - prefix > 1) {
        const QString pasted = input.mid(prefix, input.size() - suffix - prefix);
        if (const std::optional<QString> converted = convertPasted_(pasted)) {
            input = input.left(prefix) + *converted + input.right(suffix);
            pos = static_cast<int>(prefix + converted->size());
        }
    }
    if (allowed_) {
        // Only the inserted run is checked: characters outside the filter that the program set
        // earlier do not block edits elsewhere in the text.
        for (qsizetype i = prefix; i < input.size() - suffix; ++i) {
            if (!allowed_(input.at(i))) {
                return Invalid;
            }
        }
    }
    // The last condition lets a text that the program set beyond the limit be shortened step by
    // step, though it is still too long after each step.
    if (limit_ > 0 && input.size() > limit_ && input.size() > previous_.size()) {
        // As much of what is typed or pasted goes in as fits; a full field takes nothing.
        const qsizetype excess = input.size() - limit_;
        const qsizetype inserted = input.size() - suffix - prefix;
        if (excess >= inserted) {
            return Invalid;
        }
        // The end of the insertion is cut, never the text behind it. With limit 7, pasting "6789"
        // after "12345" gives 9 characters, an excess of 2, and leaves "1234567" with the cursor
        // at 7.
        input.remove(input.size() - suffix - excess, excess);
        pos = static_cast<int>(std::min<qsizetype>(pos, input.size() - suffix));
    }
    return Acceptable;
}

void LimitTyping(QLineEdit* edit, int limit, bool inputMethodClosed) {
    if (limit > 0) {
        // The edit is the validator's parent and deletes it; setValidator alone would not take
        // ownership.
        edit->setValidator(new TypingValidator(edit, limit));
    }
    if (inputMethodClosed) {
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        edit->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhPreferNumbers);
    }
}

SpinField::SpinField(int minimum, int maximum, int step, int typingLimit, QWidget* parent)
    : QLineEdit(parent),
      minimum_(minimum),
      maximum_(maximum),
      step_(step),
      typingLimit_(typingLimit),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    // The filter keeps the separator of the default locale at construction; a later change of
    // locale does not reach it.
    const QChar decimal = QLocale().decimalPoint().front();
    setValidator(new TypingValidator(this, typingLimit, [decimal](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
               c == QLatin1Char('-') || c == QLatin1Char('.') || c == decimal;
    }));
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (QToolButton* button : {up_, down_}) {
        button->setArrowType(button == up_ ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRepeat(true);
        // A button that took the focus would make the field lose it, and so clamp a half-typed
        // value before the step.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::ArrowCursor);
        button->setAutoRaise(true);
        button->setIconSize(QSize(7, 7));
        button->setAccessibleName(button == up_ ? QStringLiteral("１つ上げる")
                                                : QStringLiteral("１つ下げる"));
    }
    connect(up_, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { StepBy(-1); });
    // Keeps the text and the cursor from running under the arrow buttons.
    setTextMargins(0, 0, kArrowWidth, 0);
}

std::optional<int> SpinField::Number() const {
    return IntegerOf(text());
}

void SpinField::StepBy(int steps) {
    // Computed in 64 bits, so that a large typed number plus a step cannot overflow before it is
    // clamped. With bounds 1 to 99 and step 5, "98" goes to 103 and is set as 99. The minimum must
    // not exceed the maximum, as std::clamp requires.
    const long long value =
        static_cast<long long>(Number().value_or(0)) + static_cast<long long>(steps) * step_;
    setText(QString::number(std::clamp<long long>(value, minimum_, maximum_)));
}

QSize SpinField::sizeHint() const {
    const QSize base = QLineEdit::sizeHint();
    // Room for one digit more than may be typed: a limit of 3 measures "0000", then adds the
    // arrows' 16 pixels and 14 for the surroundings.
    const int digits = fontMetrics().horizontalAdvance(QString(typingLimit_ + 1, QLatin1Char('0')));
    return {digits + kArrowWidth + 14, base.height()};
}

void SpinField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        StepBy(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SpinField::wheelEvent(QWheelEvent* event) {
    // Without the focus the wheel goes on to the base class, so scrolling a page past the field
    // does not change its value. Each event is one step, however far the wheel turned.
    if (hasFocus() && event->angleDelta().y() != 0) {
        StepBy(event->angleDelta().y() > 0 ? 1 : -1);
        event->accept();
        return;
    }
    QLineEdit::wheelEvent(event);
}

void SpinField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    ClampToBounds();
}

void SpinField::ClampToBounds() {
    const std::optional<int> value = Number();
    // Text that is no number stays as it is, and a value within bounds is not rewritten, so it
    // causes no textChanged.
    if (value && (*value < minimum_ || *value > maximum_)) {
        setText(QString::number(std::clamp(*value, minimum_, maximum_)));
    }
}

void SpinField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int inner = height() - 2 * frame;
    const int x = width() - frame - kArrowWidth;
    up_->setGeometry(x, frame, kArrowWidth, inner / 2);
    // The lower button takes the odd pixel: an inner height of 21 is split into 10 and 11.
    down_->setGeometry(x, frame + inner / 2, kArrowWidth, inner - inner / 2);
}

namespace {

// The installed faces, asked of the font system once: they do not change while the program
// runs, and each list holds the same list, shared rather than copied.
const QStringList& InstalledFacesOnce() {
    static const QStringList faces = fonts::InstalledFaces();
    return faces;
}

}  // namespace

// A list's entries: the faces it offers (the installed ones unless it was given others, looked
// up when first asked for) and, among them in their sorted places, the names it added.
class FontList::Entries : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(Faces().size() + added_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount() ||
            (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::UserRole)) {
            return {};
        }
        const int row = index.row();
        qsizetype before = 0;  // added entries above row
        for (const Added& added : added_) {
            if (added.row == row) {
                return role == Qt::UserRole ? added.name : added.label;
            }
            if (added.row < row) {
                ++before;
            }
        }
        // With "Alpha", "Gamma", "Omega" offered and an entry added at row 1, row 2 has one added
        // entry above it and so shows face 1, "Gamma". A face gives its own name for all three
        // roles.
        return Faces().at(row - before);
    }

    void Offer(std::optional<QStringList> faces) {
        beginResetModel();
        faces_ = std::move(faces);
        // The added rows were places in the old list and mean nothing in the new one.
        added_.clear();
        endResetModel();
    }
    // Puts label, standing for name, at row.
    void Add(int row, const QString& label, const QString& name) {
        beginInsertRows({}, row, row);
        // Entries at or below the new row move down with it, which keeps the stored rows distinct,
        // as data() needs to find each face. The row must lie between 0 and rowCount().
        for (Added& added : added_) {
            if (added.row >= row) {
                ++added.row;
            }
        }
        added_.push_back({row, label, name});
        endInsertRows();
    }

  private:
    struct Added {
        int row;
        QString label;
        QString name;
    };
    const QStringList& Faces() const { return faces_ ? *faces_ : InstalledFacesOnce(); }

    std::optional<QStringList> faces_;  // none: the installed faces
    // In the order they were added, not by row; each row counts within the merged list.
    std::vector<Added> added_;
};

FontList::FontList(QWidget* parent) : QComboBox(parent), entries_(new Entries(this)) {
    setEditable(false);
    // The size a combo box takes for AdjustToMinimumContentsLengthWithIcon (sizeHint below).
    setMinimumContentsLength(16);
    setModel(entries_);
}

QSize FontList::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const QSize icon = iconSize();
    // The contents' size only; the style adds the frame and arrow at the end. A font height of
    // 17.3 is rounded up to 18 and gives 20, which a 16-pixel icon (18) does not raise.
    QSize size(
        minimumContentsLength() * metrics.horizontalAdvance(QLatin1Char('X')) + icon.width() + 4,
        std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
    size.setHeight(std::max(size.height(), icon.height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, size, this);
}

void FontList::SetFaces(const QStringList& faces) {
    entries_->Offer(faces);
    setCurrentIndex(-1);
}

void FontList::OfferInstalledFaces() {
    entries_->Offer(std::nullopt);
    setCurrentIndex(-1);
}

int FontList::IndexOfName(const QString& name) const {
    for (int i = 0; i < count(); ++i) {
        // itemData reads the user role, so an added entry is found by its wanted name and not by
        // its label.
        if (itemData(i).toString().compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

bool FontList::Offers(const QString& name) const {
    return !name.isEmpty() && (IndexOfName(name) >= 0 || !fonts::InstalledFaceFor(name).isEmpty());
}

void FontList::SelectName(const QString& name) {
    if (name.isEmpty()) {
        setCurrentIndex(-1);
        return;
    }
    int index = IndexOfName(name);
    if (index < 0) {
        const QString face = fonts::InstalledFaceFor(name);
        if (face.isEmpty()) {
            setCurrentIndex(-1);
            return;
        }
        const QString label = QStringLiteral("%1 (%2)").arg(name, face);
        index = 0;
        // Finds the first entry not sorting before the label, which relies on the faces being
        // sorted without regard to case. Once added, the name is found by IndexOfName, so
        // selecting it again adds no second entry.
        while (index < count() && itemText(index).compare(label, Qt::CaseInsensitive) < 0) {
            ++index;
        }
        entries_->Add(index, label, name);
    }
    setCurrentIndex(index);
}

QString FontList::Name() const {
    return currentIndex() < 0 ? QString() : currentData().toString();
}

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Dragging off the label before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

}  // namespace zelvora
