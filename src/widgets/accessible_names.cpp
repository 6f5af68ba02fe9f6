#include "widgets/accessible_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextEdit>

#include "slip/slip_fields.h"

namespace zelvora {

namespace {

// Marks a name this file gave, so that naming again may renew it, while a name the code set
// itself is kept.
constexpr char kGivenName[] = "zelvoraGivenName";
constexpr char kProblem[] = "zelvoraProblem";

// A property this file sets, looked up among the object's own: asking property() first searches
// every declared property of the object's classes by name, which naming a window's controls
// would do hundreds of times as it first shows.
QVariant OwnProperty(const QObject* object, const char* name) {
    return object->dynamicPropertyNames().contains(name) ? object->property(name) : QVariant();
}

// A caption as spoken: without its mnemonic ("登録加入者(&K)" -> "登録加入者"), its trailing
// dots and colon.
QString Spoken(QString caption) {
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    caption.remove(mnemonic);
    caption.remove(QLatin1Char('&'));
    while (caption.endsWith(QLatin1Char('.')) || caption.endsWith(QLatin1Char(':')) ||
           caption.endsWith(QChar(0xFF1A))) {
        caption.chop(1);
    }
    return caption.trimmed();
}

// The controls whose name a screen reader cannot take from a caption of their own.
bool TakesItsNameFromOutside(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(widget) != nullptr;
}

QString NameFor(const QWidget* widget, const QHash<const QWidget*, QString>& buddyCaptions) {
    if (const SlipField* field = FindSlipField(widget->objectName())) {
        return field->Label();
    }
    if (widget->objectName() == QLatin1String("qt_toolbar_ext_button")) {
        return QStringLiteral("隠れているボタン");  // a tool bar too narrow for all its buttons
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        // A caption's mnemonic is told as the button's shortcut, not as a part of its name.
        return Spoken(button->text().isEmpty() ? button->toolTip() : button->text());
    }
    if (TakesItsNameFromOutside(widget)) {
        return buddyCaptions.value(widget);
    }
    return {};
}

void Describe(QWidget* widget) {
    const QString problem = widget->property(kProblem).toString();
    const QString hint = widget->statusTip();
    if (problem.isEmpty()) {
        widget->setAccessibleDescription(hint);
    } else if (hint.isEmpty()) {
        widget->setAccessibleDescription(problem);
    } else {
        widget->setAccessibleDescription(problem + QStringLiteral("　") + hint);
    }
}

// A drop-down list as Qt tells it, but named by its name where it has one: on this system Qt
// names a list by its current entry, so that every font list would be called "ＭＳ ゴシック".
class NamedListAccessible : public QAccessibleWidget {
  public:
    explicit NamedListAccessible(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const auto* list = static_cast<const QComboBox*>(widget());
        if (t == QAccessible::Name && !list->accessibleName().isEmpty()) {
            return list->accessibleName();
        }
        if (t == QAccessible::Name || t == QAccessible::Value) {
            return list->isEditable() ? list->lineEdit()->text() : list->currentText();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = static_cast<const QComboBox*>(widget())->isEditable();
        state.expandable = true;
        return state;
    }
};

QAccessibleInterface* NamedListFactory(const QString& /*className*/, QObject* object) {
    if (auto* list = qobject_cast<QComboBox*>(object)) {
        return new NamedListAccessible(list);
    }
    return nullptr;
}

class WindowNamer : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) {
                NameControls(widget);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void NameControls(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    QHash<const QWidget*, QString> buddyCaptions;
    for (const QWidget* widget : widgets) {
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->buddy()) {
            buddyCaptions.insert(label->buddy(), Spoken(label->text()));
        }
    }
    for (QWidget* widget : widgets) {
        const bool given = OwnProperty(widget, kGivenName).toBool();
        if (given || widget->accessibleName().isEmpty()) {
            const QString name = NameFor(widget, buddyCaptions);
            if (!name.isEmpty()) {
                widget->setAccessibleName(name);
                widget->setProperty(kGivenName, true);
            }
        }
        if (!widget->statusTip().isEmpty() || !OwnProperty(widget, kProblem).isNull()) {
            Describe(widget);
        }
    }
}

void NameControlsOfEveryWindow() {
    static QPointer<WindowNamer> namer;
    if (namer == nullptr) {
        namer = new WindowNamer(qApp);
        qApp->installEventFilter(namer);
        QAccessible::installFactory(NamedListFactory);
    }
}

void SetProblemDescription(QWidget* control, const QString& problem) {
    control->setProperty(kProblem, problem);
    Describe(control);
}

}  // namespace zelvora
