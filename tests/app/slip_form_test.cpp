// The slip form on its own, without the main window around it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>

#include "app/slip_form.h"
#include "slip/slip_fields.h"
#include "support/slip_field_values.h"

namespace zelvora {
namespace {

// Every field goes in and comes back out as it was, the stub switch too while it sits in a tool
// bar out of the form's pages, as in the window.
TEST(SlipFormTest, GivesBackEveryFieldItWasGiven) {
    SlipForm form([] { return new QWidget; });
    form.OfferInstalledFonts();
    QToolBar bar;
    bar.addWidget(form.StubSwitch());

    const SlipRecord start = form.CurrentSlip();
    SlipRecord slip = start;
    for (const SlipField& field : SlipFields()) {
        // The fonts stay on the installed faces the lists were given.
        if (field.kind != SlipFieldKind::Font) {
            testing_support::SetUnusualValue(field, slip, QString());
        }
    }
    // The account's and the recipient's blocks are never printed together.
    slip.CheckBox4 = false;
    ASSERT_NE(slip, start);

    form.ApplySlip(slip);
    EXPECT_EQ(form.CurrentSlip(), slip);
    EXPECT_TRUE(form.StubSwitch()->isChecked());
    form.ApplySlip(start);
    EXPECT_EQ(form.CurrentSlip(), start);
}

// The shift and scale shown are the ones read back, and every change of them is told.
TEST(SlipFormTest, ShowsAndTellsTheShiftAndScale) {
    SlipForm form([] { return new QWidget; });
    QSignalSpy edited(&form, &SlipForm::calibrationEdited);
    const PrinterCalibration calibration{-30, 45, PrintScale{10150, 9900}};

    form.SetLeftRightOffset(calibration.leftRight);
    form.SetTopBottomOffset(calibration.topBottom);
    form.ShowScale(calibration.scale);
    EXPECT_EQ(form.Calibration(), calibration);
    EXPECT_EQ(form.CurrentSlip().SEleftright, -30);
    EXPECT_EQ(edited.count(), 4);

    // A shift field holding no number counts as no shift.
    form.findChild<QLineEdit*>(QStringLiteral("SEtopbottom"))->setText(QStringLiteral("1O"));
    EXPECT_EQ(form.TopBottomOffset(), 0);
    EXPECT_EQ(form.CurrentSlip().SEtopbottom, 0);
    EXPECT_EQ(form.LeftRightOffset(), -30);
}

// A page is laid out in its tab when first chosen; until then its fields hold and give their
// values as always, and what was put in them before is there when it shows.
TEST(SlipFormTest, LaysOutEachPageWhenFirstShownWithItsValues) {
    auto* textPage = new QWidget;
    int textPagesBuilt = 0;
    SlipForm form([&] {
        ++textPagesBuilt;
        return textPage;
    });
    form.resize(600, 400);
    form.show();
    auto* zip = form.findChild<QLineEdit*>(QStringLiteral("Ezip"));
    ASSERT_NE(zip, nullptr);
    const int recipientTab = 1;
    ASSERT_FALSE(form.widget(recipientTab)->isAncestorOf(zip));
    ASSERT_FALSE(form.widget(4)->isAncestorOf(textPage));

    SlipRecord slip = form.CurrentSlip();
    slip.Ezip = QStringLiteral("1020072");
    form.ApplySlip(slip);
    EXPECT_EQ(zip->text(), slip.Ezip);

    form.setCurrentIndex(recipientTab);
    EXPECT_TRUE(form.widget(recipientTab)->isAncestorOf(zip));
    EXPECT_TRUE(zip->isVisible());
    EXPECT_EQ(form.CurrentSlip(), slip);

    // The text page, which holds nothing of the slip, is not even built before it is shown.
    EXPECT_EQ(textPagesBuilt, 0);
    form.PlaceEveryPage();
    EXPECT_EQ(textPagesBuilt, 1);
    for (int tab = 0; tab < form.count(); ++tab) {
        EXPECT_FALSE(form.widget(tab)->findChildren<QWidget*>().isEmpty()) << tab;
    }
    EXPECT_TRUE(form.widget(4)->isAncestorOf(textPage));
}

}  // namespace
}  // namespace zelvora
