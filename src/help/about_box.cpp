/*
 * Builds the small About dialog in code and shows it modally. The constructor lays out everything
 * but the version text, which CreateAboutBox fills in through Version(); ShowAboutBox goes through
 * CreateAboutBox, so its box has the text. Opening the home page is separate and needs no dialog.
 */
#include "help/about_box.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "help/help_system.h"
#include "help/help_topics.h"
#include "widgets/dialog_seams.h"
#include "widgets/theme_colours.h"

namespace zelvora {

namespace {

// Sizes are in pixels, like the dialog's fixed size, so text and frame keep their proportions.
QFont PixelFont(int pixels, bool bold) {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A program that has set no window icon gets the style's computer icon, so the label is not left
// blank.
QIcon ProgramIcon(const QStyle* style) {
    const QIcon icon = QApplication::windowIcon();
    return icon.isNull() ? style->standardIcon(QStyle::SP_ComputerIcon) : icon;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Zelvora"));
    // F1 looks for this property from the focused control upwards, so pressing it on the close
    // button finds the overview topic here.
    setProperty(kHelpContextProperty, help_topic::kOverview);
    setFont(PixelFont(13, false));

    auto* maker = new QLabel(QStringLiteral("Venmori  ソフトウェアライブラリ"));
    maker->setObjectName(QStringLiteral("Label2"));
    maker->setFont(PixelFont(13, true));
    SetTextColour(maker, Qt::blue);

    // Widgets and inner layouts are created without a parent; adding them to a layout installed on
    // the panel or dialog hands them over, and they are deleted with the dialog.
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setFixedSize(32, 32);
    icon->setPixmap(ProgramIcon(style()).pixmap(32, 32));
    auto* product = new QLabel(QStringLiteral("Zelvora"));
    product->setObjectName(QStringLiteral("ProductName"));
    product->setFont(PixelFont(16, true));
    // Left empty here: a box made directly, not by CreateAboutBox, shows no version.
    version_ = new QLabel;
    version_->setObjectName(QStringLiteral("Version"));
    version_->setFont(PixelFont(16, true));

    auto* names = new QVBoxLayout;
    names->addWidget(product);
    names->addWidget(version_);
    names->addStretch();
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(12, 12, 12, 12);
    panelLayout->setSpacing(20);
    panelLayout->addWidget(icon, 0, Qt::AlignTop);
    panelLayout->addLayout(names, 1);

    auto* ok = new QPushButton(QStringLiteral("閉じる(&C)"));
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(maker);
    layout->addWidget(panel, 1);
    layout->addWidget(ok, 0, Qt::AlignHCenter);

    // The size has to be set before the centring below, which reads it through rect().
    setFixedSize(321, 178);
    ok->setFocus();

    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        // Subtracting the box's own centre turns a centre point into a top-left corner. On a free
        // area of 1920 x 1040 at the origin, (959, 519) less (160, 88) puts the corner at (799,
        // 431).
        move(screen->availableGeometry().center() - rect().center());
    }
}

std::unique_ptr<AboutBox> CreateAboutBox(QWidget* parent) {
    auto box = std::make_unique<AboutBox>(parent);
    // The literals are joined at compile time, so ZELVORA_VERSION must be a string literal macro.
    box->Version()->setText(QStringLiteral("Ver. " ZELVORA_VERSION));
    return box;
}

void ShowAboutBox(QWidget* parent) {
    const std::unique_ptr<AboutBox> box = CreateAboutBox(parent);
    dialogs::ExecModal(*box);
}

bool OpenHomePage() {
    return QDesktopServices::openUrl(QUrl(QStringLiteral(ZELVORA_HOMEPAGE_URL)));
}

}  // namespace zelvora
