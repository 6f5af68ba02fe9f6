#include "help/help_system.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "help/help_window.h"

// The pages are compiled into a static library: their registration has to be pulled in.
static void InitHelpResources() {
    Q_INIT_RESOURCE(zelvora_help);
}

namespace zelvora {

namespace {

int ContextOf(const QObject* object) {
    const int context = object->property(kHelpContextProperty).toInt();
    return context > 0 ? context : 0;
}

// A modal dialog blocks every other window of the program; help asked for from inside one (F1
// in a dialog) must still be readable, so the help window then belongs to that dialog.
// Otherwise it stands on its own again.
constexpr int kFrameRoom = 16;
constexpr int kTitleRoom = 40;

void KeepUsableBeside(QWidget& helpWindow) {
    QWindow* handle = helpWindow.windowHandle();
    if (handle == nullptr) {
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    handle->setTransientParent(
        modal != nullptr && modal != &helpWindow ? modal->window()->windowHandle() : nullptr);
}

// The whole window, its frame too, on the screen of the window in use, in its middle: a window
// opened at the screen's corner, partly off it, hides its own title bar and buttons.
void PlaceOnScreen(QWidget& helpWindow) {
    const QWidget* active = QApplication::activeWindow();
    const QScreen* screen = active != nullptr ? active->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // What a title bar and the frame take besides the contents.
    const QSize frame(kFrameRoom, kTitleRoom + kFrameRoom);
    const QSize size = helpWindow.size().boundedTo(area.size() - frame);
    helpWindow.resize(size);
    helpWindow.move(area.x() + (area.width() - size.width() - frame.width()) / 2,
                    area.y() + (area.height() - size.height() - frame.height()) / 2);
}

class ContextHelpFilter : public QObject {
  public:
    ContextHelpFilter(QObject* owner, HelpSystem& help) : QObject(owner), help_(help) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
            static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier) {
            return false;
        }
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            int context = menu->activeAction() ? HelpContextFor(menu->activeAction()) : 0;
            if (context == 0) {
                context = HelpContextFor(menu->menuAction());
            }
            if (context == 0) {
                context = HelpContextFor(menu);
            }
            // The topic replaces the menu, as choosing an item would.
            for (QWidget* popup = menu; popup != nullptr;) {
                popup->close();
                QWidget* next = QApplication::activePopupWidget();
                popup = next != popup ? next : nullptr;
            }
            help_.ShowTopic(context);
            return true;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr) {
            widget = QApplication::focusWidget();
        }
        if (widget != nullptr && help_.Window() != nullptr && widget->window() == help_.Window()) {
            help_.ShowHowToUse();
        } else {
            help_.ShowTopic(HelpContextFor(widget));
        }
        return true;
    }

  private:
    HelpSystem& help_;
};

}  // namespace

HelpSystem::HelpSystem() = default;

const std::vector<HelpTopic>& HelpSystem::Topics() const {
    // Read when help is first asked for, not while the program starts.
    if (!topics_) {
        topics_ = ReadHelpTopics(Folder());
    }
    return *topics_;
}

HelpSystem::~HelpSystem() = default;

QString HelpSystem::Folder() {
    static const bool registered = [] {
        InitHelpResources();
        return true;
    }();
    (void)registered;
    return QStringLiteral(":/help");
}

void HelpSystem::ShowContents() {
    OpenWindow().ShowPage(QLatin1String(kHelpContentsFile));
}

void HelpSystem::ShowSearch() {
    HelpWindow& window = OpenWindow();
    if (window.CurrentPage().isEmpty()) {
        window.ShowPage(QLatin1String(kHelpContentsFile));
    }
    window.FocusSearch();
}

void HelpSystem::ShowHowToUse() {
    OpenWindow().ShowPage(QLatin1String(kHelpHowToUseFile));
}

void HelpSystem::ShowTopic(int helpContext) {
    const std::vector<HelpTopic>& topics = Topics();
    const auto topic = std::find_if(topics.cbegin(), topics.cend(), [&](const HelpTopic& t) {
        return t.context > 0 && t.context == helpContext;
    });
    OpenWindow().ShowPage(topic != topics.cend() ? topic->file : QLatin1String(kHelpContentsFile));
}

void HelpSystem::Quit() {
    if (window_) {
        window_->close();
    }
}

bool HelpSystem::HasTopic(int helpContext) const {
    return helpContext > 0 &&
           std::any_of(Topics().cbegin(), Topics().cend(),
                       [&](const HelpTopic& t) { return t.context == helpContext; });
}

HelpWindow& HelpSystem::OpenWindow() {
    if (!window_) {
        window_ = std::make_unique<HelpWindow>(Folder(), Topics());
        PlaceOnScreen(*window_);
    }
    window_->show();
    KeepUsableBeside(*window_);
    window_->raise();
    window_->activateWindow();
    return *window_;
}

int HelpContextFor(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (const int context = ContextOf(w); context > 0) {
            return context;
        }
    }
    return 0;
}

int HelpContextFor(const QAction* action) {
    return action != nullptr ? ContextOf(action) : 0;
}

void InstallContextHelp(QWidget* mainWindow, HelpSystem& help) {
    // Owned by the main window, so the filter goes when the window goes.
    qApp->installEventFilter(new ContextHelpFilter(mainWindow, help));
}

}  // namespace zelvora
