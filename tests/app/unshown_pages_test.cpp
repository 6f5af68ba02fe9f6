// What the window leaves for later at its start must not show: pages never shown hold, give and
// save their values as shown ones do, and the font lists, which share one list of the installed
// faces, offer all of them and keep their own entries apart.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFont>

#include "app/slip_form.h"
#include "main_window_fixture.h"
#include "platform/fonts.h"
#include "settings/settings_document.h"
#include "support/file_bytes.h"
#include "support/slip_field_values.h"
#include "widgets/field_widgets.h"

namespace zelvora {
namespace {

// Every field unlike a new slip's, the fonts named as documents name them: Windows faces that
// are not installed here but drawn by stand-ins, and an installed face.
SlipRecord UnusualSlip(const SlipRecord& start) {
    SlipRecord slip = start;
    for (const SlipField& field : SlipFields()) {
        testing_support::SetUnusualValue(field, slip, QString());
    }
    slip.CheckBox4 = false;      // the two blocks are never printed together
    slip.CheckBoxfont5 = false;  // a size the user gave, not one fitted to the name
    slip.CBfont1 = QStringLiteral("ＭＳ 明朝");
    slip.CBfont2 = QStringLiteral("OCRB");
    slip.CBfont3 = fonts::InstalledFaceFor(QStringLiteral("IPAGothic"));
    slip.CBfont4 = QStringLiteral("MS Gothic");
    slip.CBfont5 = QStringLiteral("ＭＳ Ｐゴシック");
    return slip;
}

// A saved document's bytes but the time of saving, which two saves need not share.
QByteArray WithoutSaveTime(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeIf([](const QByteArray& line) { return line.startsWith("Time="); });
    return lines.join('\n');
}

// Saves the window's document under name, as the save-as command does.
QString SaveAs(MainWindow& window, const QString& path) {
    dialogs::testing::PushFileName(path);
    window.findChild<QAction*>(QStringLiteral("SaveAs1"))->trigger();
    return path;
}

TEST_F(MainWindowTest, ADocumentOpenedBeforeItsPagesShowSavesBackTheSameBytes) {
    const QString opened = FilePath(QStringLiteral("opened.tvd"));
    const QString saved = FilePath(QStringLiteral("saved.tvd"));
    SlipRecord slip;
    {
        auto window = Start();
        slip = UnusualSlip(window->CurrentSlip());
        SettingsState state = window->CurrentState();
        state.slip = slip;
        SaveSettings(opened, state, window->CurrentPositions());
    }
    QByteArray unshown;
    {
        auto window = Start();
        window->OpenDocumentFile(opened);
        EXPECT_EQ(window->CurrentSlip(), slip);
        unshown = Bytes(SaveAs(*window, saved));
        ASSERT_TRUE(QFile::remove(saved));
    }
    QByteArray shown;
    {
        // Every page laid out in its tab; the window itself stays hidden, where the system
        // cannot move it.
        auto window = Start();
        Find<SlipForm>(*window, "PageControl1")->PlaceEveryPage();
        window->OpenDocumentFile(opened);
        // Under the same name: the document names the file it was saved as.
        shown = Bytes(SaveAs(*window, saved));
    }
    ASSERT_FALSE(unshown.isEmpty());

    EXPECT_EQ(WithoutSaveTime(unshown), WithoutSaveTime(shown));
    // Each face not installed here shows in the list with the face that draws it.
    auto window = Start();
    window->OpenDocumentFile(opened);
    for (const auto& [name, face] : {std::pair{"CBfont1", slip.CBfont1},
                                     {"CBfont4", slip.CBfont4},
                                     {"CBfont5", slip.CBfont5}}) {
        SCOPED_TRACE(name);
        const auto* list = Find<FontList>(*window, name);
        EXPECT_EQ(list->Name(), face);
        EXPECT_EQ(list->currentText(),
                  QStringLiteral("%1 (%2)").arg(face, fonts::InstalledFaceFor(face)));
    }
}

TEST_F(MainWindowTest, EachFontListOffersTheInstalledFacesAndOnlyItsOwnAddedNames) {
    auto window = Start();
    window->show();
    Find<QTabWidget>(*window, "PageControl1")->setCurrentIndex(1);
    const QStringList installed = fonts::InstalledFaces();
    ASSERT_FALSE(installed.isEmpty());
    // A new slip adds "ＭＳ ゴシック" to the recipient's list and "ＭＳ 明朝" to the message's.
    const struct {
        const char* list;
        QString added;
        QString absent;
    } cases[] = {
        {"CBfont4", QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝")},
        {"CBfont3", QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ ゴシック")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        auto* list = Find<FontList>(*window, c.list);
        list->showPopup();
        const QAbstractItemModel* offered = list->view()->model();
        EXPECT_EQ(offered->rowCount(), installed.size() + 1);
        for (const QString& face : installed) {
            EXPECT_GE(list->findData(face), 0) << face.toStdString();
        }
        EXPECT_EQ(list->findData(c.absent), -1);
        // The added name sits where its text sorts among the faces.
        const int added = list->findData(c.added);
        ASSERT_GE(added, 0);
        EXPECT_EQ(list->currentIndex(), added);
        const QString label = list->itemText(added);
        EXPECT_TRUE(label.startsWith(c.added + QStringLiteral(" (")));
        if (added > 0) {
            EXPECT_LT(list->itemText(added - 1).compare(label, Qt::CaseInsensitive), 0);
        }
        if (added + 1 < list->count()) {
            EXPECT_GE(list->itemText(added + 1).compare(label, Qt::CaseInsensitive), 0);
        }
        list->hidePopup();
    }
}

// Measured without making the pop-up, a list is as large as a combo box sized for 16 characters
// and an icon, in whatever font it has.
TEST(FontListTest, TakesTheSizeOfAComboBoxOfSixteenCharactersAndAnIcon) {
    for (const int points : {9, 20}) {
        SCOPED_TRACE(points);
        QFont font;
        font.setPointSize(points);
        FontList list;
        QComboBox combo;
        combo.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo.setMinimumContentsLength(16);
        const QString longName = QStringLiteral("ＭＳ ゴシックより長い名前のフォントファミリー");
        list.setFont(font);
        list.SetFaces({longName});
        combo.setFont(font);
        combo.addItem(longName);
        EXPECT_EQ(list.sizeHint(), combo.sizeHint());
        EXPECT_EQ(list.minimumSizeHint(), combo.minimumSizeHint());
    }
}

}  // namespace
}  // namespace zelvora
